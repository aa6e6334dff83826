/*
 * Holds the icon.sys that build_icon_sys makes against a table of fields, each an offset and a
 * length within 964 bytes. The first test proves the table on a real file, and the second reads
 * the built file through the same table. The third repeats the check with offsets and bytes
 * written out, so it depends neither on the table nor on the fixtures. Bytes that belong to no
 * field have to be zero, which expect_zero_outside_the_fields checks for both files.
 */
#include "formats/icon_sys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/psu.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// Where an icon.sys keeps what, as a real one made by another tool shows it (the
// LayoutIsThatOfARealIconSys test holds this table against that file); not taken from the
// program's code.
struct Field {
    // Only names the field in failure messages.
    const char* what;
    // Offset and length are in bytes. Their sum has to stay within the file, since the helpers
    // below index by it without a check.
    std::size_t at;
    std::size_t len;
};
constexpr Field magic{"magic", 0x000, 4};
// A 16-bit position counted in bytes of the title, not in characters: seven full-width characters
// give 14.
constexpr Field line_break{"title line break", 0x006, 2};
constexpr Field transparency{"background transparency", 0x00C, 4};
// Four colours of four 32-bit components are 64 bytes, which end at 0x050, where the light
// directions start.
constexpr Field colours{"background colours", 0x010, 4 * 4 * 4};
constexpr Field light_directions{"light directions", 0x050, 3 * 4 * 4};
constexpr Field light_colours{"light colours", 0x080, 3 * 4 * 4};
constexpr Field ambient{"ambient light", 0x0B0, 4 * 4};
constexpr Field title{"title", 0x0C0, 68};
constexpr Field list_icon{"list icon", 0x104, 64};
constexpr Field copy_icon{"copy icon", 0x144, 64};
constexpr Field delete_icon{"delete icon", 0x184, 64};
// What this list leaves out is expected to be zero: 0x004 to 0x005, 0x008 to 0x00B, and everything
// from 0x1C4 on. A field added to the format has to be added here too, or its bytes fail that
// check.
constexpr Field fields[] = {magic,         line_break, transparency, colours,   light_directions,
                            light_colours, ambient,    title,        list_icon, copy_icon,
                            delete_icon};
constexpr std::size_t file_len = 964;

std::uint32_t word_at(const Bytes& b, std::size_t at) {
    return ByteView(b, "").u32(at);
}
float float_at(const Bytes& b, std::size_t at) {
    const std::uint32_t bits = word_at(b, at);
    float f = 0;
    // Copies the bit pattern as it is; a cast would convert the integer's value instead.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
std::string text_at(const Bytes& b, const Field& f) {
    return ByteView(b, "").name(f.at, f.len);
}
// Does not check the range, so callers assert the file's length first.
Bytes bytes_at(const Bytes& b, std::size_t at, std::size_t len) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(at),
                 b.begin() + static_cast<std::ptrdiff_t>(at + len));
}

// ASCII letters, digits and ':' as the full-width characters of Shift-JIS, as the PS2's
// browser shows a title.
Bytes full_width_shift_jis(const std::string& ascii) {
    Bytes out;
    for (const char c : ascii) {
        // Stays 0 for a character outside the four ranges, which fails the test below. As an
        // example, 'R' is 17 after 'A', so 0x8260 + 17 = 0x8271, stored as 0x82, 0x71 with the
        // high byte first.
        int code = 0;
        if (c >= 'A' && c <= 'Z') code = 0x8260 + (c - 'A');
        if (c >= 'a' && c <= 'z') code = 0x8281 + (c - 'a');
        if (c >= '0' && c <= '9') code = 0x824F + (c - '0');
        if (c == ':') code = 0x8146;
        EXPECT_NE(code, 0) << c;
        out.push_back(static_cast<std::uint8_t>(code >> 8));
        out.push_back(static_cast<std::uint8_t>(code & 0xFF));
    }
    return out;
}

// Every byte outside the fields is zero, and so is a text field's padding after its text.
void expect_zero_outside_the_fields(const Bytes& icon) {
    // One flag for each byte of the file. The fields are marked first, so the second loop can tell
    // gaps from content in any order of the table.
    std::vector<bool> in_field(icon.size(), false);
    for (const Field& f : fields) {
        for (std::size_t i = f.at; i < f.at + f.len; ++i)
            in_field[i] = true;
    }
    for (std::size_t i = 0; i < icon.size(); ++i) {
        if (!in_field[i]) {
            EXPECT_EQ(icon[i], 0) << "at " << i;
        }
    }
    for (const Field& f : {title, list_icon, copy_icon, delete_icon}) {
        // Starts right after the text: an eight-character name at 0x104 has its padding checked
        // from 0x10C up to 0x144.
        for (std::size_t i = f.at + text_at(icon, f).size(); i < f.at + f.len; ++i)
            EXPECT_EQ(icon[i], 0) << f.what << " at " << i;
    }
}

TEST(IconSys, LayoutIsThatOfARealIconSys) {
    SKIP_WITHOUT_FIXTURES();
    const SaveFolder real = read_psu(test::read_file(test::fixture("real/BESCES-50501REZ.psu")));
    ASSERT_EQ(real.files.size(), 3u);
    ASSERT_EQ(real.files[0].name, "icon.sys");
    const Bytes& icon = real.files[0].data;
    ASSERT_EQ(icon.size(), file_len);
    for (const Field& f : fields)
        EXPECT_LE(f.at + f.len, file_len) << f.what;

    EXPECT_EQ(bytes_at(icon, magic.at, magic.len), test::text_bytes("PS2D"));
    // That save's title is "Rez" in full width; its line break lies past it, so one line.
    const Bytes rez = full_width_shift_jis("Rez");
    EXPECT_EQ(bytes_at(icon, title.at, rez.size()), rez);
    EXPECT_EQ(text_at(icon, title).size(), rez.size());
    EXPECT_GE(ByteView(icon, "").u16(line_break.at), rez.size());
    EXPECT_EQ(word_at(icon, transparency.at), 115u);
    // Four colours, then three light directions, three light colours and the ambient light,
    // each of four components whose fourth is zero.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(word_at(icon, colours.at + 16 * i), 20u) << "colour " << i;
    // The four fields lie one after another, so steps of 16 from the first colour's fourth
    // component meet all 4 + 3 + 3 + 1 = 11 of them, the last at 0x0BC.
    for (std::size_t at = colours.at + 12; at < ambient.at + ambient.len; at += 16)
        EXPECT_EQ(word_at(icon, at), 0u) << "at " << at;
    // 24 is 16 bytes for the first light and 8 for the x and y of the second.
    EXPECT_EQ(float_at(icon, light_directions.at + 24), -1.0f);  // the second light's z
    EXPECT_EQ(float_at(icon, light_colours.at + 32), std::strtof("0.14", nullptr));
    EXPECT_EQ(float_at(icon, ambient.at), std::strtof("0.24", nullptr));
    // The three icons name the save's icon file.
    for (const Field& f : {list_icon, copy_icon, delete_icon})
        EXPECT_EQ(text_at(icon, f), real.files[1].name) << f.what;
    expect_zero_outside_the_fields(icon);
}

TEST(IconSys, HoldsTheGamesValuesInThatLayout) {
    const Bytes icon = build_icon_sys();
    ASSERT_EQ(icon.size(), file_len);
    EXPECT_EQ(bytes_at(icon, magic.at, magic.len), test::text_bytes("PS2D"));
    const Bytes rvx = full_width_shift_jis("RVX:NR2");
    EXPECT_EQ(bytes_at(icon, title.at, rvx.size()), rvx);
    // Together with the comparison above, this shows that the title ends there and has nothing
    // after it.
    EXPECT_EQ(text_at(icon, title).size(), rvx.size());
    EXPECT_EQ(ByteView(icon, "").u16(line_break.at), rvx.size());  // the whole title, one line
    EXPECT_EQ(word_at(icon, transparency.at), 0x80u);

    // One row for each colour: red, green, blue and grey, each at 0x80, with the fourth component
    // zero.
    const std::uint32_t rgba[4][4] = {
        {0x80, 0, 0, 0}, {0, 0x80, 0, 0}, {0, 0, 0x80, 0}, {0x80, 0x80, 0x80, 0}};
    for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(word_at(icon, colours.at + 16 * c + 4 * k), rgba[c][k]) << c << "," << k;
    }
    // The lights as decimals, each the nearest single-precision number.
    const struct {
        const Field& field;
        // Room for the longest field, three lights of four components. The ambient light fills
        // only four, and the rest are null pointers.
        const char* values[12];
    } lights[] = {
        {light_directions,
         {"0.5", "0.5", "0.5", "0", "0", "-0.4", "-0.1", "0", "-0.5", "-0.5", "0.5", "0"}},
        {light_colours,
         {"0.48", "0.48", "0.03", "0", "0.5", "0.33", "0.2", "0", "0.14", "0.14", "0.38", "0"}},
        {ambient, {"0.5", "0.5", "0.5", "0"}},
    };
    for (const auto& l : lights) {
        // The bound comes from the field's length, 48 / 4 = 12 or 16 / 4 = 4, so strtof never gets
        // one of the null entries.
        for (std::size_t i = 0; i < l.field.len / 4; ++i) {
            EXPECT_EQ(float_at(icon, l.field.at + 4 * i), std::strtof(l.values[i], nullptr))
                << l.field.what << " " << i;
        }
    }
    for (const Field& f : {list_icon, copy_icon, delete_icon})
        EXPECT_EQ(text_at(icon, f), "rvx6.ico") << f.what;
    expect_zero_outside_the_fields(icon);
}

TEST(IconSys, FieldByField) {
    const Bytes icon = build_icon_sys();
    ASSERT_EQ(icon.size(), 964u);
    const ByteView v(icon, "");
    EXPECT_TRUE(v.starts_with("PS2D", 4));
    EXPECT_EQ(v.u16(0x04), 0);
    EXPECT_EQ(v.u16(0x06), 14);
    EXPECT_EQ(v.u32(0x08), 0u);
    EXPECT_EQ(v.u32(0x0C), 0x80u);
    const std::uint32_t colours[16] = {0x80, 0, 0,    0, 0,    0x80, 0,    0,
                                       0,    0, 0x80, 0, 0x80, 0x80, 0x80, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(v.u32(0x10 + 4 * i), colours[i]) << i;
    // Twelve direction components, twelve colour components and four ambient ones, in file order
    // from 0x50 to 0xC0.
    const float lights[28] = {0.5f,  0.5f,  0.5f,  0.0f,  0.0f,  -0.4f, -0.1f, 0.0f,  -0.5f, -0.5f,
                              0.5f,  0.0f,  0.48f, 0.48f, 0.03f, 0.0f,  0.5f,  0.33f, 0.2f,  0.0f,
                              0.14f, 0.14f, 0.38f, 0.0f,  0.5f,  0.5f,  0.5f,  0.0f};
    for (int i = 0; i < 28; ++i) {
        float f = 0;
        const std::uint32_t bits = v.u32(0x50 + 4 * i);
        std::memcpy(&f, &bits, 4);
        EXPECT_EQ(f, lights[i]) << i;
    }
    // "RVX:NR2" with two bytes for each character, written out so that full_width_shift_jis is not
    // needed to check it.
    const Bytes title{0x82, 0x71, 0x82, 0x75, 0x82, 0x77, 0x81,
                      0x46, 0x82, 0x6D, 0x82, 0x71, 0x82, 0x51};
    EXPECT_EQ(Bytes(icon.begin() + 0xC0, icon.begin() + 0xC0 + 14), title);
    for (std::size_t i = 0xC0 + 14; i < 0x104; ++i)
        EXPECT_EQ(icon[i], 0) << i;
    for (std::size_t at : {0x104u, 0x144u, 0x184u}) {
        EXPECT_EQ(v.name(at, 64), "rvx6.ico");
        // "rvx6.ico" takes the first 8 of the 64 bytes.
        for (std::size_t i = at + 8; i < at + 64; ++i)
            EXPECT_EQ(icon[i], 0) << i;
    }
    // ASSERT_EQ stops at the first wrong byte, so a bad tail gives one failure and not up to 512.
    for (std::size_t i = 0x1C4; i < 964; ++i)
        ASSERT_EQ(icon[i], 0) << i;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
