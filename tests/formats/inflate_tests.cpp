#include "formats/zlib.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/bad_message.h"
#include "support/md5_hex.h"
#include "support/test_data.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

constexpr const char* not_zlib = "not zlib data";
constexpr const char* ends_early = "the compressed data ends too early";
constexpr const char* damaged = "the compressed data is damaged";

// Writes deflate bits as RFC 1951 packs them: values least significant bit first, Huffman
// codes most significant bit first, from the low bit of each byte up.
class BitWriter {
  public:
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): value first, as RFC 1951 reads
    BitWriter& put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1);
        return *this;
    }
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    BitWriter& code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i)
            bit((code >> i) & 1);
        return *this;
    }
    // The zlib header 78 01 and the bits so far, the last byte padded with zeros.
    Bytes zlib() const {
        Bytes stream(2 + out_.size());
        stream[0] = 0x78;
        stream[1] = 0x01;
        std::copy(out_.begin(), out_.end(), stream.begin() + 2);
        return stream;
    }

  private:
    void bit(std::uint32_t b) {
        if (used_ == 0) out_.push_back(0);
        out_.back() = static_cast<std::uint8_t>(out_.back() | (b << used_));
        used_ = (used_ + 1) % 8;
    }
    Bytes out_;
    int used_ = 0;
};

// The canonical codes of RFC 1951 section 3.2.2 for a list of code lengths.
std::vector<std::uint32_t> canonical_codes(const std::vector<int>& lengths) {
    std::array<std::uint32_t, 16> count{};
    for (int l : lengths) {
        if (l > 0) ++count[l];
    }
    std::array<std::uint32_t, 16> next{};
    std::uint32_t code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size());
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] > 0) codes[s] = next[lengths[s]]++;
    }
    return codes;
}

// The fixed literal/length code of RFC 1951 section 3.2.6.
void fixed_symbol(BitWriter& w, int symbol) {
    if (symbol < 144) {
        w.code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        w.code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        w.code(symbol - 256, 7);
    } else {
        w.code(0xC0 + symbol - 280, 8);
    }
}

BitWriter fixed_block(bool final = true) {
    BitWriter w;
    w.put(final ? 1 : 0, 1).put(1, 2);
    return w;
}

constexpr std::array<int, 19> code_length_order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};

// A dynamic block header with the code-length code given by its 19 lengths (sent in full).
void dynamic_header(BitWriter& w, int nlen, int ndist, const std::vector<int>& cl_lengths) {
    w.put(1, 1).put(2, 2).put(nlen - 257, 5).put(ndist - 1, 5).put(19 - 4, 4);
    for (int symbol : code_length_order)
        w.put(cl_lengths[symbol], 3);
}

// A complete code-length code over all 19 symbols, so that any sequence can be sent.
const std::vector<int>& full_cl_lengths() {
    static const std::vector<int> lengths = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                             4, 4, 4, 5, 5, 5, 5, 5, 5};
    return lengths;
}

void cl_symbol(BitWriter& w, int symbol) {
    static const std::vector<std::uint32_t> codes = canonical_codes(full_cl_lengths());
    w.code(codes[symbol], full_cl_lengths()[symbol]);
}

// Runs of zeros by code 18, and one extra-bit field per run.
void zeros(BitWriter& w, int run) {
    while (run > 0) {
        const int n = std::min(run, 138);
        if (n >= 11) {
            cl_symbol(w, 18);
            w.put(n - 11, 7);
        } else {
            for (int k = 0; k < n; ++k)
                cl_symbol(w, 0);
        }
        run -= n;
    }
}

// A dynamic block whose literal/length and distance codes have the given lengths (absent
// symbols have none), its header and code lengths written; the caller adds the data.
struct Dynamic {
    BitWriter w;
    std::vector<std::uint32_t> literal_codes;
    std::vector<int> literal_lengths;
    std::vector<std::uint32_t> distance_codes;
    std::vector<int> distance_lengths;

    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): literal/length code first, as sent
    Dynamic(const std::vector<std::pair<int, int>>& literal,
            const std::vector<std::pair<int, int>>& distance, int ndist = 1)
        : literal_lengths(257), distance_lengths(ndist) {
        for (auto [s, l] : literal) {
            if (s >= static_cast<int>(literal_lengths.size())) literal_lengths.resize(s + 1);
            literal_lengths[s] = l;
        }
        for (auto [s, l] : distance)
            distance_lengths[s] = l;
        literal_codes = canonical_codes(literal_lengths);
        distance_codes = canonical_codes(distance_lengths);

        dynamic_header(w, static_cast<int>(literal_lengths.size()), ndist, full_cl_lengths());
        std::vector<int> all = literal_lengths;
        all.insert(all.end(), distance_lengths.begin(), distance_lengths.end());
        std::size_t k = 0;
        while (k < all.size()) {
            if (all[k] != 0) {
                cl_symbol(w, all[k++]);
                continue;
            }
            std::size_t end = k;
            while (end < all.size() && all[end] == 0)
                ++end;
            zeros(w, static_cast<int>(end - k));
            k = end;
        }
    }
    Dynamic& literal(int s) {
        w.code(literal_codes[s], literal_lengths[s]);
        return *this;
    }
    Dynamic& distance(int s) {
        w.code(distance_codes[s], distance_lengths[s]);
        return *this;
    }
};

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

std::string message_of(const Bytes& stream, std::size_t cap = 1000) {
    return test::bad_message([&] { inflate_zlib(stream, cap); });
}

// 78 01, one final stored block of "hello".
Bytes stored_hello() {
    return {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o'};
}

TEST(Inflate, TakesAStoredBlockUpToTheCap) {
    EXPECT_EQ(inflate_zlib(stored_hello(), 5), text("hello"));
    EXPECT_EQ(inflate_zlib(stored_hello(), 3), text("hel"));
    EXPECT_EQ(inflate_zlib(stored_hello(), 0), Bytes());
}

TEST(Inflate, EndsWithTheLastBlockBeforeTheCap) {
    EXPECT_EQ(inflate_zlib(stored_hello(), 100), text("hello"));
}

TEST(Inflate, ChecksTheZlibHeader) {
    struct Case {
        Bytes header;
        bool valid;
    };
    const Case cases[] = {
        {{0x78, 0x9C}, true},  {{0x78, 0x01}, true},
        {{0x88, 0x1C}, true},   // a window size no deflater writes: not examined
        {{0x78, 0x9D}, false},  // not a multiple of 31
        {{0x79, 0x9C}, false},  // method 9
        {{0x78, 0xBB}, false},  // a preset dictionary
        {{0x78}, false},        // too short for a header
        {{}, false},
    };
    for (const Case& c : cases) {
        Bytes stream = c.header;
        // A whole header is followed by one empty final stored block.
        if (stream.size() == 2) {
            for (std::uint8_t b : {0x01, 0x00, 0x00, 0xFF, 0xFF})
                stream.push_back(b);
        }
        SCOPED_TRACE(::testing::PrintToString(c.header));
        EXPECT_EQ(message_of(stream), c.valid ? "no error" : not_zlib);
    }
}

TEST(Inflate, NeitherReadsNorChecksTheAdlerTrailer) {
    // python's zlib.compress(b"hello"): 78 9C, a fixed block, Adler-32 06 2C 02 15.
    const Bytes good = {0x78, 0x9C, 0xCB, 0x48, 0xCD, 0xC9, 0xC9,
                        0x07, 0x00, 0x06, 0x2C, 0x02, 0x15};
    EXPECT_EQ(inflate_zlib(good, 100), text("hello"));
    Bytes wrong = good;
    wrong.back() ^= 0xFF;
    EXPECT_EQ(inflate_zlib(wrong, 100), text("hello"));
    const Bytes none(good.begin(), good.end() - 4);
    EXPECT_EQ(inflate_zlib(none, 100), text("hello"));
    Bytes more = good;
    more.insert(more.end(), 100, 0xEE);
    EXPECT_EQ(inflate_zlib(more, 100), text("hello"));
}

TEST(Inflate, StopsAtTheCapInsideAMatchAndBeforeAMissingEnd) {
    // A literal and a match of 10 at distance 1, then the data ends without an end-of-block.
    BitWriter w = fixed_block();
    fixed_symbol(w, 'a');
    fixed_symbol(w, 264);  // length 10
    w.code(0, 5);          // distance 1
    const Bytes stream = w.zlib();
    EXPECT_EQ(inflate_zlib(stream, 11), Bytes(11, 'a'));
    EXPECT_EQ(inflate_zlib(stream, 5), Bytes(5, 'a'));
    EXPECT_EQ(message_of(stream, 12), ends_early);
}

TEST(Inflate, CopiesOverlappingMatchesAndLengthExtraBits) {
    BitWriter w = fixed_block();
    for (char c : std::string("abc"))
        fixed_symbol(w, c);
    fixed_symbol(w, 269);    // lengths 19 to 22: two extra bits
    w.put(3, 2);             // 22
    w.code(2, 5);            // distance 3
    fixed_symbol(w, 285);    // length 258, no extra bits
    w.code(4, 5).put(1, 1);  // distances 5 and 6: one extra bit, 6
    fixed_symbol(w, 256);
    std::string expected = "abc";
    for (int k = 0; k < 22; ++k)
        expected.push_back(expected[expected.size() - 3]);
    for (int k = 0; k < 258; ++k)
        expected.push_back(expected[expected.size() - 6]);
    EXPECT_EQ(inflate_zlib(w.zlib(), 10000), text(expected));
}

TEST(Inflate, DecodesCraftedDynamicBlocks) {
    // Two one-bit literal codes and no distance code at all.
    Dynamic two({{'a', 1}, {256, 1}}, {});
    two.literal('a').literal('a').literal(256);
    EXPECT_EQ(inflate_zlib(two.w.zlib(), 100), text("aa"));

    // A lone one-bit code is the one incomplete code allowed: here for the distances.
    Dynamic lone({{'a', 1}, {256, 2}, {257, 2}}, {{0, 1}});
    lone.literal('a').literal(257).distance(0).literal(256);
    EXPECT_EQ(inflate_zlib(lone.w.zlib(), 100), text("aaaa"));

    // And for the literal/length code: a block with nothing in it.
    Dynamic empty({{256, 1}}, {});
    empty.literal(256);
    EXPECT_EQ(inflate_zlib(empty.w.zlib(), 100), Bytes());
}

// One crafted stream per way deflate data can be damaged or cut.
struct BadStream {
    const char* what;
    Bytes stream;
    const char* message;
};

Bytes with_header(std::initializer_list<std::uint8_t> bytes) {
    Bytes stream(2 + bytes.size());
    stream[0] = 0x78;
    stream[1] = 0x01;
    std::copy(bytes.begin(), bytes.end(), stream.begin() + 2);
    return stream;
}

Bytes type_3() {
    return BitWriter().put(1, 1).put(3, 2).zlib();
}

Bytes too_many_literal_codes() {
    BitWriter w;
    dynamic_header(w, 287, 1, full_cl_lengths());
    return w.zlib();
}

Bytes too_many_distance_codes() {
    BitWriter w;
    dynamic_header(w, 257, 31, full_cl_lengths());
    return w.zlib();
}

// A code-length code given by the lengths of its symbols; no code lengths follow.
Bytes code_length_code(const std::vector<std::pair<int, int>>& lengths) {
    std::vector<int> cl(19, 0);
    for (auto [s, l] : lengths)
        cl[s] = l;
    BitWriter w;
    dynamic_header(w, 257, 1, cl);
    w.put(0, 16);
    return w.zlib();
}

Bytes code_lengths(void (*write)(BitWriter&)) {
    BitWriter w;
    dynamic_header(w, 257, 1, full_cl_lengths());
    write(w);
    w.put(0, 16);
    return w.zlib();
}

Bytes no_code_within_15_bits() {
    Dynamic d({{256, 1}}, {});
    d.w.code(1, 1);  // the one-bit code left unused
    d.w.put(0xFFFF, 16);
    return d.w.zlib();
}

Bytes fixed_with(void (*write)(BitWriter&)) {
    BitWriter w = fixed_block();
    write(w);
    w.put(0, 16);
    return w.zlib();
}

// A literal and a match of 3 whose distance code `write` gives; the stream ends within the byte.
Bytes fixed_then_end(void (*write)(BitWriter&)) {
    BitWriter w = fixed_block();
    fixed_symbol(w, 'a');
    fixed_symbol(w, 257);
    write(w);
    return w.zlib();
}

std::vector<BadStream> bad_streams() {
    return {
        {"stored NLEN not the complement of LEN",
         with_header({0x01, 0x05, 0x00, 0xFA, 0xFE, 'h', 'e', 'l', 'l', 'o'}), damaged},
        {"block type 3", type_3(), damaged},
        {"HLIT above 286", too_many_literal_codes(), damaged},
        {"HDIST above 30", too_many_distance_codes(), damaged},
        {"incomplete code-length code, even one of one bit", code_length_code({{0, 1}}), damaged},
        {"incomplete code-length code", code_length_code({{0, 2}, {8, 2}, {18, 2}}), damaged},
        {"over-subscribed code-length code", code_length_code({{0, 1}, {8, 1}, {18, 1}}), damaged},
        {"empty code-length code", code_length_code({}), damaged},
        {"repeat with no previous length", code_lengths([](BitWriter& w) {
             cl_symbol(w, 16);
             w.put(0, 2);
         }),
         damaged},
        // In these two the lengths read would make valid codes but for the run past the end.
        {"zeros past the lengths wanted", code_lengths([](BitWriter& w) {
             zeros(w, 256);
             cl_symbol(w, 1);   // end-of-block
             cl_symbol(w, 18);  // eleven zeros where one distance length is wanted
             w.put(0, 7);
         }),
         damaged},
        {"repeat past the lengths wanted", code_lengths([](BitWriter& w) {
             zeros(w, 256);
             cl_symbol(w, 1);
             cl_symbol(w, 1);   // the one distance
             cl_symbol(w, 16);  // three more
             w.put(0, 2);
         }),
         damaged},
        {"all lengths zero", code_lengths([](BitWriter& w) { zeros(w, 258); }), damaged},
        {"no end-of-block code", Dynamic({{'a', 1}, {'b', 1}}, {}).w.zlib(), damaged},
        {"over-subscribed literal/length code",
         Dynamic({{'a', 1}, {'b', 1}, {256, 1}}, {}).w.zlib(), damaged},
        {"incomplete literal/length code of two bits", Dynamic({{256, 2}}, {}).w.zlib(), damaged},
        {"incomplete literal/length code", Dynamic({{'a', 1}, {256, 2}}, {}).w.zlib(), damaged},
        {"over-subscribed distance code",
         Dynamic({{'a', 1}, {256, 1}}, {{0, 1}, {1, 1}, {2, 1}}, 3).w.zlib(), damaged},
        {"incomplete distance code", Dynamic({{'a', 1}, {256, 1}}, {{0, 2}}).w.zlib(), damaged},
        {"literal/length symbol 286", fixed_with([](BitWriter& w) { fixed_symbol(w, 286); }),
         damaged},
        {"literal/length symbol 287", fixed_with([](BitWriter& w) { fixed_symbol(w, 287); }),
         damaged},
        // Refused at once, with no input after the code.
        {"distance symbol 30", fixed_then_end([](BitWriter& w) { w.code(30, 5); }), damaged},
        {"distance symbol 31", fixed_then_end([](BitWriter& w) { w.code(31, 5); }), damaged},
        {"distance one past the output", fixed_with([](BitWriter& w) {
             fixed_symbol(w, 'a');
             fixed_symbol(w, 257);
             w.code(1, 5);  // distance 2
         }),
         damaged},
        {"match before any output", fixed_with([](BitWriter& w) {
             fixed_symbol(w, 257);
             w.code(0, 5);
         }),
         damaged},
        {"no code within 15 bits", no_code_within_15_bits(), damaged},
        {"nothing after the header", with_header({}), ends_early},
        {"cut inside stored LEN", with_header({0x01, 0x05}), ends_early},
        {"cut inside stored NLEN", with_header({0x01, 0x05, 0x00, 0xFA}), ends_early},
        {"cut inside stored data", with_header({0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e'}),
         ends_early},
        {"no block after a non-final one", with_header({0x00, 0x00, 0x00, 0xFF, 0xFF}), ends_early},
        {"cut inside Huffman data",
         [] {
             BitWriter w = fixed_block();
             fixed_symbol(w, 'a');
             return w.zlib();
         }(),
         ends_early},
        {"cut inside a dynamic header", Bytes{0x78, 0x01, 0x05}, ends_early},
        {"cut inside a code",
         [] {
             Dynamic d({{256, 1}}, {});
             d.w.code(1, 1);
             return d.w.zlib();
         }(),
         ends_early},
    };
}

TEST(Inflate, ReportsEachDamageAndEachCut) {
    for (const BadStream& c : bad_streams()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(message_of(c.stream), c.message);
    }
}

TEST(Inflate, ReportsNothingWhenTheCapIsReachedBeforeTheDamage) {
    // The cap ends the decoding before a later fault is read.
    BitWriter w = fixed_block();
    for (char c : std::string("abc"))
        fixed_symbol(w, c);
    fixed_symbol(w, 286);
    EXPECT_EQ(inflate_zlib(w.zlib(), 3), text("abc"));
    EXPECT_EQ(message_of(w.zlib(), 4), damaged);
}

// Streams made by python's zlib (tests/data/make_zlib_fixtures.py) at several levels and
// strategies; the manifest gives each input's size and md5.
struct PythonStream {
    std::string name;
    std::size_t size = 0;
    std::string md5;
};

std::vector<PythonStream> python_streams() {
    std::ifstream manifest(test::test_data("zlib/manifest.txt"));
    std::vector<PythonStream> streams;
    PythonStream s;
    while (manifest >> s.name >> s.size >> s.md5)
        streams.push_back(s);
    return streams;
}

TEST(Inflate, DecodesWhatAnotherDeflaterMade) {
    const std::vector<PythonStream> streams = python_streams();
    ASSERT_GE(streams.size(), 29u) << "the manifest under tests/data/zlib is missing or short";
    for (const PythonStream& s : streams) {
        SCOPED_TRACE(s.name);
        const Bytes stream = test::read_test_data("zlib/" + s.name + ".zlib");
        const Bytes whole = inflate_zlib(stream, s.size);
        EXPECT_EQ(whole.size(), s.size);
        EXPECT_EQ(test::md5_hex(whole), s.md5);
        EXPECT_EQ(inflate_zlib(stream, s.size + 1000), whole);

        const Bytes half = inflate_zlib(stream, s.size / 2);
        EXPECT_EQ(half,
                  Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(s.size / 2)));

        // Cut in half, the stream runs out before its output is whole.
        if (s.size > 1000) {
            const Bytes cut(stream.begin(),
                            stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
            EXPECT_EQ(message_of(cut, s.size), ends_early);
        }
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
