#pragma once

#include <array>
#include <cstdint>

// The model of LZARI, the LZ77 coder with adaptive arithmetic coding published by Haruhiko
// Okumura in 1989, with its usual parameters. The .max decoder and the .max encoder share it,
// so that what one writes the other (and every other reader of the format) reads back.
namespace cardferry::lzari {

constexpr int ring_size = 4096;  // N: the window that matches refer back into
constexpr int max_match = 60;    // F: the longest match, and the look-ahead of the encoder
constexpr int threshold = 2;     // matches of this length or shorter are sent as literals
constexpr int min_match = threshold + 1;
constexpr int ring_mask = ring_size - 1;
constexpr int ring_start = ring_size - max_match;  // where the first byte is written
constexpr std::uint8_t ring_fill = 0x20;           // the ring starts filled with spaces

// Characters 0 to 255 are literal bytes; 256 + k is a match of min_match + k bytes.
constexpr int char_count = 256 - threshold + max_match;  // 314 symbols, numbered 1 to 314
constexpr int first_match_char = 256;

// The arithmetic coder's 17-bit registers: quarters of the whole interval.
constexpr std::uint32_t q1 = 0x8000;
constexpr std::uint32_t q2 = 2 * q1;
constexpr std::uint32_t q3 = 3 * q1;
constexpr std::uint32_t q4 = 4 * q1;
constexpr int value_bits = 17;             // bits the decoder's value register starts with
constexpr std::uint32_t max_cum = q1 - 1;  // counts are halved when their total reaches this

// The adaptive character model. Symbols are kept sorted by falling frequency, so that the most
// frequent ones sit at the low end of the cumulative table; cum(s) is the total frequency of the
// symbols above s, cum(0) the total of all.
class CharModel {
  public:
    CharModel();

    int symbol_of(int ch) const { return char_to_sym_[static_cast<std::size_t>(ch)]; }
    int char_of(int sym) const { return sym_to_char_[static_cast<std::size_t>(sym)]; }
    std::uint32_t cum(int sym) const { return cum_[static_cast<std::size_t>(sym)]; }
    std::uint32_t total() const { return cum_[0]; }

    // The smallest symbol s from 1 to 314 with cum(s) <= x; 314 when there is none.
    int find(std::uint32_t x) const;

    // Counts the symbol just coded, halving every count first when the total is at its limit.
    void update(int sym);

  private:
    std::array<int, char_count> char_to_sym_{};
    std::array<int, char_count + 1> sym_to_char_{};
    std::array<std::uint32_t, char_count + 1> freq_{};  // freq_[0] = 0 stops the search below
    std::array<std::uint32_t, char_count + 1> cum_{};
};

// The fixed position model: an empirical distribution that favours near matches.
// position_cum(4096) = 0 and position_cum(i - 1) = position_cum(i) + 10000 / (i + 200).
std::uint32_t position_cum(int i);

// The smallest i from 1 to 4096 with position_cum(i) <= x, minus one: the coded distance minus
// one (4095 when there is none).
int find_position(std::uint32_t x);

// The interval [low, high) of the arithmetic coder, which encoder and decoder narrow alike.
struct Interval {
    std::uint32_t low = 0;
    std::uint32_t high = q4;

    // Narrows to the part [below, above) of a table whose whole is `total`; both ends are taken
    // from the interval as it was.
    void narrow(std::uint32_t above, std::uint32_t below, std::uint32_t total) {
        const std::uint64_t range = high - low;
        high = low + static_cast<std::uint32_t>(range * above / total);
        low = low + static_cast<std::uint32_t>(range * below / total);
    }
};

}  // namespace cardferry::lzari
