#include "sources/card_folder_notes.h"

#include <string>
#include <utility>

#include "sources/recognise_saves.h"

namespace cardferry {

CardFolderNotes::CardFolderNotes(std::vector<DriveFolderCards> folders) {
    folders_.reserve(folders.size());
    for (DriveFolderCards& cards : folders)
        folders_.push_back({std::move(cards), 0, 0});
}

void CardFolderNotes::opened(std::size_t index, std::size_t looked_before,
                             std::vector<LookedAt>& looked_at) {
    // A card without a save of the game gives exactly its one record; any other outcome (a
    // save found, damage) keeps its own line.
    if (looked_at.size() != looked_before + 1 || looked_at.back().reason != no_game_save) return;
    for (Folder& folder : folders_) {
        const DriveFolderCards& cards = folder.cards;
        if (index < cards.first || index - cards.first >= cards.count) continue;
        if (folder.without_save++ == 0) {
            folder.line = looked_at.size() - 1;
            return;
        }
        looked_at.pop_back();
        const std::string text = std::to_string(folder.without_save) + " cards on " + cards.drive +
                                 " (" + cards.folder + ") hold no Nightrun 2 save";
        looked_at[folder.line] = {text, "", text};
        return;
    }
}

}  // namespace cardferry
