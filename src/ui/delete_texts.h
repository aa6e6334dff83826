#pragma once

// What the delete confirmation says, and the status line after a delete. Plain text in UTF-8;
// the window shows it.
#include <filesystem>
#include <string>

#include "base/catalogue.h"
#include "sources/found.h"

namespace cardferry::ui {

constexpr const char* delete_instruction = en("Delete this save from the card?");
constexpr const char* delete_action = en("Delete");

// What happens to the save: taken off a card image with the name of the backup the change will
// keep (and the PCSX2 warning when it runs), or its folder to the Recycle Bin. PCSX2 holds only
// card images, so a folder's question never mentions it.
std::string delete_content(const Found& save, const std::filesystem::path& backup,
                           bool pcsx2_running);

std::string deleted_message(const Found& save, const std::string& note);
std::string not_deleted_message(const std::string& error);

}  // namespace cardferry::ui
