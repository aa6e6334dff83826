#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "ui/window_view.h"

namespace cardferry::ui {

// A change the window can undo: the card it changed and the copy of the card as it was that
// the change kept, and what the change was ("the export", "the delete").
struct UndoOffer {
    std::filesystem::path card;
    std::filesystem::path copy;
    std::string change;
};

// Puts an earlier copy of a card back from the window: the refusals said in the status line
// with nothing changed, the question while PCSX2 runs, the restore with the window busy, the
// refresh and the status line. Undo and the earlier copies' Put back both come here.
class RestoreFlow {
  public:
    RestoreFlow(WindowView& view, std::function<bool()> pcsx2_running);

    // How it ended: put back, refused or failed (said in the status line), or cancelled at the
    // question (nothing changed, nothing said).
    enum class Result { put_back, not_put_back, cancelled };
    // `how` names the copy in the status line.
    Result run(const std::filesystem::path& card, const std::filesystem::path& copy,
               const std::string& how, const std::function<void()>& refresh);

  private:
    WindowView& view_;
    std::function<bool()> pcsx2_running_;
};

}  // namespace cardferry::ui
