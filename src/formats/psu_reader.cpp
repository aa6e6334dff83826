#include "formats/psu.h"

#include "card/card_format.h"
#include "card/ps2_time.h"
#include "formats/psu_format.h"
#include "formats/reader_messages.h"

namespace cardferry {

namespace msg = reader_messages;

namespace cf = card_format;
namespace pf = psu_format;

bool is_psu_file(ByteSpan file) {
    const ByteView v(file, msg::file_cut_short);
    if (!v.has(0, pf::header_len)) return false;
    for (const std::size_t e : {pf::folder_entry, pf::dot_entry, pf::dot_dot_entry}) {
        if (!cf::is_existing_directory(v.u16(e + cf::entry::mode))) return false;
    }
    return v.u32(pf::folder_entry + cf::entry::length) >= pf::dot_entries &&
           v.name(pf::dot_entry + cf::entry::name) == "." &&
           v.name(pf::dot_dot_entry + cf::entry::name) == "..";
}

SaveFolder read_psu(ByteSpan file) {
    const ByteView v(file, msg::file_cut_short);
    SaveFolder folder;
    folder.name = v.name(pf::folder_entry + cf::entry::name);
    v.need(pf::folder_entry + cf::entry::modified, cf::timestamp_len);
    folder.saved = ps2_time_to_unix(v.data() + pf::folder_entry + cf::entry::modified);

    const std::uint32_t length = v.u32(pf::folder_entry + cf::entry::length);
    const std::uint32_t files = length >= pf::dot_entries ? length - pf::dot_entries : 0;
    std::uint64_t p = pf::header_len;
    for (std::uint32_t n = 0; n < files; ++n) {
        // Each entry needs 512 bytes of the file, so a count beyond the file fails here soon.
        if (!v.has(p, pf::entry_len)) throw Bad(msg::file_cut_short);
        const ByteView entry = v.sub(p, pf::entry_len);
        if (!cf::is_existing_file(entry.u16(cf::entry::mode))) {
            throw Bad(msg::holds_folder);
        }
        const std::uint32_t size = entry.u32(cf::entry::length);
        if (!v.has(p + pf::entry_len, size)) throw Bad(msg::file_cut_short);
        folder.files.push_back({entry.name(cf::entry::name), v.copy(p + pf::entry_len, size)});
        p += pf::entry_len + pf::padded_data_len(size);
    }
    return folder;
}

}  // namespace cardferry
