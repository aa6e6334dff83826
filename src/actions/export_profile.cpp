#include "actions/export_profile.h"

namespace cardferry {

Outcome export_profile(const ExportRequest& request) {
    Outcome outcome;
    outcome.done = export_save(request, outcome.note, outcome.error, &outcome.kept);
    return outcome;
}

}  // namespace cardferry
