/*
 * Converts a card image between its two forms, page by page and in order, into a new buffer. The
 * page length comes from the caller; the superblock is not consulted.
 */
#include "card/card_forms.h"

#include "base/bad.h"
#include "card/card_messages.h"
#include "card/page_ecc.h"

namespace cardferry {

Bytes card_with_ecc(ByteSpan pages, std::uint32_t page_len) {
    // Zero is tested first, as the remainder would divide by it. An empty input passes and gives
    // an empty card.
    if (page_len == 0 || pages.size() % page_len != 0) throw Bad(card_messages::cut_short);
    const std::size_t spare = spare_area_len(page_len);
    const std::size_t count = pages.size() / page_len;
    Bytes out;
    out.reserve(count * (page_len + spare));
    for (std::size_t p = 0; p < count; ++p) {
        const std::uint8_t* page = pages.data() + p * page_len;
        out.insert(out.end(), page, page + page_len);
        const Bytes ecc = page_ecc(page, page_len);
        out.insert(out.end(), ecc.begin(), ecc.end());
    }
    return out;
}

Bytes card_without_ecc(ByteSpan image, std::uint32_t page_len) {
    // With pages of 512 bytes and 16 spare, the stride is 528.
    const std::size_t stride = page_len + spare_area_len(page_len);
    if (page_len == 0 || image.size() % stride != 0) throw Bad(card_messages::cut_short);
    const std::size_t count = image.size() / stride;
    Bytes out;
    out.reserve(count * page_len);
    for (std::size_t p = 0; p < count; ++p) {
        const std::uint8_t* page = image.data() + p * stride;
        const std::size_t at = out.size();
        out.insert(out.end(), page, page + page_len);
        // The correction works on the copy in `out`, leaving the image as it was; the page's ECC
        // is read from just past its data.
        correct_page(out.data() + at, page_len, page + page_len);
    }
    return out;
}

}  // namespace cardferry
