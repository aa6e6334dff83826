#pragma once

#include "base/catalogue.h"

namespace cardferry::ui {

// The face of the system's user interface font for a language whose characters the usual
// message font may lack, or none where that font serves: Simplified Chinese is drawn in
// Microsoft YaHei UI, Windows' own font for it, where the system has it (an English Windows
// whose player chose --lang zh-CN shows it as a Chinese Windows does).
const char* language_font_face(Language language);

}  // namespace cardferry::ui
