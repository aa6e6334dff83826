#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry {

// The bytes of a CodeBreaker .cbs file holding the save: the 296-byte header, then the body
// (a 64-byte entry and the bytes of each file) as a zlib stream of stored blocks, enciphered
// with the format's RC4 keystream. Every timestamp written is the save's time.
Bytes write_cbs(const OutSave& save);

}  // namespace cardferry
