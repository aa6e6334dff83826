#pragma once

#include <filesystem>
#include <string>

#include "base/bytes.h"

namespace cardferry {

// The name of the temporary file that a write of `target` tries at its `attempt`-th go, from 0:
// the target's full name with ".cardferry-unfinished" appended, then "-2", "-3" and so on. A
// name that says what the file is, that no user gives a card or a save file, and that no source
// or default place takes for a card after a crash.
std::filesystem::path temporary_path(const std::filesystem::path& target, unsigned attempt = 0);

// Puts `bytes` in place of `target` through a temporary file beside it (temporary_path), so the
// target holds either all of its old content or all of the new. The temporary file is always
// one this call creates: a name already taken, by anything, is never opened, truncated or
// removed; the next name is tried. Without `replace`, an existing target is refused. On failure
// `error` says why and no temporary file of this call is left.
bool write_and_replace(const std::filesystem::path& target, const Bytes& bytes, bool replace,
                       std::string& error);

// Why a file could not be written at `target`, the system having said `reason`: its folder does
// not exist, is no folder, or cannot be written in, with the system's words.
std::string write_refusal(const std::filesystem::path& target, const std::string& reason);

}  // namespace cardferry
