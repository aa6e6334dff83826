#include "port/steam_search.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "base/bad.h"
#include "base/name_order.h"
#include "os/file_reading.h"
#include "os/known_paths.h"
#include "os/opened_folder.h"
#include "os/path_case.h"
#include "os/path_form.h"
#include "os/path_status.h"
#include "os/text.h"
#include "port/game_folder.h"
#include "port/registry_text.h"
#include "port/vdf_reader.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// Where Steam keeps itself under a home: its own install, the links it makes to it, the
// Flathub package's two places, and the snap's.
constexpr const char* steam_roots[] = {
    ".local/share/Steam",
    ".steam/steam",
    ".steam/root",
    ".var/app/com.valvesoftware.Steam/.local/share/Steam",
    ".var/app/com.valvesoftware.Steam/data/Steam",
    "snap/steam/common/.local/share/Steam",
};

fs::path relative_path(const std::string& slashed) {
    fs::path out;
    std::size_t start = 0;
    while (start <= slashed.size()) {
        std::size_t end = slashed.find_first_of("/\\", start);
        if (end == std::string::npos) end = slashed.size();
        if (end > start) out /= path_from_utf8(slashed.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The path below a drive's root that a Windows path names after its letter, with "." and ".."
// taken out as Windows takes them out before it looks ("\Games\..\RVX" is RVX; nothing goes
// above the root).
fs::path below_drive_root(const std::string& after_letter) {
    fs::path below;
    for (const fs::path& part : normal_form(relative_path(after_letter))) {
        if (part != ".." && part != ".") below /= part;
    }
    return below;
}

std::string_view text_of(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The names of the folders in a folder, in the program's name order (name_before); none when
// it cannot be listed whole (the search never fails: a folder that breaks off gives nothing).
// Only the names are kept, most of them short enough to need no memory of their own: a library
// holds hundreds of games, and the listing that follows the search should find the memory as it
// would without it (paths of them all, once freed, left the heap to be trimmed and grown again
// for every card listed after).
std::vector<std::string> folder_names_in_order(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_directory(type_ec)) names.push_back(utf8_from_path(it->path().filename()));
    }
    if (ec) return {};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return name_before(a, b); });
    return names;
}

void add_library(const fs::path& folder, KnownPaths& known, std::vector<fs::path>& libraries) {
    if (is_folder(folder) && known.add_if_new(folder)) libraries.push_back(folder);
}

}  // namespace

std::vector<fs::path> steam_libraries(const HostHome& host) {
    std::vector<fs::path> libraries;
    if (host.home.empty()) return libraries;
    KnownPaths roots;
    KnownPaths known;
    for (const char* name : steam_roots) {
        const fs::path root = host.home / relative_path(name);
        // .steam/steam and .steam/root are links to the root itself: its list is read once.
        if (!is_folder(root) || !roots.add_if_new(root)) continue;
        add_library(root, known, libraries);
        Bytes list;
        if (!read_whole_file_up_to(root / "steamapps" / "libraryfolders.vdf", max_vdf_size, list))
            continue;
        try {
            for (const std::string& named : vdf_library_paths(text_of(list))) {
                const std::optional<fs::path> folder = host.from_unix(named);
                if (folder) add_library(normal_form(*folder), known, libraries);
            }
        } catch (const Bad&) {
            // A damaged list names no library; the root itself and the other roots still count.
        }
    }
    return libraries;
}

fs::path game_in_steam_libraries(const std::vector<fs::path>& libraries) {
    for (const fs::path& library : libraries) {
        const fs::path common = library / "steamapps" / "common";
        // Hundreds of games' folders are tested here: from the folder held open, each test is
        // one look of the system at a short path.
        const os::OpenedFolder opened(common);
        for (const std::string& name : folder_names_in_order(common)) {
            const fs::path folder = path_from_utf8(name);
            if (is_game_folder_in(opened, folder)) return common / folder;
        }
    }
    return {};
}

std::vector<fs::path> wine_prefixes(const HostHome& host, const std::vector<fs::path>& libraries) {
    std::vector<fs::path> prefixes;
    KnownPaths known;
    for (const fs::path& library : libraries) {
        const fs::path compatdata = library / "steamapps" / "compatdata";
        for (const std::string& game : folder_names_in_order(compatdata))
            add_library(compatdata / path_from_utf8(game) / "pfx", known, prefixes);
    }
    if (host.wine_prefix) {
        add_library(*host.wine_prefix, known, prefixes);
    } else if (!host.home.empty()) {
        add_library(host.home / ".wine", known, prefixes);
    }
    return prefixes;
}

std::optional<fs::path> path_in_prefix(const HostHome& host, const fs::path& prefix,
                                       const std::string& windows_path) {
    if (windows_path.size() < 2 || windows_path[1] != ':') return std::nullopt;
    const char letter = static_cast<char>(windows_path[0] | 0x20);  // A to Z lower-cased
    if (letter < 'a' || letter > 'z') return std::nullopt;
    const fs::path below = below_drive_root(windows_path.substr(2));
    // Windows' names have no case, and the setup recorded the folder as it was typed
    // ("c:\games\roadvex nightrun 2" for C:\Games\Roadvex Nightrun 2): wine finds it so on the
    // Linux disk beneath, and so does this program.
    if (letter == 'c') return find_without_case(prefix / "drive_c", below);
    if (letter == 'z') {
        const std::optional<fs::path> root = host.from_unix("/");
        if (!root) return std::nullopt;
        return find_without_case(*root, below);
    }
    // Windows' paths cannot hold a name such as "d:" (it would be a drive of this program's
    // own): there the link of the other prefix's drive cannot be followed.
    const fs::path link = path_from_utf8(std::string(1, letter) + ":");
    if (link.has_root_name()) return std::nullopt;
    return find_without_case(prefix / "dosdevices" / link, below);
}

fs::path game_in_wine_prefixes(const HostHome& host, const std::vector<fs::path>& prefixes) {
    for (const fs::path& prefix : prefixes) {
        Bytes registry;
        if (!read_whole_file_up_to(prefix / "user.reg", max_registry_text_size, registry)) continue;
        std::optional<std::string> installed;
        try {
            installed =
                registry_text_string(text_of(registry), "Software\\RVXNR2Port", "InstallDir");
        } catch (const Bad&) {
            continue;  // not such a file: it says nothing of the port
        }
        if (!installed) continue;
        const std::optional<fs::path> folder = path_in_prefix(host, prefix, *installed);
        if (folder && is_game_folder(*folder)) return *folder;
    }
    return {};
}

fs::path find_game_on_host(const HostHome& host) {
    const std::vector<fs::path> libraries = steam_libraries(host);
    fs::path game = game_in_steam_libraries(libraries);
    if (game.empty()) game = game_in_wine_prefixes(host, wine_prefixes(host, libraries));
    return game;
}

}  // namespace cardferry
