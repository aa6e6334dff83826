// windows.h first: the other system headers need its types.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <cwchar>
#include <cwctype>
#include <string>

#include "os/faults.h"
#include "os/os.h"

namespace cardferry::os {

namespace fs = std::filesystem;

namespace {

// 100-nanosecond units between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t unix_epoch_filetime = 116444736000000000ULL;
constexpr std::uint64_t filetime_per_second = 10000000ULL;

FILETIME filetime_from_unix(std::int64_t t) {
    const std::uint64_t v =
        static_cast<std::uint64_t>(t) * filetime_per_second + unix_epoch_filetime;
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(v);
    ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
    return ft;
}

// Owns one handle from CreateFileW and closes it at most once.
class FileHandle {
  public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (valid()) CloseHandle(h_);
    }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }
    // Closes now and says whether the system accepted the close.
    bool close() {
        const bool ok = CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return !injected_failure(Step::close) && ok;
    }

  private:
    HANDLE h_;
};

bool write_all(HANDLE h, const Bytes& data) {
    if (injected_failure(Step::write)) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    return ok && written == data.size();
}

}  // namespace

fs::path executable_path() {
    wchar_t buffer[1040] = {};
    const DWORD n = GetModuleFileNameW(nullptr, buffer, 1040);
    if (n == 0 || n >= 1040) return {};
    return fs::path(std::wstring(buffer, n));
}

std::optional<fs::path> registry_install_dir() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\RVXNR2Port", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // A zero-filled buffer of 2080 bytes of which 2078 are offered, so the text always ends in
    // a zero character however the value was stored.
    wchar_t buffer[1040] = {};
    DWORD type = 0;
    DWORD size = 2078;
    const LONG rc = RegQueryValueExW(key, L"InstallDir", nullptr, &type,
                                     reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    return fs::path(std::wstring(buffer));
}

std::int64_t last_write_time(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    const std::uint64_t ft = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                             data.ftLastWriteTime.dwLowDateTime;
    return static_cast<std::int64_t>(ft / filetime_per_second) - 11644473600LL;
}

std::optional<fs::path> pcsx2_folder() {
    PWSTR documents = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents);
    std::optional<fs::path> result;
    if (SUCCEEDED(hr) && documents != nullptr) result = fs::path(documents) / L"PCSX2";
    CoTaskMemFree(documents);
    return result;
}

// Flathub is a Linux store: PCSX2 for Windows keeps everything in its Documents folder.
std::optional<fs::path> pcsx2_flathub_folder() {
    return std::nullopt;
}

bool write_new_file(const fs::path& file, const Bytes& data, std::int64_t saved) {
    if (injected_failure(Step::create)) return false;
    FileHandle h(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) return false;
    const bool written = write_all(h.get(), data);
    if (written && saved >= 1) {
        const FILETIME ft = filetime_from_unix(saved);
        SetFileTime(h.get(), nullptr, nullptr, &ft);  // the time is a courtesy
    }
    return h.close() && written;
}

bool write_temporary(const fs::path& file, const Bytes& data) {
    if (injected_failure(Step::create)) return false;
    FileHandle h(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) return false;
    bool ok = write_all(h.get(), data);
    ok = ok && !injected_failure(Step::flush) && FlushFileBuffers(h.get()) != 0;
    return h.close() && ok;
}

bool move_into_place(const fs::path& from, const fs::path& to, bool replace) {
    if (injected_failure(Step::move)) return false;
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExW(from.c_str(), to.c_str(), flags) != 0;
}

bool copy_to_new_file(const fs::path& from, const fs::path& to) {
    if (injected_failure(Step::copy)) return false;
    return CopyFileW(from.c_str(), to.c_str(), TRUE) != 0;
}

bool recycle(const fs::path& absolute) {
    if (injected_failure(Step::recycle)) return false;
    std::wstring from = absolute.native();
    from.push_back(L'\0');  // the list of paths ends with a second NUL
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;  // 0x0454
    return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

bool is_pcsx2_running() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry)) {
        std::wstring name = entry.szExeFile;
        for (wchar_t& c : name)
            c = static_cast<wchar_t>(std::towlower(c));
        found = name.find(L"pcsx2") != std::wstring::npos;
    }
    CloseHandle(snapshot);
    return found;
}

bool write_file(const fs::path& file, const Bytes& data) {
    if (injected_failure(Step::create)) return false;
    FileHandle h(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) return false;
    const bool written = write_all(h.get(), data);
    return h.close() && written;
}

void set_file_times(const fs::path& file, std::int64_t unix_time) {
    FileHandle h(CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid()) return;
    const FILETIME ft = filetime_from_unix(unix_time);
    SetFileTime(h.get(), &ft, nullptr, &ft);
}

}  // namespace cardferry::os
