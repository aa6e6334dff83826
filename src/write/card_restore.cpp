#include "write/card_restore.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "base/bad.h"
#include "card/card_reader.h"
#include "os/file_reading.h"
#include "os/os.h"
#include "os/text.h"
#include "write/card_transaction.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// Whether every page of a card carries the ECC area, as its superblock and size tell; none
// when its superblock does not read.
std::optional<bool> card_has_ecc(ByteSpan image) {
    try {
        CardReader reader(image);
        reader.parse_superblock();
        return reader.geometry().has_ecc();
    } catch (const Bad&) {
        return std::nullopt;
    }
}

std::string form_text(std::size_t size, std::optional<bool> ecc) {
    std::string text = std::to_string(size / 1024) + " KB";
    if (ecc) text += *ecc ? " with ECC" : " without ECC";
    return text;
}

}  // namespace

std::string copy_refusal(ByteSpan card, ByteSpan copy, const std::string& card_name,
                         const std::string& copy_name) {
    try {
        read_card(copy);
    } catch (const Bad& bad) {
        return copy_name + " does not read as a card: " + bad.what();
    }
    const std::optional<bool> card_ecc = card_has_ecc(card);
    const std::optional<bool> copy_ecc = card_has_ecc(copy);
    if (card.size() != copy.size() || (card_ecc && card_ecc != copy_ecc)) {
        return copy_name + " is a card of another form (" + form_text(copy.size(), copy_ecc) +
               "; " + card_name + " is " + form_text(card.size(), card_ecc) + ")";
    }
    if (std::equal(card.data(), card.data() + card.size(), copy.data())) {
        return card_name + " holds exactly what " + copy_name + " holds (nothing was changed)";
    }
    return {};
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
    Bytes image;
    if (!read_whole_file(file.path, image)) {
        error = "cannot read " + utf8_from_path(named);
        return false;
    }
    Bytes earlier;
    if (!read_whole_file(copy, earlier)) {
        error = "cannot read " + utf8_from_path(copy);
        return false;
    }
    if (std::string refusal = copy_refusal(image, earlier, card_name, copy_name);
        !refusal.empty()) {
        error = std::move(refusal);
        return false;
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
