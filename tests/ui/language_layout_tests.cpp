// The main window laid out in every language, the pseudo-language's longer and accented texts
// included, at 96, 144 and 192 dots per inch: every control as wide as its text, none over
// another, all inside the window, at its smallest size and at the size it opens with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/catalogue.h"
#include "support/language_scope.h"
#include "ui/main_controls.h"
#include "ui/main_layout.h"
#include "ui/scaling.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

// A font of fixed widths, as the layout is given the measured ones: 6 pixels at 96 dots per
// inch for a Latin letter, 7 for an accented or Cyrillic one, 12 for a Chinese character; an
// access key's '&' takes none.
int text_width(const std::string& text, int dpi) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') {
            ++i;
            continue;
        }
        width += length == 1 ? 6 : length == 2 ? 7 : 12;
        i += length;
    }
    return scaled(width, dpi);
}

ControlTextWidths measured(int dpi) {
    ControlTextWidths widths;
    for (const MainControlInfo& info : main_controls())
        if (int* slot = text_width_slot(widths, info.control))
            *slot = text_width(control_text(info), dpi);
    return widths;
}

bool overlap(const Place& a, const Place& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

std::string name_of(const MainControlInfo& info) {
    return info.text.text[0] != '\0' ? info.text.text : "control " + std::to_string(info.id);
}

void expect_whole(const MainLayout& l, int width, int height, int dpi, const ControlTextWidths& t,
                  const std::string& where) {
    for (const MainControlInfo& info : main_controls()) {
        const Place& p = place_of(l, info.control);
        EXPECT_GE(p.left, 0) << where << name_of(info);
        EXPECT_LE(p.right(), width) << where << name_of(info);
        EXPECT_LE(p.bottom(), height) << where << name_of(info);
        ControlTextWidths copy = t;
        if (const int* text = text_width_slot(copy, info.control)) {
            // A button's frame and margins take some of its width beside the text.
            const int frame = info.kind == ControlKind::button ? scaled(12, dpi) : 0;
            EXPECT_GE(p.width, *text + frame) << where << name_of(info) << " is cut";
        }
        for (const MainControlInfo& other : main_controls()) {
            if (index_of(other.control) <= index_of(info.control)) continue;
            EXPECT_FALSE(overlap(p, place_of(l, other.control)))
                << where << name_of(info) << " lies over " << name_of(other);
        }
    }
}

TEST(LanguageLayout, EveryLanguageFitsAtEveryDensity) {
    for (const LanguageInfo& info : languages()) {
        LanguageScope scope(info.language);
        for (const int dpi : {96, 144, 192}) {
            const ControlTextWidths t = measured(dpi);
            for (const Size size : {min_client_size(dpi, t), start_client_size(dpi, t)}) {
                const std::string where = std::string(info.code) + " at " + std::to_string(dpi) +
                                          " dpi, " + std::to_string(size.width) + " wide: ";
                expect_whole(
                    layout_main_window(size.width, size.height, dpi, scaled(17, dpi), {}, t),
                    size.width, size.height, dpi, t, where);
            }
        }
    }
}

TEST(LanguageLayout, TheSmallestSizeGrowsOnlyWhereALanguageNeedsIt) {
    for (const int dpi : {96, 144, 192}) {
        EXPECT_EQ(min_client_size(dpi, measured(dpi)).width, scaled(780, dpi));
        LanguageScope scope(Language::pseudo);
        EXPECT_GT(min_client_size(dpi, measured(dpi)).width, scaled(780, dpi));
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
