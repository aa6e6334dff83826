#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace cardferry {

// A save's time as local time, "%Y-%m-%d %H:%M", or "time unknown" for 0, a negative time or a
// time the system cannot convert.
std::string format_saved_time(std::int64_t t);

// The last component of a path in UTF-8, ignoring a trailing separator ("cards/" gives
// "cards"), as a user sees a folder's name.
std::string last_component(const std::filesystem::path& path);

// A file's size in whole kilobytes, as "245 KB" (a card's copy, as the user compares them).
std::string kilobytes(std::uintmax_t bytes);

}  // namespace cardferry
