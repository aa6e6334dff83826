#pragma once

#include <filesystem>
#include <vector>

namespace cardferry::os {

// The steps of the OS layer that change the disk, and the opening of a file to read it, which
// another program holding the file can refuse. Tests make one of them fail on purpose, as a
// full disk, a held file or a refusing shell would, so that every failure path is walked for
// real without a special disk.
enum class Step { create, write, flush, close, move, copy, recycle, list, open_to_read };

// Makes the `occurrence`-th next use of `step` fail (1 = the very next one); replaces any
// earlier plan.
void fail_step(Step step, int occurrence = 1);

// What some file systems lack: a move that refuses an existing target (renameat2 with
// RENAME_NOREPLACE) and hard links. exFAT and FAT32 sticks, where PS2 players carry save files,
// have neither. A test takes them away, until clear_faults, and every use then reports "not
// supported" as such a file system does, so the fallbacks are walked on any disk.
enum class Feature { rename_noreplace, hard_links };
void take_away(Feature feature);
bool taken_away(Feature feature);

// Forgets the planned failure and gives back every feature taken away.
void clear_faults();

// True while a planned failure has not happened yet (the step was used fewer times).
bool fault_pending();

// Called by the OS layer at each step: true when this use is the one to fail.
bool injected_failure(Step step);

// The files read whole (or their first bytes) since count_reads began, each time one is
// opened to be read: a test that counts how often an action reads a card or a profile.
void count_reads();
const std::vector<std::filesystem::path>& files_read();
// Called by the OS layer as it opens a file to read it.
void note_read(const std::filesystem::path& file);

}  // namespace cardferry::os
