#include "formats/max.h"

#include <cstring>

#include "base/crc32.h"
#include "formats/lzari.h"
#include "formats/max_format.h"
#include "formats/reader_messages.h"

namespace cardferry {

namespace msg = reader_messages;

namespace mf = max_format;

namespace {

// The CRC-32 the header carries: of the header with that field as zero, then of the stream, as
// the writer computes it.
std::uint32_t file_crc(const ByteView& file, std::size_t stream_len) {
    std::uint8_t header[mf::header_len];
    std::memcpy(header, file.data(), mf::header_len);
    std::memset(header + mf::checksum, 0, 4);
    return crc32(file.data() + mf::header_len, stream_len, crc32(header, mf::header_len));
}
}  // namespace

bool is_max_file(ByteSpan file) {
    return ByteView(file, msg::file_cut_short).starts_with(mf::magic, mf::magic_len);
}

SaveFolder read_max(ByteSpan file) {
    const ByteView view(file, msg::file_cut_short);
    if (view.size() < mf::header_len) throw Bad(msg::file_cut_short);

    SaveFolder folder;
    folder.name = view.name(mf::folder_name);
    const std::uint32_t count = view.u32(mf::file_count);
    const std::uint32_t body_size = view.u32(mf::body_size);
    const std::uint32_t compressed = view.u32(mf::compressed_size);
    if (count > mf::max_file_count || body_size > mf::max_body_size) {
        throw Bad(msg::header_damaged);
    }

    // A compressed size equal to the body size does not measure the stream: such a file is read
    // to its end. Otherwise the field counts the stream and the 4 bytes of the body size.
    const std::size_t after_header = view.size() - mf::header_len;
    std::size_t stream_len = after_header;
    if (compressed != body_size) {
        if (compressed < mf::compressed_size_extra ||
            after_header < compressed - mf::compressed_size_extra) {
            throw Bad(msg::file_cut_short);
        }
        stream_len = compressed - mf::compressed_size_extra;
    }
    const ByteView stream = view.sub(mf::header_len, stream_len);
    // LZARI has no check of its own: a damaged stream decodes to wrong bytes without a word.
    if (file_crc(view, stream_len) != view.u32(mf::checksum)) throw Bad(msg::checksum_differs);
    const Bytes body = lzari_decode(stream, body_size);

    const ByteView entries(body, msg::data_cut_short);
    std::uint64_t q = 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        entries.need(q, mf::entry_header_len);
        const std::uint32_t length = entries.u32(static_cast<std::size_t>(q + mf::entry::length));
        SaveFile file_entry;
        file_entry.name = entries.name(static_cast<std::size_t>(q + mf::entry::name));
        file_entry.data = entries.copy(q + mf::entry_header_len, length);
        folder.files.push_back(std::move(file_entry));
        q = mf::next_entry(q + mf::entry_header_len + length);
    }
    return folder;
}

}  // namespace cardferry
