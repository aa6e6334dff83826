#pragma once

#include <utility>

#include "actions/outcome.h"
#include "write/change_kept.h"

namespace cardferry {

// The outcome with what a card change kept: its backup and its sentence on damage left.
inline Outcome with_kept(Outcome outcome, ChangeKept kept) {
    outcome.kept = std::move(kept.backup);
    outcome.left_damaged = std::move(kept.left_damaged);
    return outcome;
}

}  // namespace cardferry
