#include "write/card_transaction.h"

#include "card/card_reader.h"
#include "os/os.h"
#include "os/text.h"
#include "sources/file_reading.h"
#include "write/safe_write.h"

namespace cardferry {

namespace fs = std::filesystem;

Bytes change_card_image(Bytes image, const CardChange& change, const CardCheck& verify) {
    CardWriter writer = make_card_writer(std::move(image));
    change(writer);
    Bytes changed = writer.take_image();
    if (!verify(changed)) {
        throw Bad("the card as written could not be read back as it should (nothing was changed)");
    }
    return changed;
}

bool change_card(const fs::path& card, const CardChange& change, const CardCheck& verify,
                 std::string& note, std::string& error) {
    Bytes image;
    if (!read_whole_file(card, image)) {
        error = "cannot read " + utf8_from_path(card);
        return false;
    }
    Bytes changed;
    try {
        changed = change_card_image(std::move(image), change, verify);
    } catch (const Bad& bad) {
        error = bad.what();
        return false;
    }
    // The backup is copied from the file on disk, just before the replacement.
    const fs::path backup = backup_path(card);
    if (!os::copy_to_new_file(card, backup)) {
        error = "cannot make the backup " + utf8_from_path(backup) + " (nothing was changed)";
        return false;
    }
    if (!write_and_replace(card, changed, true, error)) return false;
    note = "the card's copy as it was is " + utf8_from_path(backup.filename());
    return true;
}

}  // namespace cardferry
