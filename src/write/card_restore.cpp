#include "write/card_restore.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "base/bad.h"
#include "card/card_reader.h"
#include "os/file_reading.h"
#include "os/os.h"
#include "os/path_status.h"
#include "os/text.h"
#include "write/card_transaction.h"
#include "write/safe_write.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// Why an image is no sound card: what reading it as the listing does says, or that it is
// shorter than its superblock says; empty for a sound card. Damage in a file of another program
// leaves a card sound: it reads, and it is what the card was.
std::string unsound_reason(ByteSpan image) {
    try {
        read_card(image);
        CardReader reader(image);
        reader.parse_superblock();
        if (reader.geometry().cut_short(image.size())) return "the card image is cut short";
    } catch (const Bad& bad) {
        return bad.what();
    }
    return {};
}

// Whether every page of a card carries the ECC area, as its superblock and size tell.
bool card_has_ecc(ByteSpan image) {
    CardReader reader(image);
    reader.parse_superblock();
    return reader.geometry().has_ecc();
}

std::string form_text(std::size_t size, bool ecc) {
    return std::to_string(size / 1024) + " KB" + (ecc ? " with ECC" : " without ECC");
}

}  // namespace

std::string copy_refusal(const Bytes* card, ByteSpan copy, const std::string& card_name,
                         const std::string& copy_name) {
    if (std::string reason = unsound_reason(copy); !reason.empty())
        return copy_name + " does not read as a card: " + reason;
    // A card that is missing, damaged, cut short or no card at all is what a copy is put back
    // for, whatever its form; a sound card keeps its own form.
    if (card == nullptr || !unsound_reason(*card).empty()) return {};
    const bool card_ecc = card_has_ecc(*card);
    const bool copy_ecc = card_has_ecc(copy);
    if (card->size() != copy.size() || card_ecc != copy_ecc) {
        return copy_name + " is a card of another form (" + form_text(copy.size(), copy_ecc) +
               "; " + card_name + " is " + form_text(card->size(), card_ecc) + ")";
    }
    if (std::equal(card->begin(), card->end(), copy.data())) {
        return card_name + " holds exactly what " + copy_name + " holds (nothing was changed)";
    }
    return {};
}

bool card_is_missing(const fs::path& named) {
    std::error_code ec;
    return fs::symlink_status(card_file(named).path, ec).type() == fs::file_type::not_found;
}

bool restore_card(const fs::path& named, const fs::path& copy, std::string& note,
                  std::string& error) {
    const CardFile file = card_file(named);
    if (std::string refusal = card_change_refusal(named); !refusal.empty()) {
        error = std::move(refusal);
        return false;
    }
    const std::string card_name = utf8_from_path(named.filename());
    const std::string copy_name = utf8_from_path(copy.filename());
    const std::optional<os::FileIdentity> card_id = os::file_identity(file.path);
    if (card_id && card_id == os::file_identity(copy)) {
        error = copy_name + " is the card itself";
        return false;
    }
    const bool missing = card_is_missing(named);
    Bytes image;
    if (!missing && !read_whole_file(file.path, image)) {
        error = "cannot read " + utf8_from_path(named);
        return false;
    }
    Bytes earlier;
    if (!read_whole_file(copy, earlier)) {
        error = "cannot read " + utf8_from_path(copy);
        return false;
    }
    if (std::string refusal =
            copy_refusal(missing ? nullptr : &image, earlier, card_name, copy_name);
        !refusal.empty()) {
        error = std::move(refusal);
        return false;
    }
    if (missing) {
        // Nothing to keep: the copy goes where no card is, and nothing it finds there is replaced.
        if (!write_and_replace(file.path, earlier, false, error)) return false;
        note = "there was no card in its place";
        return true;
    }
    fs::path kept;
    std::string backup_note;
    if (!keep_and_replace(file, earlier, backup_note, error, &kept)) {
        // The card is as it was, so the copy of it just made holds nothing that is not there.
        std::error_code ec;
        if (!kept.empty()) fs::remove(kept, ec);
        return false;
    }
    note = "the card as it was is " + utf8_from_path(file.beside_name ? kept.filename() : kept);
    return true;
}

}  // namespace cardferry
