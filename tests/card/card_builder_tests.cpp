// The test card builder stands in for cards made by emulators: its layouts must be theirs.
#include "support/card_builder.h"

#include <gtest/gtest.h>

#include "card/card_reader.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(CardBuilder, TheEightMegabyteLayoutIsTheRealOne) {
    // The default CardLayout holds the figures of the 8 MB card; layout_for must work out the same
    // ones from its 8192 clusters.
    const test::CardLayout real;
    const test::CardLayout derived = test::layout_for(8192);
    EXPECT_EQ(derived.alloc_offset, real.alloc_offset);
    EXPECT_EQ(derived.alloc_end, real.alloc_end);
    EXPECT_EQ(derived.backup_block1, real.backup_block1);
    EXPECT_EQ(derived.backup_block2, real.backup_block2);
}

TEST(CardBuilder, CardsOfOtherSizesRead) {
    // Cards of 1, 16 and 64 MiB, at 1024 bytes a cluster.
    for (const std::uint32_t clusters : {1024u, 16384u, 65536u}) {
        test::CardBuilder card(test::layout_for(clusters));
        card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save()}}, 1041292800);
        for (const bool ecc : {false, true}) {
            const Bytes image = card.image(ecc);
            // With ECC a cluster's two pages of 512 bytes have 16 spare bytes each: 1024 + 2 * 16
            // = 1056.
            EXPECT_EQ(image.size(), std::size_t{clusters} * (ecc ? 1056 : 1024));
            const std::vector<SaveFolder> saves = read_card(image);
            // Ends the test here if the count is wrong, because the next line reads the first
            // save.
            ASSERT_EQ(saves.size(), 1u) << clusters;
            EXPECT_EQ(saves[0].files.at(0).data, test::game_save());
        }
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
