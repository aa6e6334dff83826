#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace cardferry::test {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// test ends, so that no test leaves anything behind.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& utf8) const;

  private:
    std::filesystem::path path_;
};

void write_file(const std::filesystem::path& path, const Bytes& bytes);
void write_text(const std::filesystem::path& path, const std::string& text);
Bytes read_file(const std::filesystem::path& path);
Bytes text_bytes(const std::string& text);

// A save of the game as the port and the PS2 keep it: 70880 bytes, its first word 70880, the
// rest a pattern that depends on `seed` so that two saves differ.
Bytes game_save(std::uint32_t seed = 1);

// A folder the port's tests accept as its game folder (data\index.txt, data\SLUS_291.74 and
// the game's icon data\RVX6.ICO).
void make_game_folder(const std::filesystem::path& folder);

// A profile of the port with its save.dat, its last-write time set when `time` is not 0.
void make_profile_save(const std::filesystem::path& game, const std::string& name,
                       const Bytes& save, std::int64_t time = 0);

// A profile of a test game folder: its name, the bytes of its save.dat and the save's last-write
// time (0: the time it is written).
struct TestProfile {
    std::string name;
    Bytes save;
    std::int64_t time = 0;
};

// A test game folder (as above) with these profiles, each with its save.dat.
void make_game_folder(const std::filesystem::path& folder,
                      const std::vector<TestProfile>& profiles);

// The game's icon as the port ships it: the PS2 icon magic, then some bytes.
Bytes game_icon();

// The folder of the fixtures made by other tools, and whether it is there (a clone of the
// project alone has none).
std::filesystem::path fixture(const std::string& relative);
bool have_fixtures();

// A report as the program prints it: each line followed by a line feed.
std::string lines(const std::vector<std::string>& each);

// The file's last-write time set to Unix seconds, and that many nanoseconds into the second
// (Windows keeps them to a hundred).
void set_mtime(const std::filesystem::path& path, std::int64_t unix_seconds,
               std::int64_t nanoseconds = 0);

}  // namespace cardferry::test

#define SKIP_WITHOUT_FIXTURES()                                                     \
    do {                                                                            \
        if (!::cardferry::test::have_fixtures())                                    \
            GTEST_SKIP() << "the shared fixtures beside the project are not there"; \
    } while (0)
