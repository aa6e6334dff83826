#include "write/delete_save.h"

#include "card/card_reader.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "write/card_transaction.h"
#include "write/safe_write.h"

namespace cardferry {

namespace {

bool delete_from_card(const Found& save, std::string& note, std::string& error,
                      std::filesystem::path* kept) {
    const auto change = [&](CardWriter& writer) {
        if (!writer.remove_folder(save.folder))
            throw Bad("there is no " + save.folder + " on the card");
    };
    const auto verify = [&](const Bytes& image) {
        for (const SaveFolder& folder : read_card(image)) {
            if (folder.name == save.folder) return false;
        }
        return true;
    };
    return change_card(save.path, change, verify, note, error, kept);
}

bool recycle_folder(const std::filesystem::path& folder, std::string& note, std::string& error) {
    if (!move_to_recycle_bin(folder, error)) return false;
    note = "its folder is in the Recycle Bin, which can restore it";
    return true;
}

}  // namespace

bool is_deletable(SourceKind kind) {
    return kind != SourceKind::save_file;
}

bool delete_save(const Found& save, std::string& note, std::string& error,
                 std::filesystem::path* kept) {
    switch (save.kind) {
        case SourceKind::card_image:
            return delete_from_card(save, note, error, kept);
        case SourceKind::folder_card:
            return recycle_folder(save.path / path_from_utf8(save.folder), note, error);
        case SourceKind::save_folder:
            return recycle_folder(save.path, note, error);
        case SourceKind::save_file:  // not is_deletable
            error = "a save file is not deleted here: it is the file " + last_component(save.path) +
                    " itself";
            return false;
    }
    return false;
}

}  // namespace cardferry
