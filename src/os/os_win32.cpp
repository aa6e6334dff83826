// windows.h first: the other system headers need its types.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <cwchar>
#include <string>

#include "os/faults.h"
#include "os/os.h"
#include "os/owned_win32.h"
#include "os/wide_text_win32.h"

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

// Closes a file now and says whether the system accepted the close (a write it held back can
// fail there).
bool close_checked(OwnedHandle& file) {
    const bool ok = file.close();
    return !injected_failure(Step::close) && ok;
}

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
    OwnedKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\RVXNR2Port", 0, KEY_QUERY_VALUE, key.put()) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // A zero-filled buffer of 2080 bytes of which 2078 are offered, so the text always ends in
    // a zero character however the value was stored.
    wchar_t buffer[1040] = {};
    DWORD type = 0;
    DWORD size = 2078;
    const LONG rc = RegQueryValueExW(key.get(), L"InstallDir", nullptr, &type,
                                     reinterpret_cast<BYTE*>(buffer), &size);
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

std::int64_t last_write_time_ns(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    const std::uint64_t ft = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                             data.ftLastWriteTime.dwLowDateTime;
    // 100-nanosecond units since 1601.
    return (static_cast<std::int64_t>(ft) - 116444736000000000LL) * 100;
}

std::optional<fs::path> pcsx2_folder() {
    CoText documents;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, documents.put());
    if (FAILED(hr) || documents.get() == nullptr) return std::nullopt;
    return fs::path(documents.get()) / L"PCSX2";
}

// Flathub is a Linux store: PCSX2 for Windows keeps everything in its Documents folder.
std::optional<fs::path> pcsx2_flathub_folder() {
    return std::nullopt;
}

bool write_new_file(const fs::path& file, const Bytes& data, std::int64_t saved) {
    if (injected_failure(Step::create)) return false;
    OwnedHandle h(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!opened(h)) return false;
    const bool written = write_all(h.get(), data);
    if (written && saved >= 1) {
        const FILETIME ft = filetime_from_unix(saved);
        SetFileTime(h.get(), nullptr, nullptr, &ft);  // the time is a courtesy
    }
    return close_checked(h) && written;
}

int unexplained_write_error() {
    return ERROR_WRITE_FAULT;
}

TemporaryWrite write_temporary(const fs::path& file, const Bytes& data, std::string& reason) {
    if (injected_failure(Step::create)) {
        reason = system_message(ERROR_WRITE_FAULT);
        return TemporaryWrite::failed;
    }
    // CREATE_NEW refuses any entry of the name (a file, a folder, a link) and opens nothing.
    OwnedHandle h(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!opened(h)) {
        const DWORD error = GetLastError();
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                           GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (taken) return TemporaryWrite::name_taken;
        reason = system_message(static_cast<int>(error));
        return TemporaryWrite::failed;
    }
    // The first step that fails gives the reason; one that fails without a word from the
    // system (a short write, a planned failure) leaves the last error at 0.
    SetLastError(0);
    bool ok = write_all(h.get(), data);
    DWORD error = ok ? 0 : GetLastError();
    if (ok) {
        SetLastError(0);
        ok = !injected_failure(Step::flush) && FlushFileBuffers(h.get()) != 0;
        if (!ok) error = GetLastError();
    }
    SetLastError(0);
    const bool closed = close_checked(h);
    if (!closed && ok) error = GetLastError();
    if (closed && ok) return TemporaryWrite::written;
    DeleteFileW(file.c_str());  // the file this call made, nobody else's
    reason = system_message(static_cast<int>(error != 0 ? error : ERROR_WRITE_FAULT));
    return TemporaryWrite::failed;
}

bool is_on_read_only_disk(const fs::path& path) {
    wchar_t volume[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(path.c_str(), volume, MAX_PATH + 1)) return false;
    DWORD flags = 0;
    if (!GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        return false;
    return (flags & FILE_READ_ONLY_VOLUME) != 0;
}

bool move_into_place(const fs::path& from, const fs::path& to, bool replace) {
    if (injected_failure(Step::move)) return false;
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExW(from.c_str(), to.c_str(), flags) != 0;
}

bool copy_to_new_file(const fs::path& from, const fs::path& to) {
    if (injected_failure(Step::copy)) return false;
    const bool was_there = GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (CopyFileW(from.c_str(), to.c_str(), TRUE)) return true;
    const DWORD error = GetLastError();
    // A copy that fails part way (a full disk) leaves its truncated file behind. The copy never
    // overwrites, so a file that was not there before it is the copy's own and goes; one that
    // was there (an older backup) is never touched.
    if (!was_there && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
        SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only card's copy too
        DeleteFileW(to.c_str());
    }
    return false;
}

namespace {
HWND question_owner = nullptr;
}  // namespace

QuestionOwner::QuestionOwner(void* window) {
    question_owner = static_cast<HWND>(window);
}

QuestionOwner::~QuestionOwner() {
    question_owner = nullptr;
}

bool recycle(const fs::path& absolute) {
    if (injected_failure(Step::recycle)) return false;
    std::wstring from = absolute.native();
    from.push_back(L'\0');  // the list of paths ends with a second NUL
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op = {};
    op.hwnd = question_owner;
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // Where the item cannot go to the Recycle Bin (a drive without one, such as a USB stick or
    // a RAM disk), FOF_ALLOWUNDO alone would delete it for good and report success. With
    // FOF_WANTNUKEWARNING the shell asks first instead; declined, or with nobody to ask, the
    // item stays and the operation is reported as aborted. A normal item still goes to the
    // Recycle Bin without a question.
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT |
                FOF_WANTNUKEWARNING;  // 0x4454
    return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

std::vector<std::string> running_program_names() {
    std::vector<std::string> names;
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!opened(snapshot)) return names;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry))
        names.push_back(utf8_from_wide(entry.szExeFile));
    return names;
}

bool write_file(const fs::path& file, const Bytes& data) {
    if (injected_failure(Step::create)) return false;
    OwnedHandle h(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!opened(h)) return false;
    const bool written = write_all(h.get(), data);
    return close_checked(h) && written;
}

void set_file_times(const fs::path& file, std::int64_t unix_time) {
    OwnedHandle h(CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened(h)) return;
    const FILETIME ft = filetime_from_unix(unix_time);
    SetFileTime(h.get(), &ft, nullptr, &ft);
}

fs::path final_path(const fs::path& path) {
    // Opening follows every link; the system then names the file it reached.
    OwnedHandle h(CreateFileW(path.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened(h)) return path;
    constexpr DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    std::wstring name(MAX_PATH, L'\0');
    DWORD n =
        GetFinalPathNameByHandleW(h.get(), name.data(), static_cast<DWORD>(name.size()), flags);
    if (n >= name.size()) {
        name.assign(n + 1, L'\0');
        n = GetFinalPathNameByHandleW(h.get(), name.data(), static_cast<DWORD>(name.size()), flags);
    }
    if (n == 0 || n >= name.size()) return path;
    name.resize(n);
    // The system answers in the long forms \\?\C:\... and \\?\UNC\server\share\...
    const std::wstring unc = L"\\\\?\\UNC\\";
    const std::wstring local = L"\\\\?\\";
    if (name.compare(0, unc.size(), unc) == 0) return fs::path(L"\\\\" + name.substr(unc.size()));
    if (name.compare(0, local.size(), local) == 0 && name.size() > local.size() + 1 &&
        name[local.size() + 1] == L':') {
        return fs::path(name.substr(local.size()));
    }
    return path;
}

NewFolder make_folder(const fs::path& folder, std::string& message) {
    if (CreateDirectoryW(folder.c_str(), nullptr)) return NewFolder::made;
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return NewFolder::there_already;
    }
    message = system_message(static_cast<int>(error));
    return NewFolder::failed;
}

std::string system_message(int code) {
    OwnedLocal<wchar_t> buffer;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(buffer.put()), 0, nullptr);
    std::wstring text =
        n > 0 && buffer.get() != nullptr ? std::wstring(buffer.get(), n) : std::wstring();
    // The system's sentence ends in a full stop and a line end; the program's sentence goes on.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L'.' ||
                             text.back() == L' ')) {
        text.pop_back();
    }
    if (text.empty()) return "system error " + std::to_string(code);
    return utf8_from_wide(text);
}

std::optional<CivilTime> local_civil_time(std::int64_t unix_time) {
    // The system's own time zone: the C runtime would take a TZ variable instead, which it
    // reads in its own way (TZ=America/New_York gives it UTC with United States summer time).
    const FILETIME ft = filetime_from_unix(unix_time);
    SYSTEMTIME utc;
    if (!FileTimeToSystemTime(&ft, &utc)) return std::nullopt;
    // The zone's rule of that year, as summer time has moved over the years; where the
    // system keeps no history, its present rule.
    DYNAMIC_TIME_ZONE_INFORMATION zone = {};
    TIME_ZONE_INFORMATION that_year = {};
    const TIME_ZONE_INFORMATION* rule = nullptr;
    if (GetDynamicTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID &&
        GetTimeZoneInformationForYear(utc.wYear, &zone, &that_year)) {
        rule = &that_year;
    }
    SYSTEMTIME local;
    if (!SystemTimeToTzSpecificLocalTime(rule, &utc, &local)) return std::nullopt;
    return CivilTime{local.wYear, local.wMonth,  local.wDay,
                     local.wHour, local.wMinute, local.wSecond};
}

namespace {

// What the system keeps of a file or folder: its volume, index, size and times.
std::optional<BY_HANDLE_FILE_INFORMATION> handle_information(const fs::path& path) {
    // No access asked for: what a card an emulator holds open is can still be read. Backup
    // semantics let a folder be opened as well as a file.
    const OwnedHandle handle(
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened(handle)) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(handle.get(), &info) == 0) return std::nullopt;
    return info;
}

FileIdentity identity_of(const BY_HANDLE_FILE_INFORMATION& info) {
    return FileIdentity{info.dwVolumeSerialNumber,
                        (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> file_identity(const fs::path& path) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = handle_information(path);
    if (!info) return std::nullopt;
    return identity_of(*info);
}

std::optional<FileStamp> file_stamp(const fs::path& path) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> found = handle_information(path);
    if (!found) return std::nullopt;
    const BY_HANDLE_FILE_INFORMATION& info = *found;
    const std::uint64_t written = (std::uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                  info.ftLastWriteTime.dwLowDateTime;
    return FileStamp{identity_of(info),
                     (std::uintmax_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
                     static_cast<std::int64_t>(written) * 100};
}

std::vector<fs::path> removable_drives() {
    // Without this, a card reader without a card makes the system ask for one ("There is no
    // disk in the drive"), and so does a card pulled out after the look, when its files are
    // read. As Microsoft advises for every program, the box stays off for the rest of the run:
    // the program reports a drive it cannot read in its own words.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS);
    std::vector<fs::path> drives;
    const DWORD letters = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if ((letters & (DWORD(1) << i)) == 0) continue;
        const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', L'\0'};
        if (GetDriveTypeW(root) != DRIVE_REMOVABLE) continue;
        // Ready: a volume is in the drive (an empty card reader has none). One that is there
        // but refuses this user is taken all the same: the look says it cannot be opened.
        if (!GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) &&
            GetLastError() != ERROR_ACCESS_DENIED)
            continue;
        drives.emplace_back(root);
    }
    return drives;
}

bool is_read_only(const fs::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

ReadAccess read_access(const fs::path& file, std::string& reason) {
    // The attributes are had without opening the file: a file another program holds without
    // sharing still shows as there. An error that names no file (a path or a name that cannot
    // be) means nothing is there; one about the file itself is its refusal.
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A name that cannot be resolved is there: wine says so of a link that leads back to
        // itself on the Linux disk beneath.
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION &&
            error != ERROR_LOCK_VIOLATION && error != ERROR_CANT_RESOLVE_FILENAME) {
            return ReadAccess::not_there;
        }
        reason = system_message(static_cast<int>(error));
        return ReadAccess::refused;
    }
    if (injected_failure(Step::open_to_read)) {
        reason = system_message(ERROR_SHARING_VIOLATION);
        return ReadAccess::refused;
    }
    // Shared as widely as the readers share it, and wider: only a holder that shares nothing
    // refuses it.
    const OwnedHandle h(CreateFileW(file.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!opened(h)) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return ReadAccess::not_there;
        }
        reason = system_message(static_cast<int>(error));
        return ReadAccess::refused;
    }
    return ReadAccess::opens;
}

bool is_broken_link(const fs::path& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    WIN32_FIND_DATAW found{};
    const HANDLE find = FindFirstFileW(path.c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        FindClose(find);
        // Windows lists the link itself, marked as a reparse point.
        return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    }
    // wine leaves a link that leads nowhere out of its folder's listing: looked for by its
    // name, the folder has "no more files", where for a name that is not there at all it
    // has "file not found".
    return GetLastError() == ERROR_NO_MORE_FILES;
}

}  // namespace cardferry::os
