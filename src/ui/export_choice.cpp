/*
 * Maps a radio button id to a disc row: 101 gives 1 when the table has it, 99 gives 0.
 */
#include "ui/export_choice.h"

#include <algorithm>

#include "game/game_discs.h"

namespace cardferry::ui {

int disc_index_for_radio(int radio_id) {
    const int last = static_cast<int>(game_discs().size()) - 1;
    return std::clamp(radio_id - first_disc_radio, 0, last);
}

}  // namespace cardferry::ui
