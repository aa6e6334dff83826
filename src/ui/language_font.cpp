/*
 * Picks a font face by language; null asks for none.
 */
#include "ui/language_font.h"

namespace cardferry::ui {

const char* language_font_face(Language language) {
    return language == Language::zh_cn ? "Microsoft YaHei UI" : nullptr;
}

}  // namespace cardferry::ui
