#include "write/card_copies.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "base/ascii_lower.h"
#include "os/folder_listing.h"
#include "os/os.h"
#include "os/path_status.h"
#include "os/text.h"
#include "write/backup_name.h"
#include "write/card_transaction.h"

namespace cardferry {

namespace fs = std::filesystem;

std::vector<CardCopy> card_copies(const fs::path& named) {
    return card_copies(card_file(named));
}

std::vector<CardCopy> card_copies(const CardFile& file) {
    const fs::path& card = file.path;
    const fs::path folder = card.has_parent_path() ? card.parent_path() : fs::path(".");
    // Names are matched without regard to case, as the file systems the cards lie on on
    // Windows do; each copy is then looked at under the name the backups are given.
    const std::string prefix = ascii_lower(utf8_from_path(card.filename()));
    std::vector<CardCopy> copies;
    for (const fs::directory_entry& entry : list_folder(folder)) {
        const std::string name = ascii_lower(utf8_from_path(entry.path().filename()));
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const unsigned number = backup_number(name.substr(prefix.size()));
        if (number == 0) continue;
        CardCopy copy;
        copy.number = number;
        copy.path = backup_path(card, number);
        std::error_code ec;
        if (!fs::is_regular_file(copy.path, ec)) continue;
        copy.size = fs::file_size(copy.path, ec);
        if (ec) copy.size = 0;
        copy.time_ns = os::last_write_time_ns(copy.path);
        // The seconds shown are those of the same reading.
        copy.time = copy.time_ns / 1000000000 - (copy.time_ns % 1000000000 < 0 ? 1 : 0);
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(), [](const CardCopy& a, const CardCopy& b) {
        return a.time_ns != b.time_ns ? a.time_ns > b.time_ns : a.number > b.number;
    });
    // A system whose names differ only in case would list such twins once each.
    copies.erase(std::unique(copies.begin(), copies.end(),
                             [](const CardCopy& a, const CardCopy& b) {
                                 return a.number == b.number && a.time_ns == b.time_ns;
                             }),
                 copies.end());
    return copies;
}

}  // namespace cardferry
