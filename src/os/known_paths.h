#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "os/os.h"

namespace cardferry {

// Files and folders looked at already, to tell whether a path names one of them again: the
// same path, or another name of the same file or folder on the disk (a source named twice, a
// drive mounted in two places, a library that another lists).
class KnownPaths {
  public:
    void add(const std::filesystem::path& path);
    bool holds(const std::filesystem::path& path) const;
    // Adds the path unless it is known already; false when it was.
    bool add_if_new(const std::filesystem::path& path);

  private:
    bool holds(const std::filesystem::path& path,
               const std::optional<os::FileIdentity>& identity) const;
    // Each path's identity on the disk is asked for once, when it is added or tested, so that
    // telling N added items from M known sources opens N + M objects, not N × M pairs.
    struct Entry {
        std::filesystem::path path;
        std::optional<os::FileIdentity> identity;  // none: not there, or not readable
    };
    std::vector<Entry> entries_;
};

}  // namespace cardferry
