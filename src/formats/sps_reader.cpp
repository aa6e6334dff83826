#include "formats/sps.h"

#include <utility>

#include "card/card_format.h"
#include "card/ps2_time.h"
#include "formats/reader_messages.h"
#include "formats/sps_format.h"

namespace cardferry {

namespace msg = reader_messages;

namespace sps = sps_format;

namespace {

// One header of the folder or of a file, decoded whole and checked against the file: `end` is
// where what follows it starts.
struct Header {
    std::uint64_t end = 0;
    std::string name;
    std::uint32_t size = 0;
    std::uint16_t mode = 0;
    std::int64_t modified = 0;
};

Header read_header(const ByteView& file, std::uint64_t at) {
    // A header's fields must lie in the file before its length is judged: a header that would
    // start in the file's last bytes is one the file cut short.
    file.need(at, sps::min_header_len);
    const std::uint16_t length = file.u16(at);
    if (length < sps::min_header_len) throw Bad(msg::header_damaged);
    const ByteView h = file.sub(at, length);
    Header header;
    header.end = at + length;
    header.name = h.name(sps::hd_name, sps::name_len);
    header.size = h.u32(sps::hd_size);
    // The mode is the one field SharkPort stores byte-swapped.
    header.mode = static_cast<std::uint16_t>((h.u8(sps::hd_mode) << 8) | h.u8(sps::hd_mode + 1));
    header.modified = ps2_time_to_unix(h.data() + sps::hd_modified);
    return header;
}

}  // namespace

bool is_sps_file(ByteSpan file) {
    return ByteView(file, msg::file_cut_short).starts_with(sps::magic, sps::magic_len);
}

SaveFolder read_sps(ByteSpan file) {
    const ByteView v(file, msg::file_cut_short);
    std::uint64_t p = sps::first_text;
    for (std::size_t t = 0; t < sps::text_count; ++t) {
        const std::uint32_t length = v.u32(p);
        v.need(p + 4, length);
        p += 4 + std::uint64_t{length};
    }
    // The length of the rest is skipped: tools write it carelessly and other readers ignore
    // it, so only the file's own end bounds the headers and data that follow.
    p += sps::rest_length_len;

    const Header top = read_header(v, p);
    if (!card_format::is_existing_directory(top.mode) || top.size < sps::dot_entries) {
        throw Bad(msg::header_damaged);
    }
    SaveFolder folder;
    folder.name = top.name;
    folder.saved = top.modified;

    // Every file takes at least a 98-byte header, so a count beyond the file fails here soon.
    std::uint64_t q = top.end;
    std::int64_t main_file_time = 0;
    for (std::uint32_t n = 0; n < top.size - sps::dot_entries; ++n) {
        const Header entry = read_header(v, q);
        if (!card_format::is_existing_file(entry.mode)) throw Bad(msg::holds_folder);
        folder.files.push_back({entry.name, v.copy(entry.end, entry.size)});
        // The main file is the last of the folder's name, as recognition takes it.
        if (entry.name == folder.name) main_file_time = entry.modified;
        q = entry.end + entry.size;
    }
    // A folder without a valid time of its own has its save's, as on a card.
    if (folder.saved == 0) folder.saved = main_file_time;
    return folder;
}

}  // namespace cardferry
