#pragma once

#include <string>

#include "base/bytes.h"

namespace cardferry::test {

// The MD5 digest of RFC 1321 as 32 lower-case hexadecimal digits, to compare decoded bytes with
// the digests other tools list for them.
std::string md5_hex(const Bytes& data);

}  // namespace cardferry::test
