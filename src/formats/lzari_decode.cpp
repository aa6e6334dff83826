#include "formats/lzari.h"

#include <array>

#include "formats/lzari_model.h"
#include "formats/reader_messages.h"

namespace cardferry {

namespace msg = reader_messages;

namespace {

using namespace lzari;

// The decoder's register looks 17 bits ahead of what it has decoded, and not every encoder
// flushes that far: bits past the end read as 0, and only a stream that runs out by more than
// this many bytes counts as cut short.
constexpr std::size_t slack_bytes = 64;

// Reads the stream most significant bit first; past its end it gives 0 bits and keeps counting
// the bytes it pretends to read.
class BitReader {
  public:
    explicit BitReader(const ByteView& stream) : view_(stream) {}

    std::uint32_t bit() {
        if (mask_ == 0) {
            byte_ = view_.has(next_, 1) ? view_.u8(next_) : 0;
            ++next_;
            mask_ = 0x80;
        }
        const std::uint32_t b = (byte_ & mask_) != 0 ? 1 : 0;
        mask_ >>= 1;
        return b;
    }

    bool too_far_past_end() const { return next_ > view_.size() + slack_bytes; }

  private:
    ByteView view_;
    std::size_t next_ = 0;  // bytes taken so far
    std::uint32_t byte_ = 0;
    std::uint32_t mask_ = 0;
};

class Decoder {
  public:
    explicit Decoder(const ByteView& stream) : in_(stream) {
        for (int i = 0; i < value_bits; ++i)
            value_ = 2 * value_ + in_.bit();
    }

    bool too_far_past_end() const { return in_.too_far_past_end(); }

    int character() {
        const int sym = model_.find(scaled(model_.total()));
        interval_.narrow(model_.cum(sym - 1), model_.cum(sym), model_.total());
        renormalise();
        const int ch = model_.char_of(sym);
        model_.update(sym);
        return ch;
    }

    int position() {
        const int p = find_position(scaled(position_cum(0)));
        interval_.narrow(position_cum(p), position_cum(p + 1), position_cum(0));
        renormalise();
        return p;
    }

  private:
    // Where the value lies in the interval, on the scale of a table whose whole is `total`.
    // The value always stays inside [low, high), whatever bits it was made of, so the result
    // is below `total`.
    std::uint32_t scaled(std::uint32_t total) const {
        const std::uint64_t range = interval_.high - interval_.low;
        return static_cast<std::uint32_t>(
            ((std::uint64_t(value_ - interval_.low) + 1) * total - 1) / range);
    }

    // Each round doubles the interval, which never exceeds q4, so this ends within 17 rounds.
    void renormalise() {
        std::uint32_t& low = interval_.low;
        std::uint32_t& high = interval_.high;
        for (;;) {
            if (low >= q2) {
                value_ -= q2;
                low -= q2;
                high -= q2;
            } else if (low >= q1 && high <= q3) {
                value_ -= q1;
                low -= q1;
                high -= q1;
            } else if (high > q2) {
                break;
            }
            low += low;
            high += high;
            value_ = 2 * value_ + in_.bit();
        }
    }

    BitReader in_;
    CharModel model_;
    Interval interval_;
    std::uint32_t value_ = 0;
};

}  // namespace

Bytes lzari_decode(const Bytes& stream, std::size_t cap) {
    return lzari_decode(ByteView(stream, msg::compressed_ends_early), cap);
}

Bytes lzari_decode(const ByteView& stream, std::size_t cap) {
    Bytes out;
    if (cap == 0) return out;
    out.reserve(cap);
    std::array<std::uint8_t, ring_size> ring{};
    for (int i = 0; i < ring_start; ++i)
        ring[static_cast<std::size_t>(i)] = ring_fill;
    std::size_t r = ring_start;

    Decoder decoder(stream);
    // Every round adds at least one byte, so the cap bounds the rounds.
    while (out.size() < cap) {
        if (decoder.too_far_past_end()) throw Bad(msg::compressed_ends_early);
        const int c = decoder.character();
        if (c < first_match_char) {
            const auto byte = static_cast<std::uint8_t>(c);
            out.push_back(byte);
            ring[r] = byte;
            r = (r + 1) & ring_mask;
            continue;
        }
        const auto distance = static_cast<std::size_t>(decoder.position()) + 1;
        std::size_t from = (r - distance) & ring_mask;
        const int length = c - first_match_char + min_match;
        for (int k = 0; k < length && out.size() < cap; ++k) {
            const std::uint8_t byte = ring[from];
            out.push_back(byte);
            ring[r] = byte;
            r = (r + 1) & ring_mask;
            from = (from + 1) & ring_mask;
        }
    }
    return out;
}

}  // namespace cardferry
