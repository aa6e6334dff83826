#include "write/backup_name.h"

#include <system_error>

#include "os/path_status.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

constexpr char suffix[] = ".bak";
constexpr std::size_t suffix_len = sizeof suffix - 1;
// More copies than any card gets; a number past it is no name the backups were given.
constexpr unsigned max_number = 1000000;
constexpr std::size_t max_digits = 7;

}  // namespace

fs::path backup_path(const fs::path& card, unsigned number) {
    return with_suffix(card, number == 1 ? suffix : suffix + std::to_string(number));
}

fs::path backup_path(const fs::path& card) {
    for (unsigned i = 1;; ++i) {
        fs::path candidate = backup_path(card, i);
        std::error_code ec;
        const fs::file_status s = fs::status(candidate, ec);
        if (ec || !fs::exists(s)) return candidate;
    }
}

unsigned backup_number(const std::string& tail) {
    if (tail.compare(0, suffix_len, suffix) != 0) return 0;
    // None for ".bak" itself (1), else a decimal number from 2 upward without a leading zero.
    const std::string digits = tail.substr(suffix_len);
    if (digits.empty()) return 1;
    if (digits.size() > max_digits || digits[0] == '0') return 0;
    unsigned n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    return n >= 2 && n <= max_number ? n : 0;
}

}  // namespace cardferry
