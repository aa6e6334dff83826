#pragma once

#include <array>
#include <cstddef>
#include <string>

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

inline constexpr std::size_t main_control_count = 23;

// The control's place in the table, and in any array of the window's controls.
constexpr std::size_t index_of(MainControl control) {
    return static_cast<std::size_t>(control);
}

enum class ControlKind {
    picture,  // the program's icon
    heading,  // the title and subtitle: text without access keys
    button,   // a push button
    label,    // names the field or list made right after it
    field,    // an edit
    list,     // a list of names: the profiles
    table,    // rows in columns under headers: the saves
    status,   // the status line: its texts are the program's messages, taken as they stand
};

// How a control is made beyond its kind, as bits.
enum ControlMaking : unsigned {
    tab_stop = 1u << 0,        // Tab stops at it
    disabled = 1u << 1,        // off at the start, until its rule turns it on
    hidden = 1u << 2,          // not shown at the start
    default_button = 1u << 3,  // the button Enter presses where no other has the focus
    end_ellipsis = 1u << 4,    // a text too long for it ends in "..."
    read_only = 1u << 5,       // a field that shows its text, not one to type in
};

// What sets a control apart to the eye, beyond its kind and text: a font of its own, or the
// picture it shows.
enum class ControlLook {
    plain,
    title_font,
    subtitle_font,
    program_icon,
    help_icon,  // the system's small stock icons, beside a button's text
    info_icon,
};

struct MainControlInfo {
    MainControl control;
    ControlKind kind;
    KeyedText text;   // empty text for those that show none of their own
    int id;           // the id its commands and notifications come with; 0 for none
    unsigned making;  // ControlMaking bits
    ControlLook look = ControlLook::plain;
    // A field that takes at most this many letters, and says so in its cue (0: no limit).
    std::size_t max_letters = 0;

    bool has(ControlMaking bit) const { return (making & bit) != 0; }
};

// Every control of the main window in creation order, with its text and access key, its id
// and how it is made.
const std::array<MainControlInfo, main_control_count>& main_controls();
const MainControlInfo& main_control(MainControl control);
// The control that has the id, or none.
const MainControlInfo* main_control_with_id(int id);

// What an empty field shows in grey: how many letters it takes ("up to 15 letters"); empty for
// one without a limit.
std::string field_cue(const MainControlInfo& field);

// The headers of the saves list's columns, in their order, in English.
const std::array<const char*, saves_column_count>& saves_columns();

// What the control shows, in the player's language, with its access key marked as the control
// takes it; and a column's header.
std::string control_text(const MainControlInfo& control);
std::string saves_column_text(std::size_t column);

// Where the layout takes the width of the control's text, for those it widens; none for the
// others.
int* text_width_slot(ControlTextWidths& widths, MainControl control);

// Where the control goes in a layout.
const Place& place_of(const MainLayout& layout, MainControl control);

}  // namespace cardferry::ui
