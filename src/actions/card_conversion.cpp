/*
 * Guards and runs the rewriting of a card file, and tells whether an image has the ECC area. The
 * target's folder and extension are judged before the source is touched; after that the result is
 * what convert_card reports.
 */
#include "actions/card_conversion.h"

#include "base/bad.h"
#include "card/card_reader.h"
#include "os/file_reading.h"
#include "os/text.h"
#include "sources/device_layout.h"
#include "sources/file_extension.h"
#include "write/card_convert.h"
#include "write/new_card.h"

namespace cardferry {

CardConversion convert_card_file(const std::filesystem::path& source,
                                 const std::filesystem::path& target) {
    CardConversion conversion;
    // A device's folder takes no card with the ECC area (its firmware would replace it).
    if (in_device_folder(target) && new_card_ecc_for(lowered_extension(target)) == true) {
        conversion.outcome.error = utf8_from_path(target.filename()) +
                                   " would have the ECC area in a device's folder, where the "
                                   "device would replace a card of this size: name it .mcd, "
                                   ".mc2 or .bin";
        // convert_card has not been called at this point, so size and folders stay 0.
        return conversion;
    }
    Converted made;
    conversion.outcome.done = convert_card(source, target, made, conversion.outcome.error);
    // Copied whether or not the conversion succeeded, so these figures mean something only when
    // outcome.done is set.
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
        // The geometry is all that is asked for, so the card's folders are not read.
        reader.parse_superblock();
        return reader.geometry().has_ecc();
    } catch (const Bad&) {
        return std::nullopt;
    }
}

}  // namespace cardferry
