// The control beside the planted includes: code of the card format that includes a folder below
// it and its own builds, so the failures above are the include roots' and nothing else's.
#include "base/bytes.h"
#include "card/card_format.h"
#include "game/game_discs.h"

int card_file_below() {
    return static_cast<int>(cardferry::Bytes(1).size());
}
