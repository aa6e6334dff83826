// One page and its spare area, checked and set right as the card reader and writer do it. The
// input is 512 data bytes and 16 spare bytes (shorter inputs are padded with zeros, longer
// ones cut). Findings besides crashes: a page called uncorrectable that was changed anyway; a
// correction that changes more than one bit of a chunk; a page called sound whose ECC, computed
// again, differs from the stored one in more than one bit of a chunk.
#include <bitset>
#include <cstdlib>

#include "card/page_ecc.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t page_len = 512;
    const std::size_t spare_len = cardferry::spare_area_len(page_len);
    cardferry::Bytes input = cardferry::fuzz::input_bytes(data, size);
    input.resize(page_len + spare_len, 0);
    cardferry::Bytes page(input.begin(), input.begin() + page_len);
    const cardferry::Bytes spare(input.begin() + page_len, input.end());

    const cardferry::EccCheck check = cardferry::correct_page(page.data(), page_len, spare.data());
    for (std::uint32_t k = 0; k < page_len / 128; ++k) {
        std::size_t flipped = 0;
        for (std::uint32_t i = 0; i < 128; ++i)
            flipped += std::bitset<8>(page[k * 128 + i] ^ input[k * 128 + i]).count();
        if (flipped > (check == cardferry::EccCheck::uncorrectable ? 0u : 1u)) std::abort();
    }
    if (check == cardferry::EccCheck::uncorrectable) return 0;
    const cardferry::Bytes again = cardferry::page_ecc(page.data(), page_len);
    for (std::uint32_t k = 0; k < page_len / 128; ++k) {
        std::size_t differing = 0;
        for (std::uint32_t i = 3 * k; i < 3 * k + 3; ++i)
            differing += std::bitset<8>(again[i] ^ spare[i]).count();
        if (differing > 1) std::abort();
    }
    return 0;
}
