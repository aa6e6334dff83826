/*
 * Holds the constant table that describes the main window's controls and answers questions about
 * it. Lookups go by enum value or by command id, and texts stay in English in the table until a
 * text function translates them at the time of the call. Two switches tie each control to the
 * layout: one gives the slot for its measured text width, which goes into the layout's
 * calculation, the other the place that comes out of it. Rows must stand in the order of the enum,
 * because the enum value is the array index.
 */
#include "ui/main_controls.h"

#include "base/catalogue.h"
#include "base/program_title.h"
#include "port/profile_name_rule.h"

namespace cardferry::ui {

namespace {

using C = MainControl;
using K = ControlKind;
using L = ControlLook;

// The letters: each once in the window. The Help and About buttons' texts begin with a blank
// that keeps them off their icons. The ids are the window's own, fixed: a tool that drives the
// window finds its controls by them.
constexpr std::array<MainControlInfo, main_control_count> controls{{
    {C::icon, K::picture, {"", 0}, 0, 0, L::program_icon},
    {C::title, K::heading, {program_title, 0}, 0, 0, L::title_font},
    {C::subtitle, K::heading, {program_tagline, 0}, 0, 0, L::subtitle_font},
    {C::help, K::button, {en(" Help"), 'H'}, 110, tab_stop, L::help_icon},
    {C::about, K::button, {en(" About"), 'A'}, 111, tab_stop, L::info_icon},
    {C::folder_label, K::label, {en("Game folder:"), 'G'}, 0, 0},
    // Read-only and out of the Tab order: the game folder is chosen with Browse...; its
    // label's key still reaches it, for a reader to read or copy the path.
    {C::folder_field, K::field, {"", 0}, 0, read_only},
    {C::browse, K::button, {en("Browse..."), 'B'}, 101, tab_stop},
    {C::saves_label,
     K::label,
     {en("Saves found (PCSX2's memory cards are looked in by themselves; drop other cards and "
         "save files on the window):"),
      'S'},
     0,
     end_ellipsis},
    {C::saves_list, K::table, {"", 0}, 102, tab_stop},
    {C::profiles_label, K::label, {en("Profiles in the game:"), 'P'}, 0, 0},
    {C::profiles_list, K::list, {"", 0}, 109, tab_stop},
    {C::add_files, K::button, {en("Add cards or files..."), 'F'}, 103, tab_stop},
    {C::add_folder, K::button, {en("Add a folder..."), 'O'}, 104, tab_stop},
    {C::refresh, K::button, {en("Refresh"), 'R'}, 105, tab_stop},
    // Delete, Export and Import are off until a save or a profile is chosen (window_logic.h).
    {C::delete_button, K::button, {en("Delete from card..."), 'D'}, 113, tab_stop | disabled},
    {C::export_button,
     K::button,
     {en("Export to a card or file..."), 'E'},
     112,
     tab_stop | disabled},
    // Words wrap onto its second line.
    {C::status, K::status, {"", 0}, 0, 0},
    // Shown only while the change the status line tells of can be undone.
    {C::undo, K::button, {en("Undo"), 'U'}, 114, tab_stop | hidden},
    {C::name_label, K::label, {en("New profile name:"), 'N'}, 0, 0},
    {C::name_field, K::field, {"", 0}, 106, tab_stop, L::plain, profile_name_max_letters},
    {C::import_button,
     K::button,
     {en("Import as new profile"), 'I'},
     107,
     tab_stop | disabled | default_button},
    {C::close, K::button, {en("Close"), 'C'}, 108, tab_stop},
}};

// Ties the count to the enum's last name: close has index 22, and 22 + 1 is 23. A control added to
// the enum therefore goes before close, with the count raised and a row put at the same position
// in the table.
static_assert(index_of(C::close) + 1 == main_control_count, "a row for every control");

// The order is that of MainLayout::columns, so header 1, "Saved", stands over the column whose
// share starts at 17 percent.
constexpr std::array<const char*, saves_column_count> columns{
    {en("Save"), en("Saved"), en("State"), en("From")}};

}  // namespace

const std::array<MainControlInfo, main_control_count>& main_controls() {
    return controls;
}

const MainControlInfo& main_control(MainControl control) {
    // No search: delete_button has value 15 and must be the sixteenth row. A row out of order
    // would hand back another control's text, id and making.
    return controls[index_of(control)];
}

const MainControlInfo* main_control_with_id(int id) {
    // Icon, labels and other controls without commands all carry id 0, so a search for it would
    // wrongly find the first of them, the icon.
    if (id == 0) return nullptr;
    // Ids do not follow the table's order (113 stands before 112), so the rows are searched one by
    // one; an id that no row has gives null.
    for (const MainControlInfo& info : controls) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

std::string field_cue(const MainControlInfo& field) {
    if (field.max_letters == 0) return {};
    // The pattern is translated before the number goes in, so one catalogue entry serves every
    // limit.
    return fill(tr(en("up to %1 letters")), {std::to_string(field.max_letters)});
}

const std::array<const char*, saves_column_count>& saves_columns() {
    return columns;
}

std::string control_text(const MainControlInfo& control) {
    // The title is given as it stands in every language, while the subtitle is translated; both
    // leave here before keyed_text because headings have no access key.
    if (control.control == MainControl::title) return program_title;
    if (control.control == MainControl::subtitle) return tr(program_tagline);
    return keyed_text(control.text);
}

std::string saves_column_text(std::size_t column) {
    // The column is not checked here: it must be below saves_column_count.
    return tr(columns[column]);
}

// The pointer leads into the caller's own widths, to be filled with a measured width before the
// layout is made, and lasts only as long as they do.
int* text_width_slot(ControlTextWidths& w, MainControl control) {
    switch (control) {
        case C::help:
            return &w.help;
        case C::about:
            return &w.about;
        case C::folder_label:
            return &w.folder_label;
        case C::browse:
            return &w.browse;
        case C::profiles_label:
            return &w.profiles_label;
        case C::add_files:
            return &w.add_files;
        case C::add_folder:
            return &w.add_folder;
        case C::refresh:
            return &w.refresh;
        case C::delete_button:
            return &w.delete_button;
        case C::export_button:
            // Shares the right column with profiles_label: the layout takes the wider need of the
            // two. At 96 dpi an export text of 190 needs 190 + 16 = 206, which widens the column
            // from 180.
            return &w.export_button;
        case C::undo:
            return &w.undo;
        case C::name_label:
            return &w.name_label;
        case C::import_button:
            return &w.import_button;
        case C::close:
            return &w.close;
        default:
            // Fields, lists, headings, the status line and saves_label come here, as their widths
            // do not follow their texts; callers must expect null.
            return nullptr;
    }
}

// Returns a reference into the given layout, which must outlive its use: a layout made as a
// temporary in the call is gone after that statement.
const Place& place_of(const MainLayout& l, MainControl control) {
    switch (control) {
        case C::icon:
            return l.icon;
        case C::title:
            return l.title;
        case C::subtitle:
            return l.subtitle;
        case C::help:
            return l.help;
        case C::about:
            return l.about;
        case C::folder_label:
            return l.folder_label;
        case C::folder_field:
            return l.folder_field;
        case C::browse:
            return l.browse;
        case C::saves_label:
            return l.saves_label;
        case C::saves_list:
            return l.saves_list;
        case C::profiles_label:
            return l.profiles_label;
        case C::profiles_list:
            return l.profiles_list;
        case C::add_files:
            return l.add_files;
        case C::add_folder:
            return l.add_folder;
        case C::refresh:
            return l.refresh;
        case C::delete_button:
            return l.delete_button;
        case C::export_button:
            return l.export_button;
        case C::status:
            return l.status;
        case C::undo:
            return l.undo;
        case C::name_label:
            return l.name_label;
        case C::name_field:
            return l.name_field;
        case C::import_button:
            return l.import_button;
        case C::close:
            return l.close;
    }
    // Reached only by a value outside the enum, since each named control returns above; a
    // reference must still refer to some place.
    return l.icon;
}

}  // namespace cardferry::ui
