#include "ui/bmp_header.h"

namespace cardferry::ui {

namespace {

constexpr std::uint32_t info_header_size = 40;
constexpr std::uint16_t one_plane = 1;
constexpr std::uint16_t bits_per_pixel = 32;
constexpr std::uint32_t bytes_per_pixel = 4;

class LittleEndianWriter {
  public:
    explicit LittleEndianWriter(std::array<std::uint8_t, bmp_header_size>& out) : out_(out) {}
    void u16(std::size_t at, std::uint16_t v) {
        out_.at(at) = static_cast<std::uint8_t>(v);
        out_.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
    }
    void u32(std::size_t at, std::uint32_t v) {
        u16(at, static_cast<std::uint16_t>(v));
        u16(at + 2, static_cast<std::uint16_t>(v >> 16));
    }

  private:
    std::array<std::uint8_t, bmp_header_size>& out_;
};

}  // namespace

std::array<std::uint8_t, bmp_header_size> bmp_header(std::int32_t w, std::int32_t h) {
    std::array<std::uint8_t, bmp_header_size> header{};
    LittleEndianWriter put(header);
    const std::uint32_t width = static_cast<std::uint32_t>(w);
    const std::uint32_t height = static_cast<std::uint32_t>(h);
    // The file header.
    header[0] = 'B';                                                 // 0x00
    header[1] = 'M';                                                 // 0x01
    put.u32(2, width * height * bytes_per_pixel + bmp_header_size);  // 0x02 file size
    put.u32(10, bmp_header_size);                                    // 0x0A pixels at
    // The info header (BITMAPINFOHEADER); everything not set stays 0.
    put.u32(14, info_header_size);                                                // 0x0E
    put.u32(18, width);                                                           // 0x12
    put.u32(22, static_cast<std::uint32_t>(-static_cast<std::int64_t>(height)));  // 0x16 top-down
    put.u16(26, one_plane);                                                       // 0x1A
    put.u16(28, bits_per_pixel);                                                  // 0x1C
    return header;
}

}  // namespace cardferry::ui
