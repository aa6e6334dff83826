/*
 * Makes the folders, files and sample bytes that tests work on, and sets file times. Writing goes
 * through write_file, and a failure to write, open or set a time throws, so a test does not go on
 * with a half-made set-up. The game folder is built in layers: the data files first, then each
 * profile's save, with its time set last. Sample bytes come from fixed arithmetic, so they are the
 * same in every run; only the name of a TempFolder is random.
 */
#include "support/test_files.h"

#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>

#include "os/text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace cardferry::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device rd;
    // The standard lets random_device repeat its values from run to run, so the clock is mixed
    // into the seed.
    std::mt19937_64 rng(rd() ^ static_cast<std::uint64_t>(
                                   std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("cardferry-test-" + std::to_string(rng() % 1000000000));
        std::error_code ec;
        // True only if this call made the folder. A name already taken gives false and another is
        // tried, so the destructor never removes a folder that was there before. Other errors also
        // give false and end in the throw after 100 attempts.
        if (fs::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // A test may have taken rights away from the folder, which would stop its removal. Only the
    // top folder gets them back, not those inside. Errors go to `ec`, as a destructor must not
    // throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

fs::path TempFolder::operator/(const std::string& utf8) const {
    return path_ / path_from_utf8(utf8);
}

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed too, so this one check covers both. The parent folder
    // must already exist.
    if (!out) throw std::runtime_error("cannot write the test file " + path.string());
}

void write_text(const fs::path& path, const std::string& text) {
    // write_file opens in binary mode, so a line feed stays one byte on Windows as well.
    write_file(path, text_bytes(text));
}

Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the test file " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes text_bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes game_save(std::uint32_t seed) {
    Bytes save(70880);
    // The multiplier is odd, so different seeds give different starting values; the arithmetic
    // wraps at 32 bits.
    std::uint32_t x = seed * 2654435761u + 12345;
    for (auto& b : save) {
        x = x * 1103515245u + 12345;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    // Comes after the loop, which fills these four bytes with pattern as well.
    put_u32(save, 0, 70880);
    return save;
}

Bytes game_icon() {
    Bytes icon(2000);
    // The cast keeps the low byte: byte 36 is 252, byte 37 is 259 - 256 = 3.
    for (std::size_t i = 0; i < icon.size(); ++i)
        icon[i] = static_cast<std::uint8_t>(i * 7);
    put_u32(icon, 0, 0x00010000);
    return icon;
}

void make_game_folder(const fs::path& folder) {
    fs::create_directories(folder / "data");
    write_text(folder / "data" / "index.txt", "Roadvex: Nightrun 2\n");
    write_text(folder / "data" / "SLUS_291.74", "boot\n");
    write_file(folder / "data" / "RVX6.ICO", game_icon());
}

void make_profile_save(const fs::path& game, const std::string& name, const Bytes& save,
                       std::int64_t time) {
    const fs::path folder = game / "saves" / path_from_utf8(name);
    fs::create_directories(folder);
    write_file(folder / "save.dat", save);
    // Must follow the write, which would itself renew the time.
    if (time != 0) set_mtime(folder / "save.dat", time);
}

void make_game_folder(const fs::path& folder, const std::vector<TestProfile>& profiles) {
    make_game_folder(folder);
    // Two profiles of one name share a folder, and the later save replaces the earlier.
    for (const TestProfile& profile : profiles)
        make_profile_save(folder, profile.name, profile.save, profile.time);
}

fs::path fixture(const std::string& relative) {
    return fs::path(CARDFERRY_FIXTURES) / path_from_utf8(relative);
}

bool have_fixtures() {
    std::error_code ec;
    // With `ec` a failed look-up counts as no fixtures instead of throwing.
    return fs::is_directory(fs::path(CARDFERRY_FIXTURES), ec);
}

std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const std::string& line : each)
        text += line + "\n";
    return text;
}

void set_mtime(const fs::path& path, std::int64_t unix_seconds, std::int64_t nanoseconds) {
#ifdef _WIN32
    // The C library's time setter that std::filesystem uses on Windows keeps whole seconds.
    const HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot set the time of a test file");
    // FILETIME counts steps of 100 ns from 1601, and the constant is the distance to 1970. Second
    // 1 gives 116444736010000000. Seconds before 1970 work too, as the unsigned wrap cancels out
    // in the sum; nanoseconds below a hundred are dropped.
    const std::uint64_t ticks = static_cast<std::uint64_t>(unix_seconds) * 10000000 +
                                static_cast<std::uint64_t>(nanoseconds / 100) +
                                116444736000000000ULL;
    FILETIME t;
    t.dwLowDateTime = static_cast<DWORD>(ticks);
    t.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    const BOOL set = SetFileTime(h, nullptr, nullptr, &t);
    // Closed before the result is checked, so the throw does not leak the handle.
    CloseHandle(h);
    if (!set) throw std::runtime_error("cannot set the time of a test file");
#else
    // The file clock's epoch differs from the system clock's by a whole number of seconds on
    // every system; measure it and round away the moment between the two readings.
    using namespace std::chrono;
    using file_duration = fs::file_time_type::duration;
    const auto now_file = fs::file_time_type::clock::now().time_since_epoch();
    const auto now_sys = duration_cast<file_duration>(system_clock::now().time_since_epoch());
    // Rounds to the nearest second, so the gap is right while the two readings lie less than half
    // a second apart; keep them next to each other.
    const auto epoch_gap = round<seconds>(now_file - now_sys);
    fs::last_write_time(
        path, fs::file_time_type(duration_cast<file_duration>(
                  seconds(unix_seconds) + epoch_gap + std::chrono::nanoseconds(nanoseconds))));
#endif
}

}  // namespace cardferry::test
