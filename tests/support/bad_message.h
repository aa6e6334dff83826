#pragma once

#include <string>

#include "base/bad.h"

namespace cardferry::test {

// The phrase of the Bad that `read` throws, or "no error" when it throws none: a test then
// compares one text, whatever the outcome.
template <typename Read>
std::string bad_message(Read&& read) {
    try {
        read();
    } catch (const Bad& bad) {
        return bad.what();
    }
    return "no error";
}

}  // namespace cardferry::test
