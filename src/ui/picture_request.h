#pragma once

// What the environment asks of picture mode: the main window's size and which window to
// picture.
#include <optional>

namespace cardferry::ui {

struct ShotSize {
    int width = 0;
    int height = 0;
};

// CARDFERRY_SHOT_SIZE as "%dx%d"; none unless both numbers are there.
std::optional<ShotSize> parse_shot_size(const char* text);

enum class PictureOf { main_window, about, delete_confirmation, export_dialog, help };

// CARDFERRY_SHOT_OF, compared exactly: "about", "delete", "export", "help"; anything else, or
// nothing, is the main window.
PictureOf parse_picture_of(const char* text);

}  // namespace cardferry::ui
