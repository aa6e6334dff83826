// The control beside the planted includes: code of the window that reaches an export through
// actions/ builds, though the judgement's own header includes the writer's.
#include "actions/export_plan.h"
#include "actions/export_profile.h"

int window_file_through_actions() {
    return cardferry::ExportPlan().holds_save ? 1 : 0;
}
