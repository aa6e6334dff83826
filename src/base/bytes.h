#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/bad.h"

namespace cardferry {

using Bytes = std::vector<std::uint8_t>;

// Bytes held elsewhere (a whole file, a card image) that a reader looks at without copying.
// Made from a Bytes buffer or from memory the caller owns; the bytes must outlive it.
class ByteSpan {
  public:
    ByteSpan() = default;
    ByteSpan(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    ByteSpan(const Bytes& bytes) : data_(bytes.data()), size_(bytes.size()) {}  // NOLINT: a view

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// A read-only window on bytes that came from outside (a card image, a save file, a decoded
// body). Every read goes through here and is checked against the window's end; a read past it
// throws Bad with the phrase the owner chose, so that a reader that forgot a check still fails
// in the user's words instead of reading out of bounds.
class ByteView {
  public:
    ByteView(const std::uint8_t* data, std::size_t size, const char* cut_short)
        : data_(data), size_(size), cut_short_(cut_short) {}
    ByteView(ByteSpan bytes, const char* cut_short)
        : ByteView(bytes.data(), bytes.size(), cut_short) {}

    std::size_t size() const { return size_; }
    const std::uint8_t* data() const { return data_; }

    // True when [offset, offset + count) lies inside the window (no overflow).
    bool has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }
    void need(std::uint64_t offset, std::uint64_t count) const {
        if (!has(offset, count)) throw Bad(cut_short_);
    }

    std::uint8_t u8(std::size_t offset) const {
        need(offset, 1);
        return data_[offset];
    }
    std::uint16_t u16(std::size_t offset) const {
        need(offset, 2);
        return static_cast<std::uint16_t>(data_[offset] | (std::uint16_t(data_[offset + 1]) << 8));
    }
    std::uint32_t u32(std::size_t offset) const {
        need(offset, 4);
        return std::uint32_t(data_[offset]) | (std::uint32_t(data_[offset + 1]) << 8) |
               (std::uint32_t(data_[offset + 2]) << 16) | (std::uint32_t(data_[offset + 3]) << 24);
    }
    // A name field of `width` bytes: the bytes up to the first NUL, all of them without one.
    std::string name(std::size_t offset, std::size_t width = 32) const {
        need(offset, width);
        std::size_t n = 0;
        while (n < width && data_[offset + n] != 0)
            ++n;
        return std::string(reinterpret_cast<const char*>(data_ + offset), n);
    }
    bool starts_with(const char* text, std::size_t length) const;
    Bytes copy(std::uint64_t offset, std::uint64_t count) const {
        need(offset, count);
        return Bytes(data_ + offset, data_ + offset + count);
    }
    ByteView sub(std::uint64_t offset, std::uint64_t count) const {
        need(offset, count);
        return ByteView(data_ + offset, static_cast<std::size_t>(count), cut_short_);
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    const char* cut_short_;
};

inline bool ByteView::starts_with(const char* text, std::size_t length) const {
    if (!has(0, length)) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (data_[i] != static_cast<std::uint8_t>(text[i])) return false;
    }
    return true;
}

// Little-endian stores into buffers the program builds itself. The caller sizes the buffer;
// a store outside it is a fault of the program, not of any input.
inline void need_room(const Bytes& out, std::size_t offset, std::size_t count) {
    if (offset > out.size() || count > out.size() - offset) {
        throw std::out_of_range("a store beyond the end of its buffer");
    }
}
inline void put_u16(Bytes& out, std::size_t offset, std::uint16_t value) {
    need_room(out, offset, 2);
    out[offset] = static_cast<std::uint8_t>(value);
    out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline void put_u32(Bytes& out, std::size_t offset, std::uint32_t value) {
    need_room(out, offset, 4);
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
// A name written into a fixed field: cut to the field's width, zero-padded.
inline void put_name(Bytes& out, std::size_t offset, const std::string& name,
                     std::size_t width = 32) {
    need_room(out, offset, width);
    for (std::size_t i = 0; i < width; ++i) {
        out[offset + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0;
    }
}
inline void append_u32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace cardferry
