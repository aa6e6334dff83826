/*
 * Translates between the raw bytes of a directory entry and its fields, with both directions
 * taking their offsets from card_format. Reading leaves out the created time and dir_entry, so a
 * decoded entry alone is not enough to write the same one back.
 */
#include "card/card_entry.h"

#include "card/card_format.h"

#include <algorithm>

namespace cardferry {

namespace cf = card_format;

CardEntry decode_entry(const ByteView& e) {
    e.need(0, cf::entry_len);
    CardEntry entry;
    entry.mode = e.u16(cf::entry::mode);
    entry.length = e.u32(cf::entry::length);
    entry.cluster = e.u32(cf::entry::cluster);
    // The timestamp's byte 0 is passed over; the year takes the two bytes at 6.
    entry.second = e.u8(cf::entry::modified + 1);
    entry.minute = e.u8(cf::entry::modified + 2);
    entry.hour = e.u8(cf::entry::modified + 3);
    entry.day = e.u8(cf::entry::modified + 4);
    entry.month = e.u8(cf::entry::modified + 5);
    entry.year = e.u16(cf::entry::modified + 6);
    entry.name = e.name(cf::entry::name, cf::name_len);
    return entry;
}

void encode_entry(Bytes& out, std::size_t at, const EntryFields& f) {
    need_room(out, at, cf::entry_len);
    // Must come before the fields, which leave gaps such as bytes 2 and 3 after the mode: a buffer
    // filled with 0xFF would keep it there.
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(at), cf::entry_len, std::uint8_t{0});
    put_u16(out, at + cf::entry::mode, f.mode);
    put_u32(out, at + cf::entry::length, f.length);
    std::copy(f.created.begin(), f.created.end(),
              out.begin() + static_cast<std::ptrdiff_t>(at + cf::entry::created));
    put_u32(out, at + cf::entry::cluster, f.cluster);
    put_u32(out, at + cf::entry::dir_entry, f.dir_entry);
    std::copy(f.modified.begin(), f.modified.end(),
              out.begin() + static_cast<std::ptrdiff_t>(at + cf::entry::modified));
    put_name(out, at + cf::entry::name, f.name, cf::name_len);
}

}  // namespace cardferry
