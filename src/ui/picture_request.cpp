/*
 * Reads the two texts that steer picture mode into a size and a choice of window; a null text
 * gives no size, or the main window.
 */
#include "ui/picture_request.h"

#include <cstdio>
#include <cstring>

namespace cardferry::ui {

std::optional<ShotSize> parse_shot_size(const char* text) {
    if (text == nullptr) return std::nullopt;
    ShotSize size;
    // sscanf counts the numbers it stored: "800x600" gives 2, while "800x" stops at 1, so the
    // half-filled size is dropped.
    if (std::sscanf(text, "%dx%d", &size.width, &size.height) != 2) return std::nullopt;
    return size;
}

PictureOf parse_picture_of(const char* text) {
    if (text == nullptr) return PictureOf::main_window;
    struct Name {
        const char* text;
        PictureOf of;
    };
    static constexpr Name names[] = {{"about", PictureOf::about},
                                     {"delete", PictureOf::delete_confirmation},
                                     {"export", PictureOf::export_dialog},
                                     {"help", PictureOf::help}};
    for (const Name& n : names) {
        if (std::strcmp(text, n.text) == 0) return n.of;
    }
    return PictureOf::main_window;
}

}  // namespace cardferry::ui
