#include "actions/card_conversion.h"

#include "base/bad.h"
#include "card/card_reader.h"
#include "os/file_reading.h"
#include "write/card_convert.h"

namespace cardferry {

CardConversion convert_card_file(const std::filesystem::path& source,
                                 const std::filesystem::path& target) {
    CardConversion conversion;
    Converted made;
    conversion.outcome.done = convert_card(source, target, made, conversion.outcome.error);
    conversion.with_ecc = made.with_ecc;
    conversion.size = made.size;
    conversion.folders = made.folders;
    return conversion;
}

std::optional<bool> card_has_ecc(const std::filesystem::path& card) {
    Bytes image;
    if (!read_whole_file(card, image)) return std::nullopt;
    try {
        CardReader reader(image);
        reader.parse_superblock();
        return reader.geometry().has_ecc();
    } catch (const Bad&) {
        return std::nullopt;
    }
}

}  // namespace cardferry
