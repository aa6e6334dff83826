#include "os/file_reading.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "os/faults.h"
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
    os::note_read(path);
    in.open(path, std::ios::binary);
    if (!in) return std::nullopt;
    return size;
}

// Reads `size` bytes in pieces of 128 KiB, the size cat reads in. Cards on a stick are read
// from the disk, not from the page cache: one read of a whole 8 MiB card there took 2.4 times
// what cat's reads of the same file take (docs/performance.md), the pieces as long as cat.
bool read_in_pieces(std::ifstream& in, std::uint8_t* data, std::uintmax_t size) {
    constexpr std::uintmax_t piece = std::uintmax_t{128} << 10;
    for (std::uintmax_t done = 0; done < size;) {
        const std::uintmax_t n = std::min(piece, size - done);
        in.read(reinterpret_cast<char*>(data + done), static_cast<std::streamsize>(n));
        if (static_cast<std::uintmax_t>(in.gcount()) != n) return false;
        done += n;
    }
    return true;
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
    return read_in_pieces(in, bytes.data(), size);
}

namespace {

// The buffer starts on a boundary of the system's large pages and is taken in whole large
// pages: where the system gives large pages (Linux's transparent huge pages, asked for), an
// 8 MiB card is read into four pages instead of 2048, each of which would cost a fault and the
// clearing of its memory when it is first written.
constexpr std::size_t large_page = std::size_t{2} << 20;
constexpr std::align_val_t buffer_alignment{large_page};

std::uint8_t* new_buffer(std::size_t capacity) {
    void* p = ::operator new(capacity, buffer_alignment);
#ifdef __linux__
    ::madvise(p, capacity, MADV_HUGEPAGE);  // a hint: without it, or refused, plain pages
#endif
    return static_cast<std::uint8_t*>(p);
}

}  // namespace

void FileBuffer::Release::operator()(std::uint8_t* p) const {
    ::operator delete(p, buffer_alignment);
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
        const std::size_t capacity =
            (static_cast<std::size_t>(size) + large_page - 1) / large_page * large_page;
        data_.reset(new_buffer(capacity));
        capacity_ = capacity;
    }
    if (!read_in_pieces(in, data_.get(), size)) return false;
    size_ = static_cast<std::size_t>(size);
    return true;
}

ReadFailure read_failure(const fs::path& path) {
    ReadFailure failure;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
        failure.kind = ReadFailure::Kind::not_a_file;
        return failure;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > max_file_size) {
        failure.kind = ReadFailure::Kind::too_large;
        failure.size = size;
        return failure;
    }
    switch (os::read_access(path, failure.reason)) {
        case os::ReadAccess::not_there:
            failure.kind = os::is_broken_link(path) ? ReadFailure::Kind::broken_link
                                                    : ReadFailure::Kind::not_there;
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
    std::error_code ec;
    if (!fs::is_regular_file(fs::status(path, ec))) return false;
    os::note_read(path);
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
