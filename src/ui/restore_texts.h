#pragma once

// What the window says about putting a card's earlier copy back. Plain text in UTF-8.
#include <filesystem>
#include <string>

#include "ui/question.h"

namespace cardferry::ui {

// The status line after a copy was put back: "Put back Mcd001.ps2 as it was before the
// export; the card as it was is Mcd001.ps2.bak3." `how` says which copy ("as it was before
// the export", "from Mcd001.ps2.bak2"); `note` is the restore's.
std::string put_back_message(const std::filesystem::path& card, const std::string& how,
                             const std::string& note);
std::string not_restored_message(const std::string& error);

// How the undo of a change names the copy it puts back: "as it was before the export".
std::string before_change(const std::string& change);

// The question before a copy is put back while PCSX2 runs; `card_there` is false where no card
// is in the card's place (nothing of it is kept then).
Question restore_question(const std::filesystem::path& card, const std::filesystem::path& copy,
                          bool card_there = true);

}  // namespace cardferry::ui
