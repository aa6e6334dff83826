#include "write/delete_save.h"

#include "card/card_reader.h"
#include "write/card_transaction.h"

namespace cardferry {

namespace {

// What a delete does to a card: the folder goes, and a card without it is refused.
CardChange folder_removal(const std::string& folder) {
    return [&folder](CardWriter& writer) {
        if (!writer.remove_folder(folder)) throw Bad("there is no " + folder + " on the card");
    };
}

// The card as written must hold no folder of that name.
CardCheck folder_gone(const std::string& folder) {
    return [&folder](const Bytes& image) {
        for (const SaveFolder& f : read_card(image)) {
            if (f.name == folder) return false;
        }
        return true;
    };
}

}  // namespace

bool delete_from_card(const std::filesystem::path& card, const std::string& folder,
                      std::string& note, std::string& error, ChangeKept* kept) {
    const CardCheck gone = folder_gone(folder);
    return change_card(card, folder_removal(folder), gone, note, error, kept);
}

}  // namespace cardferry
