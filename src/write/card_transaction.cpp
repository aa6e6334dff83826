#include "write/card_transaction.h"

#include <ctime>
#include <optional>
#include <utility>

#include "card/card_format.h"
#include "card/card_formatter.h"
#include "card/card_reader.h"
#include "card/file_system_check.h"
#include "os/file_reading.h"
#include "os/os.h"
#include "os/text.h"
#include "write/backup_name.h"
#include "write/write_and_replace.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// Why the card file `card`, named by the user as `named`, may not be changed.
std::string change_refusal(const fs::path& named, const fs::path& card) {
    if (os::is_read_only(card))
        return utf8_from_path(named.filename()) + " is read-only (nothing was changed)";
    // A disk that takes no writes (an SD card with its lock switch on) refuses the backup
    // first: said as what it is, before anything is tried.
    if (os::is_on_read_only_disk(card))
        return utf8_from_path(named.filename()) + " is on a read-only disk (nothing was changed)";
    return {};
}

constexpr const char* readback_failed =
    "the card as written could not be read back as it should (nothing was changed)";

// The changed card read afresh: no damage that was not there before, every directory and file
// the change did not touch as it was.
bool reads_back_as_it_should(const FileSystemCheck& checked, const Bytes& before,
                             const Bytes& changed, const std::vector<std::uint32_t>& touched) {
    try {
        CardReader reader(changed);
        reader.parse_superblock();
        reader.limit_total_bytes(std::uint64_t{changed.size()} + card_format::entry_len);
        const FileSystemCheck after = check_file_system(reader, CheckDepth::change);
        return untouched_as_they_were(checked, before, after, changed, touched);
    } catch (const Bad&) {
        return false;
    }
}

}  // namespace

CardFile card_file(const fs::path& named) {
    const fs::path resolved = os::final_path(named);
    const fs::path folder = os::final_path(named.has_parent_path() ? named.parent_path() : ".");
    if (resolved == folder / named.filename()) return {named, true};
    return {resolved, resolved.parent_path() == folder};
}

Bytes change_card_image(Bytes image, const CardChange& change, const CardCheck& verify,
                        std::string* left_damaged, std::optional<FileSystemCheck> walked) {
    // The card as it was, to hold the changed one against: every file the change did not touch
    // must be there byte for byte, spare areas included.
    const Bytes before = image;
    CardWriter writer = make_card_writer(std::move(image), std::move(walked));
    change(writer);
    const FileSystemCheck checked = writer.check_before();
    const std::vector<std::uint32_t> touched = writer.touched_root_entries();
    Bytes changed = writer.take_image();
    if (!reads_back_as_it_should(checked, before, changed, touched) || !verify(changed))
        throw Bad(readback_failed);
    if (left_damaged != nullptr) *left_damaged = left_damaged_sentence(checked, touched);
    return changed;
}

CardOnDisk read_card_for_change(const fs::path& named) {
    const fs::path file = card_file(named).path;
    const std::optional<os::FileStamp> stamp = os::file_stamp(file);
    Bytes image;
    if (!read_whole_file(file, image)) {
        CardOnDisk card;
        card.named = named;
        card.file = card_file(named);
        card.stamp = stamp;
        card.unreadable = "cannot read " + utf8_from_path(named);
        return card;
    }
    return card_for_change(named, std::move(image), stamp);
}

CardOnDisk card_for_change(const fs::path& named, Bytes image, std::optional<os::FileStamp> stamp) {
    CardOnDisk card;
    card.named = named;
    card.file = card_file(named);
    card.stamp = stamp;
    card.image = std::move(image);
    // A card never formatted (erased flash, as an emulator makes a new card) is formatted
    // first, as a new card is made; the backup keeps it as it was.
    if (const std::optional<bool> ecc = erased_card_form(card.image))
        card.image = format_card(*ecc, static_cast<std::int64_t>(std::time(nullptr)));
    try {
        CardReader reader(card.image);
        reader.parse_superblock();
        reader.limit_total_bytes(std::uint64_t{card.image.size()} + card_format::entry_len);
        card.check = check_file_system(reader, CheckDepth::change);
    } catch (const Bad&) {
        card.check.reset();  // the change says why, as the writer finds it again
    }
    return card;
}

bool change_card(const fs::path& named, const CardChange& change, const CardCheck& verify,
                 std::string& note, std::string& error, ChangeKept* kept) {
    // The mark is looked at before anything is read.
    if (std::string refusal = change_refusal(named, card_file(named).path); !refusal.empty()) {
        error = std::move(refusal);
        return false;
    }
    return change_card(read_card_for_change(named), change, verify, note, error, kept);
}

bool change_card(CardOnDisk card, const CardChange& change, const CardCheck& verify,
                 std::string& note, std::string& error, ChangeKept* kept) {
    const fs::path named = card.named;
    if (std::string refusal = change_refusal(named, card.file.path); !refusal.empty()) {
        error = std::move(refusal);
        return false;
    }
    // Another program may have written the card since it was read (while the user was asked):
    // the change is made to the card as it is now.
    if (!card.stamp || os::file_stamp(card.file.path) != card.stamp)
        card = read_card_for_change(named);
    if (!card.unreadable.empty()) {
        error = card.unreadable;
        return false;
    }
    Bytes changed;
    std::string left_damaged;
    try {
        changed = change_card_image(std::move(card.image), change, verify, &left_damaged,
                                    std::move(card.check));
    } catch (const Bad& bad) {
        error = bad.what();
        return false;
    }
    fs::path backup;
    const bool stored = keep_and_replace(card.file, changed, note, error, &backup);
    if (kept != nullptr) {
        kept->backup = std::move(backup);
        if (stored) kept->left_damaged = std::move(left_damaged);
    }
    return stored;
}

bool keep_and_replace(const CardFile& file, const Bytes& changed, std::string& note,
                      std::string& error, std::filesystem::path* kept) {
    const fs::path& card = file.path;
    // The backup is copied from the file on disk, just before the replacement, and lies beside
    // the card file itself.
    const fs::path backup = backup_path(card);
    if (!os::copy_to_new_file(card, backup)) {
        error = "cannot make the backup " + utf8_from_path(backup) + " (nothing was changed)";
        return false;
    }
    if (kept != nullptr) *kept = backup;
    if (!write_and_replace(card, changed, true, error)) return false;
    // Where the card lies in another folder than the link it was named by, the note gives the
    // backup's whole path: the user would not find it beside the link.
    note = "the card's copy as it was is " +
           utf8_from_path(file.beside_name ? backup.filename() : backup);
    return true;
}

std::string card_change_refusal(const fs::path& named) {
    return card_change_refusal(named, card_file(named));
}

std::string card_change_refusal(const fs::path& named, const CardFile& file) {
    // A card named through a link is changed where it lies: that file's mark counts.
    return change_refusal(named, file.path);
}

CardLook look_at_card(const fs::path& named) {
    const fs::path card = card_file(named).path;
    return {change_refusal(named, card), backup_path(card)};
}

fs::path card_backup_path(const fs::path& card) {
    return backup_path(card_file(card).path);
}

}  // namespace cardferry
