#include "formats/psu.h"

#include "card/card_entry.h"
#include "card/card_format.h"
#include "card/ps2_time.h"
#include "formats/psu_format.h"
#include "formats/reader_messages.h"

namespace cardferry {

namespace msg = reader_messages;

namespace cf = card_format;
namespace pf = psu_format;

namespace {

// The entry at byte `at` of the file, laid out as on a card; the file must hold all of it.
CardEntry entry_at(const ByteView& v, std::uint64_t at) {
    return decode_entry(v.sub(at, pf::entry_len));
}

}  // namespace

bool is_psu_file(ByteSpan file) {
    const ByteView v(file, msg::file_cut_short);
    if (!v.has(0, pf::header_len)) return false;
    const CardEntry folder = entry_at(v, pf::folder_entry);
    const CardEntry dot = entry_at(v, pf::dot_entry);
    const CardEntry dot_dot = entry_at(v, pf::dot_dot_entry);
    for (const CardEntry* e : {&folder, &dot, &dot_dot}) {
        if (!cf::is_existing_directory(e->mode)) return false;
    }
    return folder.length >= pf::dot_entries && dot.name == "." && dot_dot.name == "..";
}

SaveFolder read_psu(ByteSpan file) {
    const ByteView v(file, msg::file_cut_short);
    const CardEntry top = entry_at(v, pf::folder_entry);
    SaveFolder folder;
    folder.name = top.name;
    folder.saved = ps2_time_to_unix(top.second, top.minute, top.hour, top.day, top.month, top.year);

    const std::uint32_t files = top.length >= pf::dot_entries ? top.length - pf::dot_entries : 0;
    std::uint64_t p = pf::header_len;
    for (std::uint32_t n = 0; n < files; ++n) {
        // Each entry needs 512 bytes of the file, so a count beyond the file fails here soon.
        if (!v.has(p, pf::entry_len)) throw Bad(msg::file_cut_short);
        const CardEntry entry = entry_at(v, p);
        if (!cf::is_existing_file(entry.mode)) throw Bad(msg::holds_folder);
        if (!v.has(p + pf::entry_len, entry.length)) throw Bad(msg::file_cut_short);
        folder.files.push_back({entry.name, v.copy(p + pf::entry_len, entry.length)});
        p += pf::entry_len + pf::padded_data_len(entry.length);
    }
    return folder;
}

}  // namespace cardferry
