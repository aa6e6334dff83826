#include "actions/export_profile.h"

#include "write/export.h"

namespace cardferry {

Outcome export_profile(const ExportRequest& request) {
    Outcome outcome;
    outcome.done =
        export_save(request.game, request.profile, request.disc, request.target,
                    request.replace_file, request.overwrite, outcome.note, outcome.error);
    return outcome;
}

}  // namespace cardferry
