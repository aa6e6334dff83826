#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "base/bytes.h"

namespace cardferry {

// Files larger than this are never read: no card or save file comes near it.
constexpr std::uintmax_t max_file_size = 0x10000000;  // 256 MiB

// Reads the whole file into `bytes`. False when it cannot be read whole: missing, unreadable,
// larger than max_file_size, shrinking while it is read, or no file at all but a pipe or a
// device (which could make the read wait for ever).
bool read_whole_file(const std::filesystem::path& path, Bytes& bytes);

// The same for a file of at most `limit` bytes (a settings file of another program, say, of
// which a damaged or strange copy must not be taken into memory whatever its size).
bool read_whole_file_up_to(const std::filesystem::path& path, std::uintmax_t limit, Bytes& bytes);

// A whole file read into memory that is kept from one file to the next, so that a scan of many
// card images reads each into memory already in place instead of into fresh memory the system
// must first clear; it is taken in large pages where the system has them (see file_reading.cpp).
// The bytes are valid until the next read.
class FileBuffer {
  public:
    // The same rules as read_whole_file: false for a file that cannot be read whole.
    bool read(const std::filesystem::path& path);
    ByteSpan bytes() const { return ByteSpan(data_.get(), size_); }

  private:
    struct Release {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], Release> data_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// Why a file could not be read whole, asked after a read failed: nothing is there; the system
// refused it (`reason` has the system's own words); it is larger than any file the program
// reads (`size`); it is no file but a pipe or a device, which is never opened to be read; it is
// a link that leads to nothing; or it reads now, so it changed while it was read.
struct ReadFailure {
    enum class Kind { not_there, refused, too_large, not_a_file, broken_link, changed };
    Kind kind = Kind::not_there;
    std::string reason;
    std::uintmax_t size = 0;
};
ReadFailure read_failure(const std::filesystem::path& path);

// Reads the first `count` bytes of a file; false when it is no file (a pipe, a device), cannot
// be opened or is shorter.
bool read_file_start(const std::filesystem::path& path, std::size_t count, Bytes& bytes);

// The file's last-write time in Unix seconds; 0 when it cannot be had.
std::int64_t file_time(const std::filesystem::path& path);

}  // namespace cardferry
