#include "write/card_export.h"

#include <utility>

#include "card/card_reader.h"
#include "write/card_transaction.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// What an export does to a card: the folder of the same name goes first when it may be
// replaced, then the save is written.
CardChange card_export_change(const OutSave& save, bool overwrite) {
    return [&save, overwrite](CardWriter& writer) {
        if (overwrite) writer.remove_folder(save.name);
        writer.add_folder(save);
    };
}

// The card as written must give back the save's main file byte for byte.
CardCheck card_export_check(const OutSave& save) {
    return [&save](const Bytes& image) {
        for (const SaveFolder& folder : read_card(image)) {
            if (folder.name != save.name) continue;
            for (const SaveFile& file : folder.files) {
                if (file.name == save.name && file.data == save.files.front().data) return true;
            }
        }
        return false;
    };
}

}  // namespace

bool export_to_card(const fs::path& card, const OutSave& save, bool overwrite, std::string& note,
                    std::string& error, ChangeKept* kept) {
    return change_card(card, card_export_change(save, overwrite), card_export_check(save), note,
                       error, kept);
}

bool export_to_card(CardOnDisk card, const OutSave& save, bool overwrite, std::string& note,
                    std::string& error, ChangeKept* kept) {
    return change_card(std::move(card), card_export_change(save, overwrite),
                       card_export_check(save), note, error, kept);
}

Bytes export_to_card_image(Bytes image, const OutSave& save, bool overwrite) {
    return change_card_image(std::move(image), card_export_change(save, overwrite),
                             card_export_check(save));
}

}  // namespace cardferry
