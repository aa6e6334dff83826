#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry {

// The .psu file of a save: the layout the .psu reader reads, every timestamp the save's time.
Bytes write_psu(const OutSave& save);

}  // namespace cardferry
