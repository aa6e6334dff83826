#include "port/game_folder.h"

#include "os/host.h"
#include "os/os.h"
#include "os/path_status.h"
#include "port/steam_search.h"

namespace cardferry {

namespace fs = std::filesystem;

fs::path program_folder() {
    return os::executable_path().parent_path();
}

namespace {

// The two files that mark the game's folder, in the order they are looked at.
const fs::path& index_marker() {
    static const fs::path marker = fs::path("data") / "index.txt";
    return marker;
}
const fs::path& boot_marker() {
    static const fs::path marker = fs::path("data") / "SLUS_291.74";
    return marker;
}

}  // namespace

bool is_game_folder(const fs::path& folder) {
    return is_regular(folder / index_marker()) && is_regular(folder / boot_marker());
}

bool is_game_folder_in(const os::OpenedFolder& parent, const fs::path& name) {
    return parent.is_regular(name / index_marker()) && parent.is_regular(name / boot_marker());
}

fs::path find_game_folder() {
    fs::path program = program_folder();
    if (!program.empty() && is_game_folder(program)) return program;  // the registry stays unread
    fs::path found = find_game_folder_from(program, os::registry_install_dir());
    if (!found.empty()) return found;
    // Then the port installed through Steam or inside a prefix of Proton or wine, on the Linux
    // host (which the Windows program sees only under wine).
    const std::optional<fs::path> home = os::host_home();
    if (!home) return {};
    return find_game_on_host(HostHome{*home, os::host_wine_prefix(), os::from_host_path});
}

fs::path find_game_folder_from(const fs::path& program, const std::optional<fs::path>& installed) {
    // An unknown program folder must not turn into the current directory.
    const bool known = !program.empty();
    if (known && is_game_folder(program)) return program;
    if (installed && is_game_folder(*installed)) return *installed;
    for (const char* sub : {"Roadvex Nightrun 2", "rvxnr2port"}) {
        if (known && is_game_folder(program / sub)) return program / sub;
    }
    return {};
}

}  // namespace cardferry
