#include "actions/card_conversion.h"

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

}  // namespace cardferry
