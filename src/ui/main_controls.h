#pragma once

#include <array>
#include <cstddef>

#include "ui/access_keys.h"
#include "ui/main_layout.h"

namespace cardferry::ui {

// The main window's controls, in the order they are made. That order is the Tab order, the
// order a screen reader walks, and how a reader names a field or list: by the label made
// just before it.
enum class MainControl {
    icon,
    title,
    subtitle,
    help,
    about,
    folder_label,
    folder_field,
    browse,
    saves_label,
    saves_list,
    profiles_label,
    profiles_list,
    add_files,
    add_folder,
    refresh,
    delete_button,
    export_button,
    status,
    undo,
    name_label,
    name_field,
    import_button,
    close,
};

enum class ControlKind {
    picture,  // the program's icon
    heading,  // the title and subtitle: text without access keys
    button,   // a push button
    label,    // names the field or list made right after it
    field,    // an edit
    list,     // the saves list or the profiles list
    status,   // the status line: its texts are the program's messages, taken as they stand
};

struct MainControlInfo {
    MainControl control;
    ControlKind kind;
    KeyedText text;  // empty text for those that show none of their own
    bool tab_stop;
};

inline constexpr std::size_t main_control_count = 23;

// Every control of the main window in creation order, with its text and access key.
const std::array<MainControlInfo, main_control_count>& main_controls();
const MainControlInfo& main_control(MainControl control);

// Where the control goes in a layout.
const Place& place_of(const MainLayout& layout, MainControl control);

}  // namespace cardferry::ui
