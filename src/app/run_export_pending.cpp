/*
 * A run_export that only prints a message and returns 1; a program can link just one definition of
 * it.
 */
#include "app/console_commands.h"

namespace cardferry {

int run_export(const CommandLine&, const std::filesystem::path&, std::ostream& out) {
    out << "--export is not available yet in this version.\n";
    return 1;
}

}  // namespace cardferry
