#include "card/page_ecc.h"

#include <array>
#include <cstring>

#include "card/card_format.h"

namespace cardferry {
namespace {

// For each bit k of a byte's position in a word loaded from memory, the bytes (lanes) whose
// position has that bit set, as the machine lays bytes into a loaded word.
std::array<std::uint64_t, 3> position_masks() {
    std::array<std::uint64_t, 3> masks{};
    const std::uint16_t one = 1;
    std::uint8_t first = 0;
    std::memcpy(&first, &one, 1);
    for (std::uint32_t j = 0; j < 8; ++j) {
        const std::uint32_t position = first == 1 ? j : 7 - j;
        for (std::uint32_t k = 0; k < 3; ++k) {
            if ((position >> k) & 1u) masks[k] |= std::uint64_t{0xFF} << (8 * j);
        }
    }
    return masks;
}

struct EccTables {
    std::array<std::uint8_t, 256> parity{};
    std::array<std::uint8_t, 256> column_parity{};
    std::array<std::uint8_t, 256> ones{};     // set bits of each byte
    std::array<std::uint64_t, 3> position{};  // position_masks()

    EccTables() : position(position_masks()) {
        for (unsigned b = 0; b < 256; ++b) {
            unsigned n = 0;
            for (unsigned v = b; v != 0; v >>= 1)
                n += v & 1;
            parity[b] = static_cast<std::uint8_t>(n & 1);
            ones[b] = static_cast<std::uint8_t>(n);
        }
        for (unsigned b = 0; b < 256; ++b) {
            column_parity[b] = static_cast<std::uint8_t>(
                parity[b & 0x55] | parity[b & 0x33] << 1 | parity[b & 0x0F] << 2 |
                parity[b & 0xAA] << 4 | parity[b & 0xCC] << 5 | parity[b & 0xF0] << 6);
        }
    }
};

// Built once, on first use, and only read afterwards.
const EccTables& tables() {
    static const EccTables t;
    return t;
}

}  // namespace

std::size_t spare_area_len(std::uint32_t page_len) {
    return std::size_t{(page_len + card_format::ecc_chunk - 1) / card_format::ecc_chunk} *
           card_format::ecc_bytes_per_chunk;
}

namespace {

struct ChunkEcc {
    std::uint8_t column;
    std::uint8_t line0;
    std::uint8_t line1;
};

// The parities of eight words at once: bit k of the result is the parity of the set bits of
// v[place(k)]. Each step folds every word to half its width and
// packs two of them into one word, so that three steps leave the eight in the bytes of one word;
// the bytes' parities are then taken side by side and gathered into one byte by a multiply
// (each byte's bit 0 lands in its own bit of the top byte, with no carries between them).
constexpr std::uint64_t pack(std::uint64_t a, std::uint64_t b, unsigned half, std::uint64_t low) {
    return ((a ^ (a >> half)) & low) | ((b ^ (b << half)) & ~low);
}
unsigned eight_parities(const std::array<std::uint64_t, 8>& v) {
    const std::uint64_t h0 = pack(v[0], v[1], 32, 0x00000000FFFFFFFFULL);
    const std::uint64_t h1 = pack(v[2], v[3], 32, 0x00000000FFFFFFFFULL);
    const std::uint64_t h2 = pack(v[4], v[5], 32, 0x00000000FFFFFFFFULL);
    const std::uint64_t h3 = pack(v[6], v[7], 32, 0x00000000FFFFFFFFULL);
    const std::uint64_t q0 = pack(h0, h1, 16, 0x0000FFFF0000FFFFULL);
    const std::uint64_t q1 = pack(h2, h3, 16, 0x0000FFFF0000FFFFULL);
    std::uint64_t bytes = pack(q0, q1, 8, 0x00FF00FF00FF00FFULL);
    bytes ^= bytes >> 4;
    bytes ^= bytes >> 2;
    bytes ^= bytes >> 1;
    return static_cast<unsigned>(((bytes & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56);
}
// The bytes of the packed word hold, in order, the parities of v[0], v[4], v[2], v[6], v[1],
// v[5], v[3] and v[7]: the word whose parity is to be bit k goes in at v[place(k)].
constexpr std::size_t place(std::size_t k) {
    return (k & 1) << 2 | (k & 2) | (k & 4) >> 2;
}

std::uint64_t load_word(const std::uint8_t* at) {
    std::uint64_t v = 0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// The ECC bytes of one 128-byte chunk, as the card's definition gives them byte by byte (the
// column parity XORs colpar(b) over the bytes b; each line parity XORs the byte's index, or its
// complement, over the bytes of odd parity), computed from XORs of whole words. Every parity
// here is linear: colpar of the bytes XORed together is the XOR of their colpars, and bit k of
// the index sum is the parity of the odd bytes whose index has bit k set, which is the parity
// of all the bits of those bytes. A byte at index 8w + j has bits 0 to 2 of its index from its
// place j in word w and bits 3 to 6 from w: the words are XORed by the bits of their index,
// the bytes of their XOR picked by the bits of their place.
ChunkEcc chunk_ecc(const std::uint8_t* chunk, const EccTables& t) {
    // Each word loaded once, by name: the sums below are XORs of registers.
    const auto w = [chunk](std::size_t i) { return load_word(chunk + 8 * i); };
    const std::uint64_t w1 = w(1), w3 = w(3), w5 = w(5), w7 = w(7);
    const std::uint64_t w9 = w(9), w11 = w(11), w13 = w(13), w15 = w(15);
    const std::uint64_t p0 = w(0) ^ w1, p1 = w(2) ^ w3, p2 = w(4) ^ w5, p3 = w(6) ^ w7;
    const std::uint64_t p4 = w(8) ^ w9, p5 = w(10) ^ w11, p6 = w(12) ^ w13, p7 = w(14) ^ w15;
    const std::uint64_t q0 = p0 ^ p1, q1 = p2 ^ p3, q2 = p4 ^ p5, q3 = p6 ^ p7;
    const std::uint64_t all = q0 ^ q1 ^ q2 ^ q3;
    // Bits 0 to 6 of the index sum, then the parity of the whole chunk (its odd bytes' count).
    std::array<std::uint64_t, 8> v{};
    v[place(0)] = all & t.position[0];
    v[place(1)] = all & t.position[1];
    v[place(2)] = all & t.position[2];
    v[place(3)] = w1 ^ w3 ^ w5 ^ w7 ^ w9 ^ w11 ^ w13 ^ w15;
    v[place(4)] = p1 ^ p3 ^ p5 ^ p7;
    v[place(5)] = q1 ^ q3;
    v[place(6)] = q2 ^ q3;
    v[place(7)] = all;
    const unsigned parities = eight_parities(v);
    const unsigned index_sum = parities & 0x7F;
    std::uint64_t folded = all ^ (all >> 32);
    folded ^= folded >> 16;
    folded ^= folded >> 8;
    // The complements' sum: each odd byte adds the complement of its index.
    const unsigned complement_sum = (index_sum ^ (0u - (parities >> 7))) & 0x7F;
    return {static_cast<std::uint8_t>(0x77 ^ t.column_parity[folded & 0xFF]),
            static_cast<std::uint8_t>(0x7F ^ complement_sum),
            static_cast<std::uint8_t>(0x7F ^ index_sum)};
}

unsigned ones(std::uint8_t b) {
    return tables().ones[b];
}

}  // namespace

Bytes page_ecc(const std::uint8_t* page, std::uint32_t page_len) {
    Bytes spare(spare_area_len(page_len), 0);
    const EccTables& t = tables();
    const std::uint32_t chunks = page_len / card_format::ecc_chunk;
    for (std::uint32_t k = 0; k < chunks; ++k) {
        const ChunkEcc e = chunk_ecc(page + std::size_t{k} * card_format::ecc_chunk, t);
        const std::size_t at = std::size_t{3} * k;
        spare[at] = e.column;
        spare[at + 1] = e.line0;
        spare[at + 2] = e.line1;
    }
    return spare;
}

// The difference between the stored and the computed ECC bytes (the syndrome) tells a single
// flipped data bit exactly. Flipping bit j of byte i of a chunk flips the byte's parity, so
// both line parities change, by ~i (seven bits) and by i: the two differences are complements.
// It also flips, for each of the three bits of j, one of the two column parities that select
// that bit's value (bit k of the column byte for 0, bit k + 4 for 1): the column difference has
// exactly one bit of each pair. Any other syndrome of a single bit is a flip in the ECC bytes
// themselves, and the data is sound; anything else cannot be corrected.
namespace {

struct Flip {
    std::size_t at;
    std::uint8_t mask;
};
constexpr std::size_t max_chunks = card_format::max_page_len / card_format::ecc_chunk;
using Flips = std::array<Flip, max_chunks>;

// Judges every chunk of the page against its stored ECC bytes; the data bits to flip, where
// `flips` is given, are gathered there.
EccCheck judge_page(const std::uint8_t* page, std::uint32_t page_len, const std::uint8_t* spare,
                    Flips* flips, std::size_t& flip_count) {
    flip_count = 0;
    bool corrected = false;
    const EccTables& t = tables();
    const std::uint32_t chunks = page_len / card_format::ecc_chunk;
    for (std::uint32_t k = 0; k < chunks && k < max_chunks; ++k) {
        const std::size_t start = std::size_t{k} * card_format::ecc_chunk;
        const ChunkEcc e = chunk_ecc(page + start, t);
        const std::uint8_t* stored = spare + std::size_t{3} * k;
        const auto column = static_cast<std::uint8_t>(e.column ^ stored[0]);
        const auto line0 = static_cast<std::uint8_t>(e.line0 ^ stored[1]);
        const auto line1 = static_cast<std::uint8_t>(e.line1 ^ stored[2]);
        if ((column | line0 | line1) == 0) continue;
        const unsigned low = column & 0x07;
        const unsigned high = (column >> 4) & 0x07;
        // Byte positions have seven bits: a difference in bit 7 of a line parity, or in bit 3
        // or 7 of the column parity, is never one of the data's.
        if ((column & 0x88) == 0 && ((line0 | line1) & 0x80) == 0 && (low ^ high) == 0x07 &&
            (line0 ^ line1) == 0x7F) {
            if (flips != nullptr)
                (*flips)[flip_count++] = {start + line1, static_cast<std::uint8_t>(1u << high)};
        } else if (ones(column) + ones(line0) + ones(line1) != 1) {
            return EccCheck::uncorrectable;
        }
        corrected = true;
    }
    return corrected ? EccCheck::corrected : EccCheck::clean;
}

}  // namespace

EccCheck correct_page(std::uint8_t* page, std::uint32_t page_len, const std::uint8_t* spare) {
    // The bits to flip are set right only once every chunk is known to be correctable.
    Flips flips;  // NOLINT: filled as found
    std::size_t flip_count = 0;
    const EccCheck check = judge_page(page, page_len, spare, &flips, flip_count);
    if (check == EccCheck::uncorrectable) return check;
    for (std::size_t f = 0; f < flip_count; ++f)
        page[flips[f].at] ^= flips[f].mask;
    return check;
}

EccCheck check_page(const std::uint8_t* page, std::uint32_t page_len, const std::uint8_t* spare) {
    std::size_t flip_count = 0;
    return judge_page(page, page_len, spare, nullptr, flip_count);
}

}  // namespace cardferry
