// windows.h first: the other system headers need its types.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "os/host.h"
#include "os/mount_table.h"
#include "os/wide_text_win32.h"

namespace cardferry::os {

namespace fs = std::filesystem;

namespace {

// wine's own call: the path of its drives that leads to a Unix path (given in the host's
// encoding), in memory of the process heap; null when no drive leads there.
using DosFileNameFn = WCHAR*(CDECL*)(LPCSTR);

template <class Function>
Function function_from(FARPROC address) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

// wine_get_dos_file_name when wine runs the program; null on Windows.
DosFileNameFn dos_file_name_call() {
    static const DosFileNameFn call = []() -> DosFileNameFn {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
        if (ntdll == nullptr || kernel32 == nullptr) return nullptr;
        if (GetProcAddress(ntdll, "wine_get_version") == nullptr) return nullptr;
        return function_from<DosFileNameFn>(GetProcAddress(kernel32, "wine_get_dos_file_name"));
    }();
    return call;
}

std::optional<std::wstring> variable(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    if (length == 0 || length >= size) return std::nullopt;
    value.resize(length);
    return value;
}

}  // namespace

bool under_wine() {
    return dos_file_name_call() != nullptr;
}

std::optional<fs::path> host_home() {
    if (!under_wine()) return std::nullopt;
    // An NT path: "\??\" before the path of wine's drives.
    std::optional<std::wstring> home = variable(L"WINEHOMEDIR");
    const std::wstring nt_prefix = L"\\??\\";
    if (!home || home->compare(0, nt_prefix.size(), nt_prefix) != 0) return std::nullopt;
    home->erase(0, nt_prefix.size());
    if (home->empty()) return std::nullopt;
    return fs::path(*home);
}

std::optional<fs::path> host_wine_prefix() {
    if (!under_wine()) return std::nullopt;
    const std::optional<std::wstring> prefix = variable(L"WINEPREFIX");
    if (!prefix) return std::nullopt;
    return from_host_path(utf8_from_wide(*prefix));
}

std::optional<fs::path> from_host_path(const std::string& unix_path) {
    const DosFileNameFn call = dos_file_name_call();
    if (call == nullptr || unix_path.empty() || unix_path[0] != '/') return std::nullopt;
    WCHAR* dos = call(unix_path.c_str());
    if (dos == nullptr) return std::nullopt;
    fs::path path{std::wstring(dos)};
    HeapFree(GetProcessHeap(), 0, dos);
    return path;
}

std::vector<fs::path> host_pcsx2_folders() {
    const std::optional<fs::path> home = host_home();
    if (!home) return {};
    // The XDG variables do not reach a Windows program: PCSX2's default place under the home.
    return {*home / L".config" / L"PCSX2",
            *home / L".var" / L"app" / L"net.pcsx2.PCSX2" / L"config" / L"PCSX2"};
}

std::vector<fs::path> host_removable_drives_in(const std::string& table, const std::string& user) {
    std::vector<fs::path> drives;
    for (const std::string& point : removable_mount_points(table, user)) {
        if (std::optional<fs::path> drive = from_host_path(point)) drives.push_back(*drive);
    }
    return drives;
}

std::vector<fs::path> host_removable_drives() {
    const std::optional<fs::path> mounts = from_host_path("/proc/self/mounts");
    const std::optional<fs::path> home = host_home();
    if (!mounts || !home) return {};
    // The file's size says 0, as every file of /proc does: it is read to its end.
    std::ifstream in(*mounts, std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The host's user, whose name wine hands on in USER; the home's name where it does not.
    std::optional<std::wstring> user = variable(L"USER");
    if (!user || user->empty()) user = home->filename().wstring();
    return host_removable_drives_in(table, utf8_from_wide(*user));
}

}  // namespace cardferry::os
