/*
 * Hands whole-file writes on to write_and_replace.
 */
#include "actions/file_output.h"

#include "write/write_and_replace.h"

namespace cardferry {

// The result and `error` are passed on just as write_and_replace leaves them.
bool replace_whole_file(const std::filesystem::path& path, const Bytes& bytes, std::string& error) {
    return write_and_replace(path, bytes, true, error);
}

}  // namespace cardferry
