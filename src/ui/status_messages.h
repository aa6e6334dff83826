#pragma once

#include <string>

#include "sources/found.h"
#include "ui/status_kind.h"

namespace cardferry::ui {

struct StatusMessage {
    std::string text;
    StatusKind kind = StatusKind::plain;
};

// What the status line says after a refresh that found `ready` saves that can be imported.
std::string saves_count_message(std::size_t ready);

// What the status line says when the user selects a save's row: where the save is, in full,
// and whether it can be imported.
StatusMessage selection_message(const Found& save);

}  // namespace cardferry::ui
