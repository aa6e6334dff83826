#pragma once

#include "base/bytes.h"

namespace cardferry {

// The icon.sys of an exported save: how the PS2's browser shows it (title, colours, lights,
// the icon file "rvx6.ico"). 964 bytes.
constexpr std::size_t icon_sys_len = 964;
Bytes build_icon_sys();

}  // namespace cardferry
