#pragma once

#include <array>
#include <cstddef>

namespace cardferry::ui {

// The saves list's columns: the save, when it was saved, its state, where it is from.
inline constexpr std::size_t saves_column_count = 4;

// A control's place in the main window's client area, in pixels.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

struct Size {
    int width = 0;
    int height = 0;
};

// Where every control of the main window goes for one client size, and the widths of the
// saves list's four columns.
struct MainLayout {
    Place icon, title, subtitle, help, about;
    Place folder_label, folder_field, browse;
    Place saves_label, profiles_label, saves_list, profiles_list;
    Place export_button, add_files, add_folder, refresh, delete_button, status, undo;
    Place name_label, name_field, import_button, close;
    std::array<int, saves_column_count> columns{};
};

// How wide the texts of the controls that show one are in the window's font, in pixels at the
// layout's density, without the room a button's frame takes (0: not known, the control keeps
// the width it has in English). A language with longer words gets wider controls.
struct ControlTextWidths {
    int help = 0, about = 0;
    int folder_label = 0, browse = 0;
    int profiles_label = 0;
    int add_files = 0, add_folder = 0, refresh = 0, delete_button = 0, export_button = 0;
    int undo = 0;
    int name_label = 0, import_button = 0, close = 0;
};

// The layout for a client area of width × height at `dpi`; `vscroll_width` is the system's
// vertical scroll bar width at that density, which the columns leave free. The columns share
// the list's width in fixed proportions, then give one another the room their texts leave:
// `needs` is the width each column's longest text takes in the window's font (0: not known).
// `texts` widens the controls whose texts need it, within the room the window has; the smallest
// size grows with them.
MainLayout layout_main_window(int width, int height, int dpi, int vscroll_width,
                              const std::array<int, saves_column_count>& needs = {},
                              const ControlTextWidths& texts = {});

// The client size the window opens with, and the smallest one it can be given: the smallest
// at which no two controls overlap and every button keeps its width.
Size start_client_size(int dpi, const ControlTextWidths& texts = {});
Size min_client_size(int dpi, const ControlTextWidths& texts = {});

// The client width at which the saves list's columns hold their longest texts whole, `needs`
// as layout_main_window takes them (each known): the window opens as wide where its start
// width leaves them short, as a font wider than the system's usual one does.
int client_width_for_columns(int dpi, int vscroll_width,
                             const std::array<int, saves_column_count>& needs);

}  // namespace cardferry::ui
