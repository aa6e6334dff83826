/*
 * Holds one folder descriptor from construction to destruction and resolves each queried path
 * against it with fstatat.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/opened_folder.h"

namespace cardferry::os {

OpenedFolder::OpenedFolder(const std::filesystem::path& folder)
    : folder_(folder), descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

OpenedFolder::~OpenedFolder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool OpenedFolder::is_regular(const std::filesystem::path& relative) const {
    if (descriptor_ < 0) return false;
    struct stat st {};
    // Flags of 0 make fstatat follow links; an absolute path would bypass the descriptor.
    return ::fstatat(descriptor_, relative.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
}

}  // namespace cardferry::os
