#include "write/new_card.h"

#include <system_error>

#include "card/card_formatter.h"
#include "os/text.h"
#include "write/export.h"
#include "write/safe_write.h"

namespace cardferry {

namespace fs = std::filesystem;

std::optional<bool> new_card_ecc_for(const std::string& extension) {
    struct Form {
        const char* extension;
        bool ecc;
    };
    static const Form forms[] = {{".ps2", true},  {".vm2", true},  {".mcd", false},
                                 {".mc2", false}, {".bin", false}, {".vmc", false}};
    for (const Form& f : forms) {
        if (extension == f.extension) return f.ecc;
    }
    return std::nullopt;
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
