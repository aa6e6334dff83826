#include "ui/status_messages.h"

#include <cstdio>
#include <string>

#include "ui/window_texts.h"

namespace cardferry::ui {

std::string saves_count_message(std::size_t ready) {
    if (ready == 0) return texts::no_save_yet;
    char text[160];
    std::snprintf(text, sizeof text, texts::saves_to_import, static_cast<int>(ready),
                  ready == 1 ? "" : "s");
    return text;
}

StatusMessage selection_message(const Found& save) {
    // The source in full first: the tooltip that says it too does not show everywhere (not
    // under wine), and two cards of one name in two folders look the same in the list.
    const std::string from = "From " + save.from + ". ";
    if (!save.reason.empty())
        return {from + texts::cannot_import + save.reason + ".", StatusKind::warning};
    return {from + texts::give_a_name, StatusKind::plain};
}

}  // namespace cardferry::ui
