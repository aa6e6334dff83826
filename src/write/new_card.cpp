/*
 * Builds the whole card in memory before touching the disk, so a Bad thrown while formatting or
 * adding the save becomes `error` with nothing written. The finished image then goes through
 * write_and_replace with replacing off, and new_card_ecc_for answers from the table of file kinds
 * which form an extension calls for.
 */
#include "write/new_card.h"

#include <system_error>

#include "card/card_formatter.h"
#include "os/text.h"
#include "sources/file_kinds.h"
#include "write/card_export.h"
#include "write/write_and_replace.h"

namespace cardferry {

namespace fs = std::filesystem;

std::optional<bool> new_card_ecc_for(const std::string& extension) {
    const FileKind* kind = file_kind(extension);
    if (kind == nullptr || kind->role != FileRole::card_image || !kind->writable)
        return std::nullopt;
    return kind->ecc;
}

Bytes new_card_image(const OutSave& save, bool with_ecc, std::int64_t formatted_at) {
    return export_to_card_image(format_card(with_ecc, formatted_at), save, false);
}

bool make_new_card(const fs::path& card, const OutSave& save, bool with_ecc,
                   std::int64_t formatted_at, std::string& error) {
    Bytes image;
    try {
        image = new_card_image(save, with_ecc, formatted_at);
    } catch (const Bad& bad) {
        error = bad.what();
        return false;
    }
    if (write_and_replace(card, image, false, error)) return true;
    // Something took the name between the look at the target and the move: it is left alone.
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as taken too. After other
    // failures the words write_and_replace set stay in `error`.
    if (fs::exists(fs::symlink_status(card, ec)))
        error = utf8_from_path(card) + " is there already";
    return false;
}

}  // namespace cardferry
