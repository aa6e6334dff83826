#pragma once

// The translations as the build compiles them from po/*.po (tools/po_tables.py writes the
// definitions): for each language its texts sorted by their English key, byte by byte.
#include <cstddef>

#include "base/catalogue.h"

namespace cardferry::catalogue_data {

struct Entry {
    const char* english;
    const char* text;
};

struct Table {
    Language language;
    const Entry* entries;
    std::size_t count;
};

extern const Table tables[];
extern const std::size_t table_count;
// The template's English texts, in its order.
extern const char* const keys[];
extern const std::size_t key_count;

}  // namespace cardferry::catalogue_data
