/*
 * Hands the card of --convert and the new path of --to to convert_card_file and prints the result,
 * returning 0 when done and 1 otherwise.
 */
#include "actions/card_conversion.h"
#include "actions/outcome_sentences.h"
#include "app/console_commands.h"
#include "os/text.h"

namespace cardferry {

int run_convert(const CommandLine& line, std::ostream& out) {
    // The parser accepts --convert without --to, so the target is checked here.
    if (line.to.empty()) {
        out << sentences::not_converted("name the new card with --to") << "\n";
        return 1;
    }
    const CardConversion made = convert_card_file(line.convert, line.to);
    if (!made.outcome.done) {
        out << sentences::not_converted(made.outcome.error) << "\n";
        return 1;
    }
    out << sentences::converted(utf8_from_path(line.to), utf8_from_path(line.convert),
                                made.with_ecc, made.size, made.folders)
        << "\n";
    return 0;
}

}  // namespace cardferry
