/*
 * Builds a .max file in memory from one save. The save's files are packed into a single body,
 * which is then compressed with LZARI. The header comes after both, because it records the sizes
 * of body and stream, and its checksum is computed last of all.
 */
#include "formats/max.h"

#include <cstring>

#include "base/crc32.h"
#include "formats/lzari.h"
#include "formats/max_format.h"

namespace cardferry {

namespace mf = max_format;

namespace {

// The title other tools show for the save; this program writes the game's short name.
constexpr char title[] = "RVX:NR2";

Bytes max_body(const OutSave& save) {
    Bytes body;
    for (const SaveFile& file : save.files) {
        const std::size_t entry = body.size();
        append_u32(body, static_cast<std::uint32_t>(file.data.size()));
        body.resize(entry + mf::entry_header_len);
        put_name(body, entry + mf::entry::name, file.name);
        append(body, file.data);
        // The padding follows from the position in the whole body, not from this file's own
        // length. The last file is padded too, so the body size in the header counts those zeros.
        body.resize(static_cast<std::size_t>(mf::next_entry(body.size())), 0);
    }
    return body;
}

}  // namespace

Bytes write_max(const OutSave& save) {
    const Bytes body = max_body(save);
    const Bytes stream = lzari_encode(body);

    Bytes file(mf::header_len, 0);
    std::memcpy(file.data(), mf::magic, mf::magic_len);
    put_name(file, mf::folder_name, save.name);
    put_name(file, mf::title, title);
    put_u32(file, mf::compressed_size,
            static_cast<std::uint32_t>(stream.size() + mf::compressed_size_extra));
    put_u32(file, mf::file_count, static_cast<std::uint32_t>(save.files.size()));
    put_u32(file, mf::body_size, static_cast<std::uint32_t>(body.size()));
    // The header's CRC, taken while the checksum field is still zero, is carried on through the
    // stream. Every other header field must therefore be set before this.
    const std::uint32_t crc = crc32(stream.data(), stream.size(), crc32(file.data(), file.size()));
    put_u32(file, mf::checksum, crc);
    append(file, stream);
    return file;
}

}  // namespace cardferry
