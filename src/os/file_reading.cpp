#include "os/file_reading.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#include "os/os.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// Opens a file to be read whole: its size when it is one the program reads (at most `limit`)
// and it opens, none otherwise.
std::optional<std::uintmax_t> open_whole(const fs::path& path, std::ifstream& in,
                                         std::uintmax_t limit = max_file_size) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > limit) return std::nullopt;
    in.open(path, std::ios::binary);
    if (!in) return std::nullopt;
    return size;
}

}  // namespace

bool read_whole_file(const fs::path& path, Bytes& bytes) {
    return read_whole_file_up_to(path, max_file_size, bytes);
}

bool read_whole_file_up_to(const fs::path& path, std::uintmax_t limit, Bytes& bytes) {
    std::ifstream in;
    const std::optional<std::uintmax_t> found =
        open_whole(path, in, std::min(limit, max_file_size));
    if (!found) return false;
    const std::uintmax_t size = *found;
    bytes.assign(static_cast<std::size_t>(size), 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return static_cast<std::uintmax_t>(in.gcount()) == size;
}

namespace {
constexpr std::align_val_t cache_line{64};
}

void FileBuffer::Release::operator()(std::uint8_t* p) const {
    ::operator delete(p, cache_line);
}

bool FileBuffer::read(const fs::path& path) {
    size_ = 0;
    std::ifstream in;
    const std::optional<std::uintmax_t> found = open_whole(path, in);
    if (!found) return false;
    const std::uintmax_t size = *found;
    if (size > capacity_) {
        data_.reset();  // the old buffer goes before the new one is taken
        capacity_ = 0;
        data_.reset(
            static_cast<std::uint8_t*>(::operator new(static_cast<std::size_t>(size), cache_line)));
        capacity_ = static_cast<std::size_t>(size);
    }
    in.read(reinterpret_cast<char*>(data_.get()), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return false;
    size_ = static_cast<std::size_t>(size);
    return true;
}

ReadFailure read_failure(const fs::path& path) {
    ReadFailure failure;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > max_file_size) {
        failure.kind = ReadFailure::Kind::too_large;
        failure.size = size;
        return failure;
    }
    switch (os::read_access(path, failure.reason)) {
        case os::ReadAccess::not_there:
            failure.kind = ReadFailure::Kind::not_there;
            break;
        case os::ReadAccess::refused:
            failure.kind = ReadFailure::Kind::refused;
            break;
        case os::ReadAccess::opens:
            failure.kind = ReadFailure::Kind::changed;
            break;
    }
    return failure;
}

bool read_file_start(const fs::path& path, std::size_t count, Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(count, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

std::int64_t file_time(const fs::path& path) {
    return os::last_write_time(path);
}

}  // namespace cardferry
