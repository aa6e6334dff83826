/*
 * Passes on what is_pcsx2_running answers, keeping nothing between calls itself.
 */
#include "actions/emulator.h"

#include "write/emulator_check.h"

namespace cardferry {

bool pcsx2_runs_now() {
    return is_pcsx2_running();
}

}  // namespace cardferry
