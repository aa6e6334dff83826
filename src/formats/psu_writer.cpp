/*
 * Lays out a .psu file in memory: the three opening directory entries, then each file's entry and
 * data in the save's order. One timestamp, converted once from the save's time, goes into every
 * entry.
 */
#include "formats/psu.h"

#include "card/card_entry.h"
#include "card/card_format.h"
#include "card/ps2_time.h"
#include "formats/psu_format.h"

namespace cardferry {

namespace cf = card_format;
namespace pf = psu_format;

namespace {

// Every entry of a .psu is laid out as on a card, its cluster and directory entry unused.
void put_entry(Bytes& out, std::size_t at, std::uint16_t mode, std::uint32_t length,
               const Ps2Timestamp& t, const std::string& name) {
    encode_entry(out, at, {mode, length, t, 0, 0, t, name});
}

}  // namespace

Bytes write_psu(const OutSave& save) {
    const Ps2Timestamp t = ps2_time_from_unix(save.saved);
    Bytes out(pf::header_len, 0);
    // Three files give a length of 5; read_psu subtracts the 2 again to get its file count.
    put_entry(out, pf::folder_entry, cf::written_directory_mode,
              static_cast<std::uint32_t>(save.files.size() + pf::dot_entries), t, save.name);
    put_entry(out, pf::dot_entry, cf::written_directory_mode, 0, t, ".");
    put_entry(out, pf::dot_dot_entry, cf::written_directory_mode, 0, t, "..");
    for (const SaveFile& file : save.files) {
        const std::size_t at = out.size();
        // For a first file of 1500 bytes, the entry is at 1536, the data at 2048 and, with 2048
        // padded bytes, the next entry at 4096.
        const std::size_t padded = static_cast<std::size_t>(pf::padded_data_len(file.data.size()));
        out.resize(at + pf::entry_len + padded, 0);
        // The entry holds the unpadded length: the reader copies that many bytes and works out the
        // padding itself.
        put_entry(out, at, cf::written_file_mode, static_cast<std::uint32_t>(file.data.size()), t,
                  file.name);
        std::copy(file.data.begin(), file.data.end(),
                  out.begin() + static_cast<std::ptrdiff_t>(at + pf::entry_len));
    }
    return out;
}

}  // namespace cardferry
