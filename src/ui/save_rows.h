#pragma once

#include <string>
#include <vector>

#include "sources/found.h"

namespace cardferry::ui {

// One row of the saves list: its four cells and the index of its save in the found list.
struct SaveRow {
    std::string save;
    std::string saved;
    std::string state;
    std::string from;
    int found_index = -1;
};

// The rows for a found list: the saves that can be imported first, then the others, each
// group in the order found. The From cell is the save's short source text, and where two
// sources of the same short text lie in different folders (two Mcd001.ps2), with the folder
// that tells them apart: "card Mcd001.ps2 in memcards".
std::vector<SaveRow> save_rows(const std::vector<Found>& found);

// What a screen reader says for a row: its cells in their order, each after the last with a
// comma, as the row is read across.
std::string row_reading(const SaveRow& row);

// The tooltip of a save's row: its state in words and the source it came from in full.
std::string row_tooltip(const Found& save);

}  // namespace cardferry::ui
