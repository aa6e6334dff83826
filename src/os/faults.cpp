#include "os/faults.h"

namespace cardferry::os {
namespace {

struct Plan {
    bool armed = false;
    Step step = Step::create;
    int countdown = 0;
};

// The program runs on one thread; the plan and the features taken away are only ever set by
// tests.
Plan plan;
bool without_rename_noreplace = false;
bool without_hard_links = false;
bool counting_reads = false;
std::vector<std::filesystem::path> reads;

bool& flag(Feature feature) {
    return feature == Feature::rename_noreplace ? without_rename_noreplace : without_hard_links;
}

}  // namespace

void fail_step(Step step, int occurrence) {
    plan = {true, step, occurrence};
}

void take_away(Feature feature) {
    flag(feature) = true;
}

bool taken_away(Feature feature) {
    return flag(feature);
}

void clear_faults() {
    plan = {};
    without_rename_noreplace = false;
    without_hard_links = false;
    counting_reads = false;
    reads.clear();
}

void count_reads() {
    counting_reads = true;
    reads.clear();
}

const std::vector<std::filesystem::path>& files_read() {
    return reads;
}

void note_read(const std::filesystem::path& file) {
    if (counting_reads) reads.push_back(file);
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
