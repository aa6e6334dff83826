/*
 * Builds complete SharkPort and PSV save files in memory from an OutSave. The forms without
 * StoredTimes fill one in through all_saved and call the other form, so each format is laid out in
 * one place. make_sps collects the headers and data first, because their total length stands in
 * front of them. make_psv sizes its record table first, then fills in each record and appends that
 * file's data behind the table. sps_file_at repeats the arithmetic of make_sps, so the two must
 * change together.
 */
#include "support/sharkport_and_psv_files.h"

#include <string>

#include "card/card_format.h"
#include "card/ps2_time.h"
#include "formats/psv_format.h"
#include "formats/sps_format.h"

namespace cardferry::test {

namespace {

namespace cf = card_format;

void put_time(Bytes& out, std::size_t offset, std::int64_t t) {
    const Ps2Timestamp stamp = ps2_time_from_unix(t);
    need_room(out, offset, stamp.size());
    for (std::size_t i = 0; i < stamp.size(); ++i)
        out[offset + i] = stamp[i];
}

// A modified time as StoredTimes gives it: 0 is the all-zero timestamp.
void put_modified(Bytes& out, std::size_t offset, std::int64_t t) {
    if (t != 0) {
        put_time(out, offset, t);
        return;
    }
    need_room(out, offset, 8);
    for (std::size_t i = 0; i < 8; ++i)
        out[offset + i] = 0;
}

// The times every header or record stores when none are asked for.
StoredTimes all_saved(const OutSave& save) {
    return {save.saved, std::vector<std::int64_t>(save.files.size(), save.saved)};
}

// An empty list gives each file save.saved, but the folder has no such fallback: a default
// StoredTimes has folder 0, which put_modified stores as zeros.
std::int64_t file_time(const OutSave& save, const StoredTimes& times, std::size_t index) {
    return index < times.files.size() ? times.files[index] : save.saved;
}

// The count leaves out any terminating zero, so an empty text is its count alone.
void append_text(Bytes& out, const std::string& text) {
    append_u32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

Bytes sps_header(std::uint16_t length, const std::string& name, std::uint32_t size,
                 std::uint16_t mode, std::int64_t created, std::int64_t modified) {
    namespace sps = sps_format;
    Bytes h(length);
    put_u16(h, sps::hd_length, length);
    put_name(h, sps::hd_name, name, sps::name_len);
    put_u32(h, sps::hd_size, size);
    // The high byte goes first: 0x8427 is stored as 84 27.
    h[sps::hd_mode] = static_cast<std::uint8_t>(mode >> 8);
    h[sps::hd_mode + 1] = static_cast<std::uint8_t>(mode);
    put_time(h, sps::hd_created, created);
    put_modified(h, sps::hd_modified, modified);
    return h;
}

}  // namespace

Bytes make_sps(const OutSave& save, std::uint16_t header_len) {
    return make_sps(save, all_saved(save), header_len);
}

Bytes make_sps(const OutSave& save, const StoredTimes& modified, std::uint16_t header_len) {
    namespace sps = sps_format;
    // For a folder the size field counts entries, not bytes.
    Bytes rest = sps_header(header_len, save.name,
                            static_cast<std::uint32_t>(save.files.size() + sps::dot_entries),
                            cf::written_directory_mode, save.saved, modified.folder);
    for (std::size_t i = 0; i < save.files.size(); ++i) {
        const SaveFile& f = save.files[i];
        append(rest, sps_header(header_len, f.name, static_cast<std::uint32_t>(f.data.size()),
                                cf::written_file_mode, save.saved, file_time(save, modified, i)));
        append(rest, f.data);
    }
    Bytes out(sps::magic, sps::magic + sps::magic_len);
    append_u32(out, 0);  // the save type
    append_text(out, sps_title);
    append_text(out, "");
    append_text(out, "");
    // This length takes in the folder's header but not the checksum behind it.
    append_u32(out, static_cast<std::uint32_t>(rest.size()));
    append(out, rest);
    append_u32(out, 0);  // the writer's checksum, which readers do not check
    return out;
}

std::size_t sps_file_at(const OutSave& save, std::size_t index, std::uint16_t header_len) {
    // `header_len` must be the one given to make_sps. With 250 the folder's header is at 55 and
    // file 0's at 305; if file 0 holds 100 bytes, file 1's is at 655. An index equal to the number
    // of files gives the place of the checksum.
    std::size_t at = sps_folder_at + header_len;
    for (std::size_t i = 0; i < index; ++i)
        at += header_len + save.files[i].data.size();
    return at;
}

Bytes make_psv(const OutSave& save, std::uint32_t type) {
    Bytes out = make_psv(save, all_saved(save));
    // Only the type field is replaced; the rest keeps the PS2 layout.
    put_u32(out, psv_format::hd_type, type);
    return out;
}

Bytes make_psv(const OutSave& save, const StoredTimes& modified) {
    namespace psv = psv_format;
    const std::size_t table_end = psv::file_records + save.files.size() * psv::file_record_len;
    // The buffer starts as zeros, so fields not written below stay 0.
    Bytes out(table_end);
    for (std::size_t i = 0; i < psv::magic_len; ++i)
        out[i] = static_cast<std::uint8_t>(psv::magic[i]);
    put_u32(out, psv::hd_version, psv::version);
    put_u32(out, 56, 0x2C);  // the size of the PS2 header that follows the type
    put_u32(out, psv::hd_type, psv::ps2_save);
    put_u32(out, psv::hd_file_count, static_cast<std::uint32_t>(save.files.size()));

    const std::size_t top = psv::folder_record;
    put_time(out, top + psv::fo_created, save.saved);
    put_modified(out, top + psv::fo_modified, modified.folder);
    // An entry count again, two more than the files: three files give 5.
    put_u32(out, top + psv::fo_size, static_cast<std::uint32_t>(save.files.size() + 2));
    put_u32(out, top + psv::fo_mode, cf::written_directory_mode);
    put_name(out, top + psv::fo_name, save.name, psv::name_len);

    for (std::size_t i = 0; i < save.files.size(); ++i) {
        const SaveFile& f = save.files[i];
        const std::size_t r = psv::file_records + i * psv::file_record_len;
        // Taken before the data is appended, this is where that data will start, counted from the
        // start of the whole file. The first file gets table_end, the second table_end plus the
        // first one's length.
        const auto offset = static_cast<std::uint32_t>(out.size());
        put_time(out, r + psv::fi_created, save.saved);
        put_modified(out, r + psv::fi_modified, file_time(save, modified, i));
        put_u32(out, r + psv::fi_length, static_cast<std::uint32_t>(f.data.size()));
        put_u32(out, r + psv::fi_mode, cf::written_file_mode);
        put_name(out, r + psv::fi_name, f.name, psv::name_len);
        put_u32(out, r + psv::fi_offset, offset);
        // The match is exact, case included; a save without this file leaves both fields 0.
        if (f.name == "icon.sys") {
            put_u32(out, 68, offset);  // where the PS3 finds icon.sys, and its size
            put_u32(out, 72, static_cast<std::uint32_t>(f.data.size()));
        }
        append(out, f.data);
    }
    return out;
}

}  // namespace cardferry::test
