#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace cardferry {

// The name the backup copy of a card gets: card.ps2.bak, or .bak2, .bak3 ... when taken.
// Old backups are never overwritten; this only chooses the name.
std::filesystem::path backup_path(const std::filesystem::path& card);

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

// Takes a file or folder off the disk into the Recycle Bin (the trash on Linux).
bool move_to_recycle_bin(const std::filesystem::path& path, std::string& error);

// Whether PCSX2 is running, which may write its own copy of a card over a change: whether a
// running program's name, lower-cased, contains "pcsx2".
bool is_pcsx2_running();
// The same judgement of a given list of program names.
bool names_pcsx2(const std::vector<std::string>& program_names);

}  // namespace cardferry
