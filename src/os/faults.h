#pragma once

namespace cardferry::os {

// The steps of the OS layer that change the disk. Tests make one of them fail on purpose, as
// a full disk, a held file or a refusing shell would, so that every failure path is walked
// for real without a special disk.
enum class Step { create, write, flush, close, move, copy, recycle, list };

// Makes the `occurrence`-th next use of `step` fail (1 = the very next one); replaces any
// earlier plan.
void fail_step(Step step, int occurrence = 1);
void clear_faults();

// True while a planned failure has not happened yet (the step was used fewer times).
bool fault_pending();

// Called by the OS layer at each step: true when this use is the one to fail.
bool injected_failure(Step step);

}  // namespace cardferry::os
