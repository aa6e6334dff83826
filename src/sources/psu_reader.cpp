/*
 * Recognises a .psu file by its first three entries and reads its one save folder into memory.
 * After those entries, each file is an entry followed by its data, padded to a multiple of 1024
 * bytes. Data that runs past the end and entries that are not files end the reading with Bad.
 */
#include "sources/psu_reader.h"

#include "card/card_format.h"
#include "card/ps2_time.h"

namespace cardferry {

namespace cf = card_format;

namespace {
constexpr const char* cut_short = "the file is cut short";
constexpr std::uint64_t psu_data_align = 1024;
}  // namespace

bool is_psu_file(ByteSpan file) {
    const ByteView v(file, cut_short);
    if (!v.has(0, psu_header_len)) return false;
    for (std::size_t e = 0; e < 3; ++e) {
        if (!cf::is_existing_directory(v.u16(e * cf::entry_len + cf::entry_mode))) return false;
    }
    return v.u32(cf::entry_length) >= 2 && v.name(cf::entry_len + cf::entry_name) == "." &&
           v.name(2 * cf::entry_len + cf::entry_name) == "..";
}

SaveFolder read_psu(ByteSpan file) {
    const ByteView v(file, cut_short);
    SaveFolder folder;
    folder.name = v.name(cf::entry_name);
    v.need(cf::entry_modified, cf::timestamp_len);
    folder.saved = ps2_time_to_unix(v.data() + cf::entry_modified);

    const std::uint32_t length = v.u32(cf::entry_length);
    // The count includes "." and "..", so 5 means three files; below 2 the unsigned subtraction
    // would wrap to a huge count.
    const std::uint32_t files = length >= 2 ? length - 2 : 0;
    std::uint64_t p = psu_header_len;
    for (std::uint32_t n = 0; n < files; ++n) {
        // Each entry needs 512 bytes of the file, so a count beyond the file fails here soon.
        if (!v.has(p, cf::entry_len)) throw Bad(cut_short);
        const ByteView entry = v.sub(p, cf::entry_len);
        if (!cf::is_existing_file(entry.u16(cf::entry_mode))) {
            throw Bad("the save holds a folder, which a PS2 save does not");
        }
        const std::uint32_t size = entry.u32(cf::entry_length);
        // Only the data itself must be there: a last file without its padding still reads.
        if (!v.has(p + cf::entry_len, size)) throw Bad(cut_short);
        folder.files.push_back({entry.name(cf::entry_name), v.copy(p + cf::entry_len, size)});
        // A size of 1500 moves p by 512 + 2048, a size of 0 by 512 alone. The 64-bit sum keeps a
        // size near 4 GiB from wrapping.
        p += cf::entry_len +
             (std::uint64_t(size) + psu_data_align - 1) / psu_data_align * psu_data_align;
    }
    return folder;
}

}  // namespace cardferry
