#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cardferry {

// A Linux home as this program reaches it: natively its own, and under wine the host's, whose
// Unix paths wine maps to paths of its drives.
struct HostHome {
    std::filesystem::path home;
    std::optional<std::filesystem::path> wine_prefix;  // WINEPREFIX; none: the home's .wine
    // A Unix path (as Steam's and wine's files hold them) as this program names it; none when
    // it cannot be reached.
    std::function<std::optional<std::filesystem::path>(const std::string&)> from_unix;
};

// Steam's libraries, each once however it is reached: every Steam root under the home that is
// there (.local/share/Steam, .steam/steam, .steam/root, Flathub's two, the snap's), each
// followed by the libraries its steamapps/libraryfolders.vdf names. A list that cannot be read
// or is damaged names none; the other roots still count.
std::vector<std::filesystem::path> steam_libraries(const HostHome& host);

// The game's folder in the libraries: in each, in order, the first folder of steamapps/common
// in name order (as every listing of the program: without case, numbers as numbers) that is
// the game's folder; else empty.
std::filesystem::path game_in_steam_libraries(const std::vector<std::filesystem::path>& libraries);

// The prefixes of Proton and wine, each once: every steamapps/compatdata/*/pfx of the
// libraries (in name order), then the home's .wine or the prefix WINEPREFIX names.
std::vector<std::filesystem::path> wine_prefixes(
    const HostHome& host, const std::vector<std::filesystem::path>& libraries);

// A Windows path of a program inside a prefix as this program names it: C: is the prefix's
// drive_c, Z: the Unix root, another letter where the prefix's dosdevices link of that letter
// leads (not where such a link cannot be named, as with the Windows program); none for a path
// that is none of these.
std::optional<std::filesystem::path> path_in_prefix(const HostHome& host,
                                                    const std::filesystem::path& prefix,
                                                    const std::string& windows_path);

// The game's folder that the port's setup recorded in the first prefix whose user.reg holds
// it (a plain string, naming the game's folder); a user.reg that is not a registry file of
// wine, or too large, is passed over. Else empty.
std::filesystem::path game_in_wine_prefixes(const HostHome& host,
                                            const std::vector<std::filesystem::path>& prefixes);

// Both, in that order: the game in Steam's libraries, then in the prefixes.
std::filesystem::path find_game_on_host(const HostHome& host);

}  // namespace cardferry
