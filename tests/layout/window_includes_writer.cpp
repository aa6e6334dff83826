// Planted: code of the window that includes a writer instead of going through actions/. Its
// build must fail, since the window's include root holds no write/.
#include "write/export.h"

int planted_window_file() {
    return 0;
}
