#include "game/game_save.h"

namespace cardferry {

bool is_game_save(ByteSpan data) {
    const ByteView v(data, "");
    return v.size() == game_save_len && v.u32(0) == game_save_len;
}

}  // namespace cardferry
