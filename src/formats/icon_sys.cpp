/*
 * Assembles one fixed icon.sys in memory: a zero-filled buffer receives numbers, light values and
 * text, each at its own offset. No input is taken, so every call gives the same bytes.
 */
#include "formats/icon_sys.h"

#include <cstring>

namespace cardferry {

namespace {

// Offsets of the icon.sys fields the export fills; everything else stays zero.
constexpr std::size_t magic_at = 0x000;
constexpr std::size_t line_break_at = 0x006;
constexpr std::size_t transparency_at = 0x00C;
constexpr std::size_t colours_at = 0x010;
constexpr std::size_t light_directions_at = 0x050;
constexpr std::size_t light_colours_at = 0x080;
constexpr std::size_t ambient_at = 0x0B0;
constexpr std::size_t title_at = 0x0C0;
constexpr std::size_t list_icon_at = 0x104;
constexpr std::size_t copy_icon_at = 0x144;
constexpr std::size_t delete_icon_at = 0x184;

// The title "ＲＶＸ：ＮＲ２" in Shift-JIS: full-width letters, one line.
constexpr std::uint8_t title[14] = {0x82, 0x71, 0x82, 0x75, 0x82, 0x77, 0x81,
                                    0x46, 0x82, 0x6D, 0x82, 0x71, 0x82, 0x51};

// Single-precision bit patterns of the light vectors and colours.
constexpr std::uint32_t f_0 = 0x00000000;
constexpr std::uint32_t f_0_5 = 0x3F000000;
// The pattern of 0.5 with the top bit, the sign, set as well.
constexpr std::uint32_t f_minus_0_5 = 0xBF000000;
constexpr std::uint32_t f_minus_0_4 = 0xBECCCCCD;
constexpr std::uint32_t f_minus_0_1 = 0xBDCCCCCD;
constexpr std::uint32_t f_0_48 = 0x3EF5C28F;
constexpr std::uint32_t f_0_03 = 0x3CF5C28F;
constexpr std::uint32_t f_0_33 = 0x3EA8F5C3;
constexpr std::uint32_t f_0_2 = 0x3E4CCCCD;
constexpr std::uint32_t f_0_14 = 0x3E0F5C29;
constexpr std::uint32_t f_0_38 = 0x3EC28F5C;

// Writes consecutive 32-bit words from `at` on. The four ambient words, for example, fill 0x0B0 to
// 0x0BF and end where the title begins.
void put_words(Bytes& out, std::size_t at, std::initializer_list<std::uint32_t> words) {
    for (std::uint32_t w : words) {
        put_u32(out, at, w);
        at += 4;
    }
}

}  // namespace

Bytes build_icon_sys() {
    Bytes out(icon_sys_len, 0);
    std::memcpy(out.data() + magic_at, "PS2D", 4);
    // Seven full-width characters of two bytes each give 14, so the break falls at the title's end
    // and nothing is left for a second line.
    put_u16(out, line_break_at, sizeof title);
    put_u32(out, transparency_at, 0x80);
    put_words(out, colours_at, {0x80, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0x80, 0, 0x80, 0x80, 0x80, 0});
    // Three vectors of four words, the fourth word zero: 48 bytes, reaching exactly to the light
    // colours at 0x080.
    put_words(out, light_directions_at,
              {f_0_5, f_0_5, f_0_5, f_0, f_0, f_minus_0_4, f_minus_0_1, f_0, f_minus_0_5,
               f_minus_0_5, f_0_5, f_0});
    put_words(
        out, light_colours_at,
        {f_0_48, f_0_48, f_0_03, f_0, f_0_5, f_0_33, f_0_2, f_0, f_0_14, f_0_14, f_0_38, f_0});
    put_words(out, ambient_at, {f_0_5, f_0_5, f_0_5, f_0});
    std::memcpy(out.data() + title_at, title, sizeof title);
    for (std::size_t at : {list_icon_at, copy_icon_at, delete_icon_at}) {
        // Copies the eight characters without their terminator; the zero already in the buffer
        // ends the name.
        std::memcpy(out.data() + at, "rvx6.ico", 8);
    }
    return out;
}

}  // namespace cardferry
