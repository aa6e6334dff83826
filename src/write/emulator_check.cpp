/*
 * Searches the names of the programs now running for PCSX2's, ignoring case.
 */
#include "write/emulator_check.h"

#include <algorithm>

#include "base/ascii_lower.h"
#include "os/os.h"

namespace cardferry {

// "PCSX2-qt.exe" is lowered to "pcsx2-qt.exe" and matches; an empty list gives false.
bool names_pcsx2(const std::vector<std::string>& program_names) {
    return std::any_of(program_names.begin(), program_names.end(), [](const std::string& name) {
        return ascii_lower(name).find("pcsx2") != std::string::npos;
    });
}

bool is_pcsx2_running() {
    return names_pcsx2(os::running_program_names());
}

}  // namespace cardferry
