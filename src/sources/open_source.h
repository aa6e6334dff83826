#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "card/save_folder.h"
#include "os/file_reading.h"
#include "sources/found.h"

namespace cardferry {

// Opens sources one after another, reading every file source into one buffer in turn.
class SourceScanner {
  public:
    void open(const std::filesystem::path& path, std::vector<Found>& found,
              std::vector<LookedAt>& looked_at);

  private:
    // One source as it stands: a folder that holds a portable PCSX2 is not opened as that
    // PCSX2's cards again (a card folder of it that leads back to it, by a link, ends there).
    void open_one(const std::filesystem::path& path, std::vector<Found>& found,
                  std::vector<LookedAt>& looked_at);

    FileBuffer file_;
};

// Looks at one source (card image, folder card, a save's own folder, .psu/.max/.cbs file, or
// the folder of a portable PCSX2, whose cards it opens as PCSX2's), telling its kind by content,
// and appends what it holds to the caller's lists. Damage in a file source becomes its LookedAt
// reason; errors while listing a folder go to the caller.
void open_source(const std::filesystem::path& path, std::vector<Found>& found,
                 std::vector<LookedAt>& looked_at);

// The part of open_source for a file already read whole: tells its kind by its first bytes,
// reads it and appends to the caller's lists, turning damage into the file's LookedAt reason.
// `path` names the file in the records; `file_mtime` (Unix seconds, 0 unknown) is the file's
// last-write time, the save's time where the file's format keeps none of its own (a .max's).
void open_file_bytes(const std::filesystem::path& path, ByteSpan bytes, std::int64_t file_mtime,
                     std::vector<Found>& found, std::vector<LookedAt>& looked_at);

// A save folder on disk: its name, and its main file (the file of the folder's own name) with
// that file's time when it is there. Nothing else in the folder is read.
SaveFolder read_save_folder(const std::filesystem::path& folder);

}  // namespace cardferry
