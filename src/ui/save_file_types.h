#pragma once

// The kinds of save file the save dialog offers, and the extension a typed name gets.
#include <filesystem>

#include "ui/pick_request.h"
#include "write/disc_table.h"

namespace cardferry::ui {

struct SaveFileType {
    const char* name;
    const char* pattern;
    const char* extension;
};

// In the order offered; the dialog numbers them from 1.
constexpr SaveFileType save_file_types[] = {
    {"EMS / uLaunchELF save (*.psu)", "*.psu", ".psu"},
    {"Max Drive save (*.max)", "*.max", ".max"},
    {"CodeBreaker save (*.cbs)", "*.cbs", ".cbs"},
};

constexpr const char* default_save_extension = "psu";
constexpr const char* save_dialog_title = "Save the profile's save as";

// What the save dialog is asked for a save of the disc: the three types, the first chosen, the
// name preset to the disc's save folder (for example BASLUS-29174NR2).
SaveFileRequest save_file_request(const DiscRow& disc);

// The path as typed when it ends in .psu, .max or .cbs (any case); otherwise the path with the
// chosen type's extension appended (a type index out of range counts as the first type). An
// extension already there stays in front of the appended one: mysave.TXT becomes
// mysave.TXT.max, so nothing the user typed is lost.
std::filesystem::path with_save_file_extension(const std::filesystem::path& typed, int type_index);

}  // namespace cardferry::ui
