#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "card/bytes.h"

// What the program takes from the operating system. One interface, two implementations:
// Win32 (the product) and POSIX (so that the console program runs natively on Linux).
namespace cardferry::os {

// The running executable's own path.
std::filesystem::path executable_path();

// The port's installation folder as its setup recorded it (Windows: the plain-string value
// InstallDir of HKEY_CURRENT_USER\Software\RVXNR2Port). None where there is no such record.
std::optional<std::filesystem::path> registry_install_dir();

// A file's last-write time in Unix seconds; 0 when it cannot be had.
std::int64_t last_write_time(const std::filesystem::path& path);

// PCSX2's own folder of settings and memory cards (Windows: Documents\PCSX2; Linux: the
// XDG configuration folder's PCSX2). None when the system cannot say where it would be.
std::optional<std::filesystem::path> pcsx2_folder();

// Creates `file`, which must not exist yet, opened by nobody else meanwhile, writes all of
// `data` and, when saved is 1 or more, sets the last-write time to it. True only when the
// creation, the whole write and the close succeeded.
bool write_new_file(const std::filesystem::path& file, const Bytes& data, std::int64_t saved);

}  // namespace cardferry::os
