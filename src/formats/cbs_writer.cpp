/*
 * Turns one save into the bytes of a .cbs file, working from the inside out: the files are laid
 * out as a body, the body is wrapped as a zlib stream and enciphered, and only then is the header
 * filled in, because it records both lengths. One timestamp, made from the save's time, serves
 * every time field.
 */
#include "formats/cbs.h"

#include <algorithm>

#include "card/card_format.h"
#include "card/ps2_time.h"
#include "formats/cbs_cipher.h"
#include "formats/cbs_format.h"
#include "formats/zlib.h"

namespace cardferry {

namespace cbs = cbs_format;

namespace {

void put_timestamp(Bytes& out, std::size_t offset, const Ps2Timestamp& t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        out.at(offset + i) = t[i];
}

Bytes body_of(const OutSave& save, const Ps2Timestamp& t) {
    std::size_t total = 0;
    for (const SaveFile& f : save.files)
        total += cbs::entry_len + f.data.size();
    Bytes body;
    body.reserve(total);
    for (const SaveFile& f : save.files) {
        const std::size_t at = body.size();
        // The new entry is zeroed, so bytes that no field covers stay zero. With a first file of
        // 100 bytes, its entry is at 0, its data at 64 and the next entry at 164, with no padding
        // between.
        body.resize(at + cbs::entry_len, 0);
        put_timestamp(body, at + cbs::entry::created, t);
        put_timestamp(body, at + cbs::entry::modified, t);
        put_u32(body, at + cbs::entry::length, static_cast<std::uint32_t>(f.data.size()));
        put_u16(body, at + cbs::entry::mode, card_format::written_file_mode);
        put_name(body, at + cbs::entry::name, f.name, cbs::name_len);
        append(body, f.data);
    }
    return body;
}

}  // namespace

Bytes write_cbs(const OutSave& save) {
    const Ps2Timestamp t = ps2_time_from_unix(save.saved);
    const Bytes body = body_of(save, t);
    Bytes stream = zlib_stored(body);
    // Enciphering comes after the zlib framing because the reader deciphers before it inflates.
    cbs_crypt(stream);

    Bytes file(cbs::header_len, 0);
    std::copy(cbs::magic, cbs::magic + cbs::magic_len, file.begin());  // with its zero byte
    put_u32(file, cbs::hd_constant, cbs::written_constant);
    put_u32(file, cbs::hd_data_offset, static_cast<std::uint32_t>(cbs::header_len));
    put_u32(file, cbs::hd_body_size, static_cast<std::uint32_t>(body.size()));
    put_u32(file, cbs::hd_compressed_size, static_cast<std::uint32_t>(stream.size()));
    put_name(file, cbs::hd_name, save.name, cbs::name_len);
    put_timestamp(file, cbs::hd_created, t);
    put_timestamp(file, cbs::hd_modified, t);
    put_u32(file, cbs::hd_mode, cbs::written_folder_mode);
    put_name(file, cbs::hd_title, cbs::written_title, cbs::title_len);
    append(file, stream);
    return file;
}

}  // namespace cardferry
