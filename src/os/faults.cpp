#include "os/faults.h"

namespace cardferry::os {
namespace {

struct Plan {
    bool armed = false;
    Step step = Step::create;
    int countdown = 0;
};

// The program runs on one thread; the plan is only ever set by tests.
Plan plan;

}  // namespace

void fail_step(Step step, int occurrence) {
    plan = {true, step, occurrence};
}

void clear_faults() {
    plan = {};
}

bool fault_pending() {
    return plan.armed;
}

bool injected_failure(Step step) {
    if (!plan.armed || plan.step != step) return false;
    if (--plan.countdown > 0) return false;
    plan.armed = false;
    return true;
}

}  // namespace cardferry::os
