// The BMP header of a window's picture.
#include <gtest/gtest.h>

#include "ui/bmp_header.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

std::uint32_t u32_at(const Bytes& h, std::size_t at) {
    return std::uint32_t(h.at(at)) | std::uint32_t(h.at(at + 1)) << 8 |
           std::uint32_t(h.at(at + 2)) << 16 | std::uint32_t(h.at(at + 3)) << 24;
}

TEST(BmpHeader, OfAHundredByFiftyWindow) {
    const auto h = bmp_header(100, 50);
    // Every byte, so that a field at a wrong offset shows.
    const Bytes expected{
        'B',  'M',  0x56, 0x4E, 0x00, 0x00,        // file size 20054
        0,    0,    0,    0,                       // reserved
        54,   0,    0,    0,                       // pixels at 54
        40,   0,    0,    0,                       // info header size
        100,  0,    0,    0,                       // width
        0xCE, 0xFF, 0xFF, 0xFF,                    // height -50: the top row first
        1,    0,                                   // planes
        32,   0,                                   // bits per pixel
        0,    0,    0,    0,                       // uncompressed
        0,    0,    0,    0,                       // image size
        0,    0,    0,    0,    0,    0,    0, 0,  // pixels per metre
        0,    0,    0,    0,    0,    0,    0, 0,  // colours
    };
    EXPECT_EQ(h, expected);
    EXPECT_EQ(u32_at(h, 2), 20054u);
}

TEST(BmpHeader, SizesOfOtherWindows) {
    struct Case {
        std::int32_t w, h;
        std::uint32_t file_size;
    } cases[] = {{1, 1, 58}, {876, 619, 876u * 619u * 4u + 54u}, {1200, 800, 3840054u}};
    for (const Case& c : cases) {
        const auto h = bmp_header(c.w, c.h);
        EXPECT_EQ(u32_at(h, 2), c.file_size) << c.w;
        EXPECT_EQ(u32_at(h, 18), static_cast<std::uint32_t>(c.w));
        EXPECT_EQ(static_cast<std::int32_t>(u32_at(h, 22)), -c.h);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
