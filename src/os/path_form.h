#pragma once

#include <filesystem>

namespace cardferry {

// A path as the program names and shows it, whatever way another program's file wrote it: the
// system's own separators (\ on Windows), a run of them as one, "." and ".." taken out where
// they lead ("PCSX2\../../ps2data" is "ps2data" beside PCSX2's folder), and no separator at
// its end (a root keeps its own). Only the text is looked at, never the disk.
std::filesystem::path normal_form(const std::filesystem::path& path);

}  // namespace cardferry
