#pragma once

#include <functional>
#include <optional>

#include "sources/found.h"
#include "ui/restore_flow.h"
#include "ui/window_view.h"

namespace cardferry::ui {

// Everything the window does after "Delete from card...": the confirmation that says what
// happens to the save, the delete, the refresh and the status line. A save file is the save
// itself and is left alone; a Cancel changes nothing and says nothing.
class DeleteFlow {
  public:
    DeleteFlow(WindowView& view, std::function<bool()> pcsx2_running);

    // Deletes the save (a copy of the selected row's: the refresh replaces the found list).
    // `refresh` reads the saves again after the delete, before the status line says so.
    // A card image changed gives the undo of the change.
    std::optional<UndoOffer> run(const Found& save, const std::function<void()>& refresh);

  private:
    WindowView& view_;
    std::function<bool()> pcsx2_running_;
};

}  // namespace cardferry::ui
