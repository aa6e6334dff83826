#pragma once

#include "base/catalogue.h"

namespace cardferry::ui {

// Said in every question before a card image is changed while PCSX2 runs: the emulator keeps
// its own copy of an inserted card and may write it back over the change.
constexpr const char* pcsx2_running_notice =
    en("PCSX2 is running. If this card is inserted in it, close PCSX2 (or eject the card) first: "
       "while it has the card it may write its own copy over the change.");

}  // namespace cardferry::ui
