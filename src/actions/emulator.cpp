#include "actions/emulator.h"

#include "write/safe_write.h"

namespace cardferry {

bool pcsx2_runs_now() {
    return is_pcsx2_running();
}

}  // namespace cardferry
