#pragma once

#include <windows.h>

#include <filesystem>
#include <vector>

#include "ui/pick_request.h"

namespace cardferry::ui {

// The system's open dialog over `owner`, as asked: folders or files, one or many, with the
// request's file types. The chosen items' file-system paths in order, or nothing when it is
// cancelled or cannot be made.
std::vector<std::filesystem::path> pick_paths(HWND owner, const PickRequest& request);

}  // namespace cardferry::ui
