#pragma once

namespace cardferry {

// Whether PCSX2 runs now, which may write its own copy of a card over a change: what the
// window asks before it changes a card (the console asks nothing).
bool pcsx2_runs_now();

}  // namespace cardferry
