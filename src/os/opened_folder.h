#pragma once

#include <filesystem>

namespace cardferry::os {

// A folder held open to look at many paths below it: each look starts from the folder itself
// rather than from the root, which spares the system the walk along the folder's own path
// every time (POSIX: a descriptor of the folder and fstatat; Windows: the folder's path).
class OpenedFolder {
  public:
    explicit OpenedFolder(const std::filesystem::path& folder);
    ~OpenedFolder();
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    // Whether the path below the folder is a regular file, following links; no when the
    // folder could not be opened or the status cannot be had.
    bool is_regular(const std::filesystem::path& relative) const;

  private:
    std::filesystem::path folder_;
    int descriptor_ = -1;
};

}  // namespace cardferry::os
