#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry {

// Builds a whole Max Drive .max file for the save: the 92-byte header with its CRC-32, then the
// LZARI stream of the body that holds every file in order.
Bytes write_max(const OutSave& save);

}  // namespace cardferry
