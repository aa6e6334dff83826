#pragma once

#include <cstddef>
#include <vector>

#include "sources/default_sources.h"
#include "sources/found.h"

namespace cardferry {

// Says the cards of one folder of a removable drive that hold no save of the game in one
// line, "8 cards on SD (MemoryCards/PS2/Card1) hold no Nightrun 2 save", in the place of the
// first of them, instead of a line for each: an SD card device's eight channels, or a loader's
// cards of other games. A card alone in saying so keeps its own line; cards named or added by
// the user are in no such folder and keep theirs.
class CardFolderNotes {
  public:
    explicit CardFolderNotes(std::vector<DriveFolderCards> folders);

    // Told after source number `index` of the default sources was opened, with the number of
    // records the looked-at list held before it.
    void opened(std::size_t index, std::size_t looked_before, std::vector<LookedAt>& looked_at);

  private:
    struct Folder {
        DriveFolderCards cards;
        std::size_t without_save = 0;
        std::size_t line = 0;  // the place of its line in the looked-at list
    };
    std::vector<Folder> folders_;
};

}  // namespace cardferry
