#include "card/card_entry.h"

#include "card/card_format.h"

namespace cardferry {

namespace cf = card_format;

CardEntry decode_entry(const ByteView& e) {
    e.need(0, cf::entry_len);
    CardEntry entry;
    entry.mode = e.u16(cf::entry_mode);
    entry.length = e.u32(cf::entry_length);
    entry.cluster = e.u32(cf::entry_cluster);
    entry.second = e.u8(cf::entry_modified + 1);
    entry.minute = e.u8(cf::entry_modified + 2);
    entry.hour = e.u8(cf::entry_modified + 3);
    entry.day = e.u8(cf::entry_modified + 4);
    entry.month = e.u8(cf::entry_modified + 5);
    entry.year = e.u16(cf::entry_modified + 6);
    entry.name = e.name(cf::entry_name, cf::name_len);
    return entry;
}

}  // namespace cardferry
