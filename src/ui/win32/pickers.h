#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace cardferry::ui {

// The system's open dialog over `owner`, for folders or for files, one or many; the chosen
// items' file-system paths in order, or nothing when it is cancelled or cannot be made.
std::vector<std::filesystem::path> pick_paths_over(HWND owner, bool folders, bool many,
                                                   const std::wstring& title);

}  // namespace cardferry::ui
