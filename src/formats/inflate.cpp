#include "formats/zlib.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "formats/reader_messages.h"

namespace cardferry {

namespace msg = reader_messages;

// A straightforward deflate decoder after RFC 1951: codes are decoded one bit at a time
// against canonical Huffman tables held as counts per length and symbols in code order, the
// way zlib's reference decoder "puff" does it. Saves are some tens of kilobytes, so clarity
// wins over speed here.

namespace {

// RFC 1950 framing.
constexpr unsigned zlib_method_mask = 0x0F;
constexpr unsigned zlib_method_deflate = 8;
constexpr unsigned zlib_preset_dictionary = 0x20;
constexpr unsigned zlib_check_divisor = 31;

// RFC 1951 block types.
constexpr unsigned block_stored = 0;
constexpr unsigned block_fixed = 1;
constexpr unsigned block_dynamic = 2;

constexpr int max_code_bits = 15;
constexpr std::size_t length_slots = max_code_bits + 1;  // lengths 0 to 15
constexpr int max_literal_codes = 286;                   // a dynamic block may declare no more
constexpr int max_distance_codes = 30;                   // likewise
constexpr int fixed_literal_codes = 288;  // 286 and 287 take part in the fixed code only
constexpr int fixed_distance_codes = 32;  // the fixed code is complete over 5 bits: 30 and 31
                                          // decode and are then refused as damage
constexpr int code_length_codes = 19;
constexpr int end_of_block = 256;
constexpr int first_length_symbol = 257;
constexpr std::size_t max_symbols = fixed_literal_codes;

constexpr std::uint32_t stored_len_complement = 0xFFFF;

// The most output one input byte can stand for: a 258-byte match coded in two bits.
constexpr std::uint64_t max_expansion = std::uint64_t{4} * 258;

constexpr std::array<std::uint16_t, 29> length_base = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> length_extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, max_distance_codes> distance_base = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, max_distance_codes> distance_extra = {
    0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::array<std::uint8_t, code_length_codes> code_length_order = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code: how many codes there are of each length (count[0] counts the
// symbols without a code), and the symbols in the order of their codes.
struct Huffman {
    std::array<std::uint16_t, length_slots> count{};
    std::array<std::uint16_t, max_symbols> symbol{};
};

// Builds `h` from the code lengths of n symbols. Returns 0 for a complete code, a positive
// number for an incomplete one (codes left unused; an empty code counts as incomplete), a
// negative one for an over-subscribed one, which has no valid table.
int build_huffman(Huffman& h, const std::uint8_t* lengths, int n) {
    h.count.fill(0);
    for (int s = 0; s < n; ++s)
        ++h.count[lengths[s]];

    int left = 1;  // codes of the current length still free
    for (int len = 1; len <= max_code_bits; ++len) {
        left <<= 1;
        left -= h.count[len];
        if (left < 0) return left;
    }

    std::array<std::uint16_t, length_slots> offset{};
    for (int len = 2; len <= max_code_bits; ++len)
        offset[len] = offset[len - 1] + h.count[len - 1];
    for (int s = 0; s < n; ++s) {
        if (lengths[s] != 0) h.symbol[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);
    }
    return left;
}

// An incomplete code is let through only when it is one code of one bit (a block with a
// single distance, or no distance at all); any other gap is damage.
bool acceptable(const Huffman& h, int result, int n) {
    if (result < 0) return false;
    return result == 0 || h.count[0] + h.count[1] == n;
}

// The fixed codes of RFC 1951 section 3.2.6, built once on first need and kept for the
// process.
struct FixedCodes {
    Huffman literal;
    Huffman distance;
};

FixedCodes build_fixed_codes() {
    FixedCodes codes;
    std::array<std::uint8_t, fixed_literal_codes> lengths{};
    for (int s = 0; s < fixed_literal_codes; ++s) {
        lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    }
    build_huffman(codes.literal, lengths.data(), fixed_literal_codes);
    lengths.fill(5);
    build_huffman(codes.distance, lengths.data(), fixed_distance_codes);
    return codes;
}

const FixedCodes& fixed_codes() {
    static const FixedCodes codes = build_fixed_codes();
    return codes;
}

// The whole decoding state: the input (every byte read through a checked view whose end is
// "ends too early"), the bit buffer, filled least significant bit first as deflate requires,
// and the output with its cap.
struct Inflater {
    ByteView in;
    std::size_t pos = 0;
    std::uint64_t bit_buffer = 0;
    int bit_count = 0;
    Bytes out;
    std::size_t cap = 0;

    Inflater(const Bytes& stream, std::size_t output_cap)
        : in(stream, msg::compressed_ends_early), cap(output_cap) {}

    bool full() const { return out.size() >= cap; }

    // The next `need` bits (at most 16), first bit lowest. The buffer is topped up a byte at
    // a time, so fewer than 8 bits are ever left over: those are the rest of the current byte.
    std::uint32_t bits(int need) {
        while (bit_count < need) {
            bit_buffer |= std::uint64_t(in.u8(pos)) << bit_count;
            ++pos;
            bit_count += 8;
        }
        const auto value =
            static_cast<std::uint32_t>(bit_buffer & ((std::uint64_t(1) << need) - 1));
        bit_buffer >>= need;
        bit_count -= need;
        return value;
    }

    // One symbol of code `h`, read bit by bit: the codes of each length are consecutive
    // numbers following those of the shorter lengths.
    int decode(const Huffman& h) {
        int code = 0;   // the bits read so far, first bit highest
        int first = 0;  // the first code of the current length
        int index = 0;  // where the current length's symbols begin
        for (int len = 1; len <= max_code_bits; ++len) {
            code |= static_cast<int>(bits(1));
            const int count = h.count[len];
            if (code - first < count) return h.symbol[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        throw Bad(msg::compressed_damaged);
    }

    void stored_block() {
        bit_buffer = 0;
        bit_count = 0;
        const std::uint32_t len = in.u16(pos);
        const std::uint32_t nlen = in.u16(pos + 2);
        pos += 4;
        if ((len ^ nlen) != stored_len_complement) throw Bad(msg::compressed_damaged);
        in.need(pos, len);
        const std::size_t take = std::min<std::size_t>(len, cap - out.size());
        out.insert(out.end(), in.data() + pos, in.data() + pos + take);
        pos += len;
    }

    // Literals and matches until the end-of-block symbol, or until the output is full.
    void coded_block(const Huffman& literal, const Huffman& distance) {
        while (!full()) {
            const int symbol = decode(literal);
            if (symbol < end_of_block) {
                out.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == end_of_block) return;

            const int l = symbol - first_length_symbol;
            if (l >= static_cast<int>(length_base.size()))
                throw Bad(msg::compressed_damaged);  // 286, 287
            const std::uint32_t length = length_base[l] + bits(length_extra[l]);

            const int d = decode(distance);
            if (d >= max_distance_codes) throw Bad(msg::compressed_damaged);  // 30, 31
            const std::uint32_t dist = distance_base[d] + bits(distance_extra[d]);
            if (dist > out.size()) throw Bad(msg::compressed_damaged);

            for (std::uint32_t k = 0; k < length && !full(); ++k) {
                out.push_back(out[out.size() - dist]);
            }
        }
    }

    void dynamic_block() {
        const int nlen = static_cast<int>(bits(5)) + first_length_symbol;
        const int ndist = static_cast<int>(bits(5)) + 1;
        const int ncode = static_cast<int>(bits(4)) + 4;
        if (nlen > max_literal_codes || ndist > max_distance_codes)
            throw Bad(msg::compressed_damaged);

        std::array<std::uint8_t, max_literal_codes + max_distance_codes> lengths{};
        for (int k = 0; k < ncode; ++k) {
            lengths[code_length_order[k]] = static_cast<std::uint8_t>(bits(3));
        }
        Huffman code_lengths;
        if (build_huffman(code_lengths, lengths.data(), code_length_codes) != 0) {
            throw Bad(msg::compressed_damaged);  // the code-length code must be complete
        }

        // The literal/length and distance lengths form one sequence; a run may cross from one
        // to the other but not past its end.
        const int wanted = nlen + ndist;
        int index = 0;
        while (index < wanted) {
            const int symbol = decode(code_lengths);
            if (symbol < 16) {
                lengths[index++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            int run = 0;
            if (symbol == 16) {
                if (index == 0) throw Bad(msg::compressed_damaged);
                repeated = lengths[index - 1];
                run = 3 + static_cast<int>(bits(2));
            } else if (symbol == 17) {
                run = 3 + static_cast<int>(bits(3));
            } else {
                run = 11 + static_cast<int>(bits(7));
            }
            if (index + run > wanted) throw Bad(msg::compressed_damaged);
            while (run-- > 0)
                lengths[index++] = repeated;
        }
        if (lengths[end_of_block] == 0) throw Bad(msg::compressed_damaged);

        Huffman literal;
        Huffman distance;
        if (!acceptable(literal, build_huffman(literal, lengths.data(), nlen), nlen)) {
            throw Bad(msg::compressed_damaged);
        }
        if (!acceptable(distance, build_huffman(distance, lengths.data() + nlen, ndist), ndist)) {
            throw Bad(msg::compressed_damaged);
        }
        coded_block(literal, distance);
    }
};

}  // namespace

namespace {

// Decodes blocks until the last one has ended or the output is full; true when the last block
// ended.
bool inflate_into(Inflater& z, const Bytes& stream, std::size_t cap) {
    if (!z.in.has(0, 2)) throw Bad(msg::not_zlib);
    const unsigned cmf = z.in.u8(0);
    const unsigned flg = z.in.u8(1);
    if ((cmf & zlib_method_mask) != zlib_method_deflate || (flg & zlib_preset_dictionary) != 0 ||
        ((cmf << 8) | flg) % zlib_check_divisor != 0) {
        throw Bad(msg::not_zlib);
    }

    z.pos = 2;
    // The cap comes from a header that may be damaged; the input bounds what it can give.
    z.out.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(cap, std::uint64_t(stream.size()) * max_expansion)));

    // Every block takes at least three bits of input, so the input bounds this loop.
    bool last = false;
    while (!last && !z.full()) {
        last = z.bits(1) == 1;
        const std::uint32_t type = z.bits(2);
        if (type == block_stored) {
            z.stored_block();
        } else if (type == block_fixed) {
            z.coded_block(fixed_codes().literal, fixed_codes().distance);
        } else if (type == block_dynamic) {
            z.dynamic_block();
        } else {
            throw Bad(msg::compressed_damaged);
        }
    }
    return last;
}

}  // namespace

Bytes inflate_zlib(const Bytes& stream, std::size_t cap) {
    Inflater z(stream, cap);
    inflate_into(z, stream, cap);
    return std::move(z.out);
}

Bytes inflate_zlib_checked(const Bytes& stream, std::size_t size) {
    // One byte more than declared shows a stream that goes on past it.
    Inflater z(stream, size + 1);
    inflate_into(z, stream, size + 1);
    if (z.out.size() > size) throw Bad(msg::longer_than_declared);
    // The output stopped short of the cap, so the last block ended; what is left of its last
    // byte is padding, and the trailer follows, most significant byte first.
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < 4; ++i)
        stored = (stored << 8) | z.in.u8(z.pos + i);
    if (stored != adler32(z.out.data(), z.out.size())) throw Bad(msg::checksum_differs);
    return std::move(z.out);
}

}  // namespace cardferry
