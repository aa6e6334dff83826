#pragma once

#include <array>
#include <cstdint>

#include "base/bytes.h"

namespace cardferry {

// The .cbs body is enciphered with the RC4 keystream generator started from this fixed state,
// which belongs to CodeBreaker's format: no key is scheduled, and every file uses it afresh.
extern const std::array<std::uint8_t, 256> cbs_rc4_initial_state;

// Enciphers or deciphers `data` in place (RC4 is its own inverse).
void cbs_crypt(Bytes& data);

}  // namespace cardferry
