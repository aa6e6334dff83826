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
#include "write/safe_write.h"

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
                        std::string* left_damaged) {
    // The card as it was, to hold the changed one against: every file the change did not touch
    // must be there byte for byte, spare areas included.
    const Bytes before = image;
    CardWriter writer = make_card_writer(std::move(image));
    change(writer);
    const FileSystemCheck checked = writer.check_before();
    const std::vector<std::uint32_t> touched = writer.touched_root_entries();
    Bytes changed = writer.take_image();
    if (!reads_back_as_it_should(checked, before, changed, touched) || !verify(changed))
        throw Bad(readback_failed);
    if (left_damaged != nullptr) *left_damaged = left_damaged_sentence(checked, touched);
    return changed;
}

bool change_card(const fs::path& named, const CardChange& change, const CardCheck& verify,
                 std::string& note, std::string& error, ChangeKept* kept) {
    const CardFile file = card_file(named);
    const fs::path& card = file.path;
    if (std::string refusal = change_refusal(named, card); !refusal.empty()) {
        error = std::move(refusal);
        return false;
    }
    Bytes image;
    if (!read_whole_file(card, image)) {
        error = "cannot read " + utf8_from_path(named);
        return false;
    }
    // A card never formatted (erased flash, as an emulator makes a new card) is formatted
    // first, as a new card is made; the backup below keeps it as it was.
    if (const std::optional<bool> ecc = erased_card_form(image))
        image = format_card(*ecc, static_cast<std::int64_t>(std::time(nullptr)));
    Bytes changed;
    std::string left_damaged;
    try {
        changed = change_card_image(std::move(image), change, verify, &left_damaged);
    } catch (const Bad& bad) {
        error = bad.what();
        return false;
    }
    fs::path backup;
    const bool stored = keep_and_replace(file, changed, note, error, &backup);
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
    // A card named through a link is changed where it lies: that file's mark counts.
    return change_refusal(named, card_file(named).path);
}

CardLook look_at_card(const fs::path& named) {
    const fs::path card = card_file(named).path;
    return {change_refusal(named, card), backup_path(card)};
}

fs::path card_backup_path(const fs::path& card) {
    return backup_path(card_file(card).path);
}

}  // namespace cardferry
