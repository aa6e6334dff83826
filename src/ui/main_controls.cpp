#include "ui/main_controls.h"

#include "base/program_title.h"

namespace cardferry::ui {

namespace {

using C = MainControl;
using K = ControlKind;

// The letters: each once in the window. The Help and About buttons' texts begin with a blank
// that keeps them off their icons.
constexpr std::array<MainControlInfo, main_control_count> controls{{
    {C::icon, K::picture, {"", 0}, false},
    {C::title, K::heading, {program_title, 0}, false},
    {C::subtitle, K::heading, {program_tagline, 0}, false},
    {C::help, K::button, {" Help", 'H'}, true},
    {C::about, K::button, {" About", 'A'}, true},
    {C::folder_label, K::label, {"Game folder:", 'G'}, false},
    // Read-only and out of the Tab order: the game folder is chosen with Browse...; its
    // label's key still reaches it, for a reader to read or copy the path.
    {C::folder_field, K::field, {"", 0}, false},
    {C::browse, K::button, {"Browse...", 'B'}, true},
    {C::saves_label,
     K::label,
     {"Saves found (PCSX2's memory cards are looked in by themselves; drop other cards and "
      "save files on the window):",
      'S'},
     false},
    {C::saves_list, K::list, {"", 0}, true},
    {C::profiles_label, K::label, {"Profiles in the game:", 'P'}, false},
    {C::profiles_list, K::list, {"", 0}, true},
    {C::add_files, K::button, {"Add cards or files...", 'F'}, true},
    {C::add_folder, K::button, {"Add a folder...", 'O'}, true},
    {C::refresh, K::button, {"Refresh", 'R'}, true},
    {C::delete_button, K::button, {"Delete from card...", 'D'}, true},
    {C::export_button, K::button, {"Export to a card or file...", 'E'}, true},
    {C::status, K::status, {"", 0}, false},
    // Shown only while the change the status line tells of can be undone.
    {C::undo, K::button, {"Undo", 'U'}, true},
    {C::name_label, K::label, {"New profile name:", 'N'}, false},
    {C::name_field, K::field, {"", 0}, true},
    {C::import_button, K::button, {"Import as new profile", 'I'}, true},
    {C::close, K::button, {"Close", 'C'}, true},
}};

}  // namespace

const std::array<MainControlInfo, main_control_count>& main_controls() {
    return controls;
}

const MainControlInfo& main_control(MainControl control) {
    return controls[static_cast<std::size_t>(control)];
}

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
    return l.icon;
}

}  // namespace cardferry::ui
