#pragma once

#include <string>

#include "actions/delete_found.h"
#include "actions/export_profile.h"

namespace cardferry::test {

// The export and the delete as the writers' tests call them: whether it worked, the error, and
// the note, which stays as it was where the action has none to give.
inline bool export_save(const ExportRequest& request, std::string& note, std::string& error) {
    const Outcome outcome = export_profile(request);
    if (!outcome.note.empty()) note = outcome.note;
    error = outcome.error;
    return outcome.done;
}

inline bool delete_save(const Found& save, std::string& note, std::string& error) {
    const Outcome outcome = delete_found(save);
    if (!outcome.note.empty()) note = outcome.note;
    error = outcome.error;
    return outcome.done;
}

}  // namespace cardferry::test
