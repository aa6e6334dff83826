// A card whose file system is damaged, each way a console's check finds it: the save whose
// chain is touched is listed as not ready, with the reason, and an export onto the card and a
// delete from it are refused with that reason, the card byte for byte as it was.
#include <gtest/gtest.h>

#include <functional>

#include "card/card_format.h"
#include "card/game_discs.h"
#include "os/text.h"
#include "sources/open_source.h"
#include "support/card_builder.h"
#include "support/outcome_calls.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "write/delete_save.h"
#include "write/export.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
namespace cf = card_format;

TEST(CardDamage, EachKindIsNotReadyAndRefusesEveryChange) {
    const std::string game_folder = "BASLUS-29174NR2";
    const std::string other = "BESLES-58246NR2";
    struct Case {
        const char* what;
        // Damages the card; `a` and `b` are the first clusters of the two saves' main files.
        std::function<void(test::CardBuilder&, std::uint32_t a, std::uint32_t b)> damage;
        const char* reason;
        bool both_touched;
    };
    const Case cases[] = {
        {"a cross-link: the first file's chain runs into the second's",
         [](test::CardBuilder& c, std::uint32_t a, std::uint32_t b) {
             c.set_fat(a + 10, cf::fat_in_use | (b + 5));
         },
         "its clusters are shared with another file: the card is damaged", true},
        {"a loop",
         [](test::CardBuilder& c, std::uint32_t a, std::uint32_t) {
             c.set_fat(a + 10, cf::fat_in_use | (a + 2));
         },
         "its clusters run in a loop: the card is damaged", false},
        {"out of the area",
         [](test::CardBuilder& c, std::uint32_t a, std::uint32_t) {
             c.set_fat(a + 10, cf::fat_in_use | 8135);
         },
         "its clusters run off the card: the card is damaged", false},
        {"a free cluster in the chain",
         [](test::CardBuilder& c, std::uint32_t a, std::uint32_t) {
             c.set_fat(a + 10, cf::fat_free);
         },
         "its clusters run through free space: the card is damaged", false},
        {"a short chain",
         [](test::CardBuilder& c, std::uint32_t a, std::uint32_t) {
             c.set_fat(a + 10, cf::fat_end);
         },
         "its clusters end before its file does: the card is damaged", false},
    };
    for (const bool ecc : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ecc ? ", with ECC" : ""));
            test::TempFolder tmp;
            test::TempFolder trash;
            test::ScopedEnv trash_home("XDG_DATA_HOME", utf8_from_path(trash.path()).c_str());
            test::make_game_folder(tmp / "game");
            test::make_profile_save(tmp / "game", "Bob", test::game_save(5), 1041292800);
            test::CardBuilder card;
            const auto first = card.add_folder(game_folder, {{game_folder, test::game_save(1)}}, 0);
            const auto second = card.add_folder(other, {{other, test::game_save(2)}}, 0);
            c.damage(card, first.file_clusters[0], second.file_clusters[0]);
            const fs::path path = tmp / "Mcd001.ps2";
            const Bytes image = card.image(ecc);
            test::write_file(path, image);

            std::vector<Found> found;
            std::vector<LookedAt> looked_at;
            open_source(path, found, looked_at);
            ASSERT_EQ(found.size(), 2u);
            EXPECT_EQ(found[0].reason, c.reason);
            EXPECT_TRUE(found[0].data.empty());
            EXPECT_EQ(found[1].reason, c.both_touched ? c.reason : "");

            std::string note;
            std::string error;
            EXPECT_FALSE(test::export_save(
                {tmp / "game", "Bob", game_discs()[1], path, false, true}, note, error));
            EXPECT_EQ(error, c.reason);
            for (const Found& save : found) {
                error.clear();
                EXPECT_FALSE(test::delete_save(save, note, error));
                EXPECT_EQ(error, c.reason);
            }
            EXPECT_EQ(test::read_file(path), image);
            EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));
        }
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
