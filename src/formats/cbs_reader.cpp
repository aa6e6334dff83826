#include "formats/cbs.h"

#include <utility>

#include "card/card_format.h"
#include "card/ps2_time.h"
#include "formats/cbs_cipher.h"
#include "formats/cbs_format.h"
#include "formats/reader_messages.h"
#include "formats/zlib.h"

namespace cardferry {

namespace msg = reader_messages;

namespace cbs = cbs_format;

namespace {

// The smallest file whose data offset can be read.
constexpr std::size_t min_file_len = cbs::hd_data_offset + 4;
}  // namespace

bool is_cbs_file(ByteSpan file) {
    return ByteView(file, msg::file_cut_short).starts_with(cbs::magic, cbs::magic_len);
}

SaveFolder read_cbs(ByteSpan file) {
    const ByteView header(file, msg::file_cut_short);
    if (header.size() < min_file_len) throw Bad(msg::file_cut_short);

    // An offset inside the file and at least 124 puts every header field read below inside it.
    const std::uint32_t data_offset = header.u32(cbs::hd_data_offset);
    if (data_offset < cbs::min_data_offset || data_offset > header.size())
        throw Bad(msg::header_damaged);
    const std::uint32_t body_size = header.u32(cbs::hd_body_size);
    if (body_size > cbs::max_body_size) throw Bad(msg::header_damaged);
    const std::uint32_t compressed_size = header.u32(cbs::hd_compressed_size);

    SaveFolder folder;
    folder.name = header.name(cbs::hd_name, cbs::name_len);
    header.need(cbs::hd_modified, cbs::timestamp_len);
    folder.saved = ps2_time_to_unix(header.data() + cbs::hd_modified);

    // A compressed size equal to the file's own size is read as "to the end of the file".
    const std::uint64_t after = header.size() - data_offset;
    std::uint64_t body_len = compressed_size;
    if (after < compressed_size) {
        if (compressed_size != header.size()) throw Bad(msg::file_cut_short);
        body_len = after;
    }
    Bytes stream = header.copy(data_offset, body_len);
    cbs_crypt(stream);
    // The stream's own Adler-32 and its length against the header's body size: a damaged body
    // is never walked as if it were whole.
    const Bytes body = inflate_zlib_checked(stream, body_size);

    // Every step takes at least one 64-byte entry, so the body bounds the walk.
    const ByteView entries(body, msg::data_cut_short);
    std::size_t q = 0;
    while (q < entries.size()) {
        entries.need(q, cbs::entry_len);
        if (!card_format::is_existing_file(entries.u16(q + cbs::entry::mode))) {
            throw Bad(msg::holds_folder);
        }
        const std::uint32_t length = entries.u32(q + cbs::entry::length);
        SaveFile saved_file;
        saved_file.name = entries.name(q + cbs::entry::name, cbs::name_len);
        saved_file.data = entries.copy(q + cbs::entry_len, length);
        folder.files.push_back(std::move(saved_file));
        q += cbs::entry_len + length;
    }
    return folder;
}

}  // namespace cardferry
