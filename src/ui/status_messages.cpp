#include "ui/status_messages.h"

#include <cstdio>
#include <string>

#include "ui/window_texts.h"

namespace cardferry::ui {

std::string saves_count_message(std::size_t ready) {
    if (ready == 0) return tr(texts::no_save_yet);
    return fill(tr(ready == 1 ? texts::one_save_to_import : texts::saves_to_import),
                {std::to_string(ready)});
}

StatusMessage selection_message(const Found& save) {
    // The source in full first: the tooltip that says it too does not show everywhere (not
    // under wine), and two cards of one name in two folders look the same in the list.
    if (!save.reason.empty())
        return {fill(tr(texts::cannot_import), {save.from, tr(save.reason)}), StatusKind::warning};
    return {fill(tr(texts::give_a_name), {save.from}), StatusKind::plain};
}

}  // namespace cardferry::ui
