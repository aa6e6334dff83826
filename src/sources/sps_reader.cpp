#include "sources/sps_reader.h"

#include <utility>

#include "card/card_format.h"
#include "card/ps2_time.h"
#include "sources/sps_format.h"

namespace cardferry {

namespace sps = sps_format;

namespace {
constexpr const char* cut_short = "the file is cut short";
constexpr const char* header_damaged = "the file's header is damaged";
constexpr const char* holds_folder = "the save holds a folder, which a PS2 save does not";

// One header of the folder or of a file, decoded whole and checked against the bytes it
// claims; `at` is where it starts, `end` where what follows it starts.
struct Header {
    std::uint64_t end = 0;
    std::string name;
    std::uint32_t size = 0;
    std::uint16_t mode = 0;
    std::int64_t modified = 0;
};

Header read_header(const ByteView& body, std::uint64_t at) {
    const std::uint16_t length = body.u16(at);
    if (length < sps::min_header_len) throw Bad(header_damaged);
    const ByteView h = body.sub(at, length);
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
    return ByteView(file, cut_short).starts_with(sps::magic, sps::magic_len);
}

SaveFolder read_sps(ByteSpan file) {
    const ByteView v(file, cut_short);
    std::uint64_t p = sps::first_text;
    for (std::size_t t = 0; t < sps::text_count; ++t) {
        const std::uint32_t length = v.u32(p);
        v.need(p + 4, length);
        p += 4 + std::uint64_t{length};
    }
    // The folder lies inside the length the file declares for it; the writer's checksum
    // follows.
    const std::uint32_t rest = v.u32(p);
    const ByteView body = v.sub(p + 4, rest);

    const Header top = read_header(body, 0);
    if (!card_format::is_existing_directory(top.mode) || top.size < sps::dot_entries) {
        throw Bad(header_damaged);
    }
    SaveFolder folder;
    folder.name = top.name;
    folder.saved = top.modified;

    // Every file takes at least a 98-byte header, so a count beyond the file fails here soon.
    std::uint64_t q = top.end;
    for (std::uint32_t n = 0; n < top.size - sps::dot_entries; ++n) {
        const Header entry = read_header(body, q);
        if (!card_format::is_existing_file(entry.mode)) throw Bad(holds_folder);
        folder.files.push_back({entry.name, body.copy(entry.end, entry.size)});
        q = entry.end + entry.size;
    }
    return folder;
}

}  // namespace cardferry
