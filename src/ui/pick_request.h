#pragma once

// What the window asks of the system's pickers and save dialog, and what they hand back.
#include <filesystem>
#include <string>
#include <vector>

namespace cardferry::ui {

// One entry of a picker's list of file types: its name and its patterns ("*.ps2;*.mcd").
struct FileType {
    std::string name;
    std::string pattern;
};

// The open dialog: folders or files, one or many; the file types are offered in order, the
// first one chosen (none for folders).
struct PickRequest {
    bool folders = false;
    bool many = false;
    std::string title;
    std::vector<FileType> types;
};

// The save dialog: its title, the file types in order (numbered from 1, the first chosen) and
// the name it proposes. It is given no extension to add: the system's dialog would add it to a
// name typed with another kind's extension (carl.max written as carl.max.psu), and the window
// adds the chosen type's itself where a name has none of the kinds it writes.
struct SaveFileRequest {
    std::string title;
    std::vector<FileType> types;
    std::string file_name;
    // Whether the dialog itself asks before a file there is replaced (a new card's never does:
    // a card chosen there is changed as any card, after the window's own questions).
    bool ask_before_replacing = true;
};

// What the user chose in the save dialog: the path as typed, the type chosen (from 1), and the
// file the dialog itself asked about before it would be replaced (empty: it asked about none).
struct SaveFileAnswer {
    std::filesystem::path path;
    int type_index = 1;
    std::filesystem::path asked_about{};
};

}  // namespace cardferry::ui
