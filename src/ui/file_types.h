#pragma once

// The kinds of file the window's pickers offer.
#include <vector>

#include "ui/pick_request.h"

namespace cardferry::ui {

// "Add cards or files...": every card and save file the program reads, then all files.
std::vector<FileType> source_file_types();

// The card image an export writes on: the kinds of card images (a card is told by its content,
// so all files come next).
std::vector<FileType> card_image_file_types();

}  // namespace cardferry::ui
