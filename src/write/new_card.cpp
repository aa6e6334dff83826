#include "write/new_card.h"

#include <system_error>

#include "card/card_formatter.h"
#include "os/text.h"
#include "sources/file_extension.h"
#include "write/export.h"
#include "write/safe_write.h"

namespace cardferry {

namespace fs = std::filesystem;

std::optional<bool> new_card_ecc_for(const std::string& extension) {
    if (!is_card_extension(extension)) return std::nullopt;
    // PCSX2's cards and the PS3's keep the spare area; the loaders' and devices' do not.
    return extension == ".ps2" || extension == ".vm2";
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
    if (fs::exists(fs::symlink_status(card, ec)))
        error = utf8_from_path(card) + " is there already";
    return false;
}

}  // namespace cardferry
