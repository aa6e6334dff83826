#include "card/page_ecc.h"

#include <array>
#include <cstring>

#include "card/card_format.h"

namespace cardferry {
namespace {

struct EccTables {
    std::array<std::uint8_t, 256> parity{};
    std::array<std::uint8_t, 256> column_parity{};
    std::array<std::uint8_t, 256> ones{};  // set bits of each byte

    EccTables() {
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

// Bytes 8w to 8w + 7 of a chunk as one word, as the machine loads it (lane_masks tells which
// byte each lane holds).
std::uint64_t word_at(const std::uint8_t* chunk, std::uint32_t w) {
    std::uint64_t v = 0;
    std::memcpy(&v, chunk + std::size_t{8} * w, sizeof v);
    return v;
}

// For each bit k of a byte's position in its word, the lanes (bit 0 of each) whose byte has
// that bit set in its position, as the machine lays bytes into a loaded word.
struct LaneMasks {
    std::array<std::uint64_t, 3> by_position_bit{};
    LaneMasks() {
        const std::uint16_t one = 1;
        std::uint8_t first = 0;
        std::memcpy(&first, &one, 1);
        for (std::uint32_t j = 0; j < 8; ++j) {
            const std::uint32_t position = first == 1 ? j : 7 - j;
            for (std::uint32_t k = 0; k < 3; ++k) {
                if ((position >> k) & 1u) by_position_bit[k] |= std::uint64_t{1} << (8 * j);
            }
        }
    }
};

const LaneMasks& lane_masks() {
    static const LaneMasks m;
    return m;
}

constexpr std::uint64_t lane_low_bits = 0x0101010101010101ULL;

// Bit 0 of each lane: the parity of that lane's byte.
std::uint64_t lane_parities(std::uint64_t v) {
    v ^= v >> 4;
    v ^= v >> 2;
    v ^= v >> 1;
    return v & lane_low_bits;
}

// The parity of the number of lanes whose bit 0 is set (their sum lands in the top lane).
unsigned odd_lanes(std::uint64_t parities) {
    return static_cast<unsigned>(((parities * lane_low_bits) >> 56) & 1u);
}

// The ECC bytes of one 128-byte chunk, as the card's definition gives them byte by byte (the
// column parity XORs colpar(b) over the bytes b; each line parity XORs the byte's index, or its
// complement, over the bytes of odd parity), computed from XORs of whole words. Every parity
// here is linear: colpar of the bytes XORed together is the XOR of their colpars, and bit k of
// the index sum is the parity of the odd bytes whose index has bit k set, which is the parity
// of the XOR of those bytes. A byte at index 8w + j has bits 0 to 2 of its index from its lane
// j and bits 3 to 6 from its word w.
ChunkEcc chunk_ecc(const std::uint8_t* chunk) {
    const EccTables& t = tables();
    // Folded in halves: at each step m the words whose index has bit m set are XORed into
    // by_bit[m], and each pair becomes one word, until one word holds them all.
    std::array<std::uint64_t, card_format::ecc_chunk / 8> words{};
    for (std::uint32_t w = 0; w < words.size(); ++w)
        words[w] = word_at(chunk, w);
    std::array<std::uint64_t, 4> by_bit{};
    std::size_t width = words.size();
    for (std::uint64_t& bit : by_bit) {
        width /= 2;
        for (std::size_t k = 0; k < width; ++k) {
            bit ^= words[2 * k + 1];
            words[k] = words[2 * k] ^ words[2 * k + 1];
        }
    }
    const std::uint64_t all = words[0];              // every word XORed
    const std::uint64_t lanes = lane_parities(all);  // per lane, the parity of its odd bytes
    unsigned index_sum = 0;
    for (std::uint32_t m = 0; m < by_bit.size(); ++m)
        index_sum |= odd_lanes(lane_parities(by_bit[m])) << (3 + m);
    const LaneMasks& masks = lane_masks();
    for (std::uint32_t k = 0; k < masks.by_position_bit.size(); ++k)
        index_sum |= odd_lanes(lanes & masks.by_position_bit[k]) << k;
    std::uint64_t folded = all ^ (all >> 32);
    folded ^= folded >> 16;
    folded ^= folded >> 8;
    // The complements' sum: each odd byte adds the complement of its index.
    const unsigned complement_sum = (index_sum ^ (0u - odd_lanes(lanes))) & 0x7F;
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
    const std::uint32_t chunks = page_len / card_format::ecc_chunk;
    for (std::uint32_t k = 0; k < chunks; ++k) {
        const ChunkEcc e = chunk_ecc(page + std::size_t{k} * card_format::ecc_chunk);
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
using Flips = std::array<Flip, card_format::max_page_len / card_format::ecc_chunk>;

// Judges every chunk of the page against its stored ECC bytes; the data bits to flip, where
// `flips` is given, are gathered there.
EccCheck judge_page(const std::uint8_t* page, std::uint32_t page_len, const std::uint8_t* spare,
                    Flips* flips, std::size_t& flip_count) {
    flip_count = 0;
    bool corrected = false;
    const std::uint32_t chunks = page_len / card_format::ecc_chunk;
    for (std::uint32_t k = 0; k < chunks && k < Flips().size(); ++k) {
        const std::size_t start = std::size_t{k} * card_format::ecc_chunk;
        const ChunkEcc e = chunk_ecc(page + start);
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
