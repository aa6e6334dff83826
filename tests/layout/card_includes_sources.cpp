// Planted: code of the card format that includes a higher folder, the sources. Its build must
// fail, since the card format's include root holds no sources/.
#include "sources/found.h"

int planted_card_file() {
    return 0;
}
