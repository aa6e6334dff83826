#pragma once

#include <filesystem>

namespace cardferry {

// The path that `relative` names inside `base` on a disk whose names have a case, found as
// wine finds a Windows path on a Linux disk: name by name, each name as written where it is
// there so, or else the first entry of its folder, in name order, that it names without regard
// to the case of A to Z ("games" finds "Games"). From the first name not found on, the rest
// stays as written. Where names have no case (Windows) the path as written is found at once.
std::filesystem::path find_without_case(const std::filesystem::path& base,
                                        const std::filesystem::path& relative);

}  // namespace cardferry
