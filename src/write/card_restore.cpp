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
#include "write/write_and_replace.h"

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
    return card_is_missing(card_file(named));
}

bool card_is_missing(const CardFile& file) {
    std::error_code ec;
    return fs::symlink_status(file.path, ec).type() == fs::file_type::not_found;
}

RestoreRead read_for_restore(const fs::path& named, const fs::path& copy) {
    return read_for_restore(named, card_file(named), copy);
}

RestoreRead read_for_restore(const fs::path& named, const CardFile& file, const fs::path& copy) {
    RestoreRead read;
    read.named = named;
    read.file = file;
    read.copy = copy;
    if (std::string refusal = card_change_refusal(named, file); !refusal.empty()) {
        read.refusal = std::move(refusal);
        return read;
    }
    const std::string card_name = utf8_from_path(named.filename());
    const std::string copy_name = utf8_from_path(copy.filename());
    read.missing = card_is_missing(file);
    read.card_stamp = os::file_stamp(read.file.path);
    if (!read.missing && !read_whole_file(read.file.path, read.card)) {
        read.refusal = "cannot read " + utf8_from_path(named);
        return read;
    }
    read.copy_stamp = os::file_stamp(copy);
    if (!read_whole_file(copy, read.earlier)) {
        read.refusal = "cannot read " + utf8_from_path(copy);
        return read;
    }
    read.refusal =
        copy_refusal(read.missing ? nullptr : &read.card, read.earlier, card_name, copy_name);
    // The card named as its own copy (or a link to it) holds exactly what the copy holds, or does
    // not read: either is said above, and nothing is put back over itself.
    return read;
}

bool restore_card(RestoreRead read, std::string& note, std::string& error) {
    // The card or the copy changed since they were read (while the user was asked): both are
    // judged again as they are now.
    if (read.refusal.empty() && (os::file_stamp(read.file.path) != read.card_stamp ||
                                 os::file_stamp(read.copy) != read.copy_stamp))
        read = read_for_restore(read.named, read.copy);
    if (!read.refusal.empty()) {
        error = read.refusal;
        return false;
    }
    if (read.missing) {
        // Nothing to keep: the copy goes where no card is, and nothing it finds there is replaced.
        if (!write_and_replace(read.file.path, read.earlier, false, error)) return false;
        note = "there was no card in its place";
        return true;
    }
    fs::path kept;
    std::string backup_note;
    if (!keep_and_replace(read.file, read.earlier, backup_note, error, &kept)) {
        // The card is as it was, so the copy of it just made holds nothing that is not there.
        std::error_code ec;
        if (!kept.empty()) fs::remove(kept, ec);
        return false;
    }
    note =
        "the card as it was is " + utf8_from_path(read.file.beside_name ? kept.filename() : kept);
    return true;
}

bool restore_card(const fs::path& named, const fs::path& copy, std::string& note,
                  std::string& error) {
    return restore_card(read_for_restore(named, copy), note, error);
}

}  // namespace cardferry
