// A card's two forms: the spare areas computed and added, or dropped, page by page.
#include "card/card_forms.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "card/page_ecc.h"
#include "support/bad_message.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

constexpr std::uint32_t page = 512;
constexpr std::size_t stride = page + 16;

Bytes card_with_a_save() {
    return test::card_with(
        {{"BASLUS-29174NR2", 1041292800, {{"BASLUS-29174NR2", test::game_save(3)}}}});
}

TEST(CardForms, EccAddedIsEveryPagesOwnAndDroppedAgainGivesThePages) {
    const Bytes pages = card_with_a_save();
    const Bytes with = card_with_ecc(pages, page);
    ASSERT_EQ(with.size(), pages.size() / page * stride);
    EXPECT_EQ(
        with,
        test::card_with(
            {{"BASLUS-29174NR2", 1041292800, {{"BASLUS-29174NR2", test::game_save(3)}}}}, true));
    for (std::size_t p :
         {std::size_t{0}, std::size_t{1}, std::size_t{100}, pages.size() / page - 1}) {
        const Bytes ecc = page_ecc(pages.data() + p * page, page);
        EXPECT_TRUE(std::equal(ecc.begin(), ecc.end(), with.begin() + p * stride + page)) << p;
    }
    EXPECT_EQ(card_without_ecc(with, page), pages);
}

// A bit flipped in a page is set right as its ECC gives it: the card without spare areas holds
// what the console reads, not the flip.
TEST(CardForms, DroppedEccKeepsThePagesAsTheirEccSetsThemRight) {
    const Bytes pages = card_with_a_save();
    Bytes with = card_with_ecc(pages, page);
    with[5 * stride + 77] ^= 0x10;
    EXPECT_EQ(card_without_ecc(with, page), pages);
}

TEST(CardForms, PartOfAPageIsRefused) {
    const Bytes pages = card_with_a_save();
    const Bytes less(pages.begin(), pages.end() - 1);
    EXPECT_EQ(test::bad_message([&] { card_with_ecc(less, page); }), "the card image is cut short");
    const Bytes with = card_with_ecc(pages, page);
    const Bytes spare_less(with.begin(), with.end() - 16);
    EXPECT_EQ(test::bad_message([&] { card_without_ecc(spare_less, page); }),
              "the card image is cut short");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
