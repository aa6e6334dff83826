#include "os/opened_folder.h"
#include "os/path_status.h"

namespace cardferry::os {

// Windows opens every path from its start: the folder's path is put before each.
OpenedFolder::OpenedFolder(const std::filesystem::path& folder) : folder_(folder) {}

OpenedFolder::~OpenedFolder() = default;

bool OpenedFolder::is_regular(const std::filesystem::path& relative) const {
    return cardferry::is_regular(folder_ / relative);
}

}  // namespace cardferry::os
