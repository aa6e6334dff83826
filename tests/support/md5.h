#pragma once

#include <string>

#include "card/bytes.h"

namespace cardferry::test {

// The MD5 of the bytes as 32 lower-case hexadecimal digits (RFC 1321), to compare contents with
// the digests other tools give for the fixtures.
std::string md5_hex(const Bytes& bytes);

}  // namespace cardferry::test
