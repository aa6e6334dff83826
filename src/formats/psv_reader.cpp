#include "formats/psv.h"

#include "card/card_format.h"
#include "card/ps2_time.h"
#include "formats/psv_format.h"
#include "formats/reader_messages.h"

namespace cardferry {

namespace msg = reader_messages;

namespace psv = psv_format;

namespace {

// The records keep a 32-bit mode; the PS2's mode bits are its low 16.
std::uint16_t mode_at(const ByteView& v, std::size_t offset) {
    return static_cast<std::uint16_t>(v.u32(offset));
}
}  // namespace

bool is_psv_file(ByteSpan file) {
    const ByteView v(file, msg::file_cut_short);
    return v.starts_with(psv::magic, psv::magic_len) && v.has(psv::hd_version, 4) &&
           v.u32(psv::hd_version) == psv::version;
}

SaveFolder read_psv(ByteSpan file) {
    const ByteView v(file, msg::file_cut_short);
    const std::uint32_t type = v.u32(psv::hd_type);
    // A PS3 exports PS1 saves in this container too: a save of another console, so of no
    // game this program knows.
    if (type == psv::ps1_save) return SaveFolder{};
    if (type != psv::ps2_save) throw Bad(msg::header_damaged);
    const std::uint32_t count = v.u32(psv::hd_file_count);
    // The whole table first: with a count past the records, the bytes after them (some file's
    // data) would be judged as records before the table was found to reach past the end.
    v.need(psv::file_records, std::uint64_t{count} * psv::file_record_len);

    const ByteView top = v.sub(psv::folder_record, psv::folder_record_len);
    if (!card_format::is_existing_directory(mode_at(top, psv::fo_mode)))
        throw Bad(msg::header_damaged);
    SaveFolder folder;
    folder.name = top.name(psv::fo_name, psv::name_len);
    folder.saved = ps2_time_to_unix(top.data() + psv::fo_modified);

    std::int64_t main_file_time = 0;
    for (std::uint64_t n = 0; n < count; ++n) {
        const ByteView record =
            v.sub(psv::file_records + n * psv::file_record_len, psv::file_record_len);
        // A record that is neither a file nor a folder is no part of any save.
        const std::uint16_t mode = mode_at(record, psv::fi_mode);
        if (card_format::is_existing_directory(mode)) throw Bad(msg::holds_folder);
        if (!card_format::is_existing_file(mode)) throw Bad(msg::file_damaged);
        folder.files.push_back({record.name(psv::fi_name, psv::name_len),
                                v.copy(record.u32(psv::fi_offset), record.u32(psv::fi_length))});
        // The main file is the last of the folder's name, as recognition takes it.
        if (folder.files.back().name == folder.name) {
            main_file_time = ps2_time_to_unix(record.data() + psv::fi_modified);
        }
    }
    // A folder without a valid time of its own has its save's, as on a card.
    if (folder.saved == 0) folder.saved = main_file_time;
    return folder;
}

}  // namespace cardferry
