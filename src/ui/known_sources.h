#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace cardferry::ui {

// The sources a scan reads already, to tell whether a path names one of them again: the same
// path, or another name of the same file or folder on the disk.
class KnownSources {
  public:
    void add(const std::filesystem::path& path);
    bool holds(const std::filesystem::path& path) const;

  private:
    // What the disk says of a path, read once: two names of one object agree on all of it, so
    // only paths that agree need the costly test of sameness (which opens both on Windows).
    struct Look {
        bool known = false;
        std::filesystem::file_type type = std::filesystem::file_type::none;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};

        bool operator==(const Look& other) const;
    };
    static Look look_at(const std::filesystem::path& path);

    struct Entry {
        std::filesystem::path path;
        Look look;
    };
    std::vector<Entry> entries_;
};

}  // namespace cardferry::ui
