#include "sources/file_extension.h"

#include "base/ascii_lower.h"
#include "os/text.h"

namespace cardferry {

std::string lowered_extension(const std::filesystem::path& path) {
    const std::string name = utf8_from_path(path.filename());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return ascii_lower(name.substr(dot));
}

bool is_backup_name(const std::filesystem::path& path) {
    // The suffix is appended to the card's whole name as it is, in lower case: ".bak" for the
    // first copy, then ".bak2", ".bak3" ... ".bak10" (never ".bak1" nor a leading zero).
    const std::string name = utf8_from_path(path.filename());
    const std::string mark = ".bak";
    const std::size_t at = name.rfind(mark);
    if (at == std::string::npos || at == 0) return false;
    const std::string number = name.substr(at + mark.size());
    if (number.empty()) return true;
    if (number[0] < '1' || number[0] > '9' || number == "1") return false;
    for (char c : number) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace cardferry
