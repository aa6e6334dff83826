#include "ui/bmp_header.h"

namespace cardferry::ui {

namespace {

constexpr std::uint32_t info_header_size = 40;
constexpr std::uint16_t one_plane = 1;
constexpr std::uint16_t bits_per_pixel = 32;
constexpr std::uint32_t bytes_per_pixel = 4;

}  // namespace

Bytes bmp_header(std::int32_t w, std::int32_t h) {
    Bytes header(bmp_header_size, 0);
    const auto width = static_cast<std::uint32_t>(w);
    const auto height = static_cast<std::uint32_t>(h);
    // The file header.
    header[0] = 'B';                                                         // 0x00
    header[1] = 'M';                                                         // 0x01
    put_u32(header, 2, width * height * bytes_per_pixel + bmp_header_size);  // 0x02 file size
    put_u32(header, 10, bmp_header_size);                                    // 0x0A pixels at
    // The info header (BITMAPINFOHEADER); everything not set stays 0.
    put_u32(header, 14, info_header_size);                                                // 0x0E
    put_u32(header, 18, width);                                                           // 0x12
    put_u32(header, 22, static_cast<std::uint32_t>(-static_cast<std::int64_t>(height)));  // 0x16
    put_u16(header, 26, one_plane);                                                       // 0x1A
    put_u16(header, 28, bits_per_pixel);                                                  // 0x1C
    return header;
}

}  // namespace cardferry::ui
