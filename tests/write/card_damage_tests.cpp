// Damage on a card judged by what each change touches. One card as players have them (another
// program's folder and another game's save beside the game's saves for USA and Europe), damaged
// one way per case: what the listing says of it, and what an export of a new save, an export
// over the USA save and a delete of either save do. A change is refused, the card byte for byte
// as it was, only where the damage lies in what it edits, frees or allocates from; elsewhere it
// is done, and every file it does not own reads back byte for byte as it was (read by the
// tests' own card reading), and the damage it left is named.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "actions/delete_found.h"
#include "actions/export_profile.h"
#include "card/card_format.h"
#include "card/card_reader.h"
#include "game/game_discs.h"
#include "os/text.h"
#include "sources/open_source.h"
#include "support/card_builder.h"
#include "support/card_files.h"
#include "support/scoped_env.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
namespace cf = card_format;
using test::CardBuilder;

const std::string usa = "BASLUS-29174NR2";
const std::string europe = "BESLES-58246NR2";
const std::string asia = "BISLPM-69023NR2";
constexpr std::int64_t saved = 1041292800;
constexpr std::size_t page_len = 512;
constexpr std::size_t raw_page = page_len + 16;

Bytes pattern(std::size_t size, unsigned seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>(seed * 37 + i * 13 + (i >> 9));
    return b;
}

// The card of the table, with where each folder went.
struct TableCard {
    CardBuilder card;
    CardBuilder::Placed data_system, rez, usa_save, europe_save;
    std::vector<std::uint32_t> root;  // the root directory's clusters

    TableCard() {
        data_system = card.add_folder(
            "BEDATA-SYSTEM", {{"history", pattern(462, 1)}, {"icon.sys", pattern(1776, 2)}}, saved);
        rez = card.add_folder("BESCES-50501REZ",
                              {{"icon.sys", pattern(964, 3)},
                               {"rez.ico", pattern(46360, 4)},
                               {"BESCES-50501REZ", pattern(3072, 5)}},
                              saved);
        usa_save = card.add_folder(usa,
                                   {{usa, test::game_save(1)},
                                    {"icon.sys", pattern(964, 6)},
                                    {"rvx6.ico", pattern(2000, 7)}},
                                   saved);
        europe_save = card.add_folder(europe,
                                      {{europe, test::game_save(2)},
                                       {"icon.sys", pattern(964, 6)},
                                       {"rvx6.ico", pattern(2000, 7)}},
                                      saved);
        for (std::uint32_t c = 0;; c = card.fat(c) & ~cf::fat_in_use) {
            root.push_back(c);
            if (card.fat(c) == cf::fat_end) break;
        }
    }
    void set_entry_cluster(const CardBuilder::Placed& folder, std::uint32_t index,
                           std::uint32_t cluster) {
        put_u32(card.data(), card.entry_offset(folder.dir_cluster, index) + cf::entry::cluster,
                cluster);
    }
};

// Two flipped bits in one 128-byte chunk of a page: its ECC cannot set them right.
void break_page(Bytes& image, std::size_t page) {
    image[page * raw_page + 20] ^= 0x01;
    image[page * raw_page + 21] ^= 0x01;
}
std::size_t first_page(std::uint32_t relative_cluster) {
    return (std::size_t{41} + relative_cluster) * 2;
}

constexpr const char* ok = "";
constexpr const char* whole_card = nullptr;

struct Case {
    const char* what;
    std::function<void(TableCard&)> on_card;  // damage to the pages' data
    // Damage to the image with ECC (ECC cases only).
    std::function<void(Bytes&, const TableCard&)> on_image;
    const char* card_reason;  // whole_card's reason, or nullptr
    const char* usa_reason;   // each save's reason in the listing
    const char* europe_reason;
    const char* new_export;     // an export for Asia: its refusal, or ok
    const char* usa_overwrite;  // an export over the USA save
    const char* usa_delete;
    const char* europe_delete;
    const char* left;  // the sentence of every change done
    // What the tests' own reading of a card, which knows no ECC, needs set right first.
    std::function<void(Bytes&)> for_the_reading = nullptr;
};

const char* const root_into_usa =
    "the root directory's clusters run into BASLUS-29174NR2/BASLUS-29174NR2: the card is damaged";
const char* const root_on =
    "the root directory's clusters run on past its end: the card is damaged";
const char* const root_off = "the root directory's clusters run off the card: the card is damaged";
const char* const usa_shares =
    "its clusters are shared with BESLES-58246NR2/BESLES-58246NR2: the card is damaged";
const char* const europe_shares =
    "its clusters are shared with BASLUS-29174NR2/BASLUS-29174NR2: the card is damaged";
const char* const rez_through_free =
    "the clusters of BESCES-50501REZ/rez.ico run through free space: the card is damaged";
const char* const usa_bad_entry =
    "its folder holds an entry that is neither in use nor free: the card is damaged";
const char* const fat = "the card's FAT is damaged";

std::vector<Case> cases() {
    return {
        {"nothing damaged", nullptr, nullptr, nullptr, ok, ok, ok, ok, ok, ok, ""},
        {"the root running on past its end into a save",
         [](TableCard& t) {
             t.card.set_fat(t.root.back(), cf::fat_in_use | t.usa_save.file_clusters[0]);
         },
         nullptr, root_into_usa, ok, ok, root_into_usa, root_into_usa, root_into_usa, root_into_usa,
         ""},
        {"the root's second cluster leading into a save's data",
         [](TableCard& t) {
             t.card.set_fat(t.root[1], cf::fat_in_use | t.usa_save.file_clusters[0]);
         },
         nullptr, root_on, ok, ok, root_on, root_on, root_on, root_on, ""},
        {"the root's chain leaving the card",
         [](TableCard& t) { t.card.set_fat(t.root[1], cf::fat_in_use | 9000); }, nullptr, root_off,
         ok, ok, root_off, root_off, root_off, root_off, ""},
        {"the two saves' main files on one chain",
         [](TableCard& t) { t.set_entry_cluster(t.usa_save, 2, t.europe_save.file_clusters[0]); },
         nullptr, whole_card, usa_shares, europe_shares, ok, usa_shares, usa_shares, europe_shares,
         "BASLUS-29174NR2/BASLUS-29174NR2 and BESLES-58246NR2/BESLES-58246NR2 on this card are "
         "damaged and were left as they were. 70 KB on this card are held by no file and were "
         "left as they were."},
        {"two files of another game cross-linked",
         [](TableCard& t) {
             t.card.set_fat(t.data_system.file_clusters[1],
                            cf::fat_in_use | (t.rez.file_clusters[1] + 2));
         },
         nullptr, whole_card, ok, ok, ok, ok, ok, ok,
         "BEDATA-SYSTEM/icon.sys and BESCES-50501REZ/rez.ico on this card are damaged and were "
         "left as they were. 1 KB on this card is held by no file and was left as it was."},
        {"another game's file starting off the card",
         [](TableCard& t) { t.set_entry_cluster(t.rez, 3, 9000); }, nullptr, whole_card, ok, ok, ok,
         ok, ok, ok,
         "BESCES-50501REZ/rez.ico on this card is damaged and was left as it was. 46 KB on this "
         "card are held by no file and were left as they were."},
        {"another game's file running through free space",
         [](TableCard& t) { t.card.set_fat(t.rez.file_clusters[1] + 3, cf::fat_free); }, nullptr,
         whole_card, ok, ok, rez_through_free, rez_through_free, ok, ok,
         "BESCES-50501REZ/rez.ico on this card is damaged and was left as it was. 42 KB on this "
         "card are held by no file and were left as they were."},
        {"a save's folder holding an entry that is neither in use nor free",
         [](TableCard& t) {
             put_u16(t.card.data(),
                     t.card.entry_offset(t.usa_save.dir_cluster, 3) + cf::entry::mode,
                     cf::mode_exists);
         },
         nullptr, whole_card, usa_bad_entry, ok, ok, usa_bad_entry, usa_bad_entry, ok,
         "BASLUS-29174NR2 on this card is damaged and was left as it was. 1 KB on this card is "
         "held by no file and was left as it was."},
        {"the FAT page of the root's clusters past its ECC", nullptr,
         [](Bytes& image, const TableCard&) { break_page(image, 2 * 9); }, fat, ok, ok, fat, fat,
         fat, fat, ""},
        {"a FAT page that no chain needs past its ECC", nullptr,
         [](Bytes& image, const TableCard&) { break_page(image, 2 * 9 + 2 * 16 + 1); }, whole_card,
         ok, ok, fat, fat, ok, ok,
         "A page of the card's FAT cannot be read and was left as it was."},
        {"another game's folder past its ECC", nullptr,
         [](Bytes& image, const TableCard& t) { break_page(image, first_page(t.rez.dir_cluster)); },
         whole_card, ok, ok, ok, ok, ok, ok,
         "BESCES-50501REZ on this card is damaged and was left as it was. 50 KB on this card "
         "are held by no file and were left as they were."},
        {"a flipped bit in the superblock's indirect FAT list", nullptr,
         [](Bytes& image, const TableCard&) { image[cf::sb_ifc_list] ^= 0x04; }, whole_card, ok, ok,
         ok, ok, ok, ok, "", [](Bytes& image) { image[cf::sb_ifc_list] ^= 0x04; }},
    };
}

class CardDamage : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(tmp / "game", {{"Bob", test::game_save(5), saved}});
    }

    // Runs `act` on a fresh copy of `image` and checks what it did: refused with the reason,
    // the card as it was and no copy of it made; or done with the sentence on damage left, and
    // every file but those of `folder` as it was.
    void check_change(const Case& c, const char* what, const Bytes& image,
                      const std::string& folder, bool writes_folder, const char* expected,
                      const std::function<Outcome(const fs::path&)>& act) {
        SCOPED_TRACE(what);
        const fs::path card = tmp / "Mcd001.ps2";
        fs::remove(tmp / "Mcd001.ps2.bak");
        test::write_file(card, image);
        const Outcome outcome = act(card);
        const Bytes after = test::read_file(card);
        if (expected != ok) {
            EXPECT_FALSE(outcome.done);
            EXPECT_EQ(outcome.error, expected);
            EXPECT_TRUE(after == image);
            EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));
            return;
        }
        ASSERT_TRUE(outcome.done) << outcome.error;
        EXPECT_EQ(outcome.left_damaged, c.left);
        EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak"), image);
        const auto readable = [&c](Bytes bytes) {
            if (c.for_the_reading) c.for_the_reading(bytes);
            return bytes;
        };
        EXPECT_EQ(test::card_files_but(readable(after), folder),
                  test::card_files_but(readable(image), folder));
        // What the change wrote, read the same way: the profile's save, or nothing.
        const std::map<std::string, Bytes> files = test::card_files(readable(after));
        const auto main_file = files.find(folder + "/" + folder);
        if (!writes_folder) {
            EXPECT_EQ(main_file, files.end());
        } else {
            ASSERT_NE(main_file, files.end());
            const Bytes& entry_and_data = main_file->second;
            EXPECT_EQ(Bytes(entry_and_data.begin() + cf::entry_len, entry_and_data.end()),
                      test::game_save(5));
        }
    }

    Outcome export_to(const fs::path& card, const GameDisc& disc, bool overwrite) {
        ExportRequest request{tmp / "game", "Bob", disc, card, false, overwrite};
        return export_profile(request);
    }

    static Outcome delete_from(const fs::path& card, const std::string& folder) {
        Found save;
        save.path = card;
        save.folder = folder;
        save.kind = SourceKind::card_image;
        return delete_found(save);
    }

    test::TempFolder tmp;
};

TEST_F(CardDamage, EachChangeIsRefusedOnlyByDamageItTouches) {
    for (const Case& c : cases()) {
        for (const bool ecc : {false, true}) {
            if (c.on_image && !ecc) continue;
            SCOPED_TRACE(std::string(c.what) + (ecc ? ", with ECC" : ""));
            TableCard t;
            if (c.on_card) c.on_card(t);
            Bytes image = t.card.image(ecc);
            if (c.on_image) c.on_image(image, t);

            const fs::path listed = tmp / "listed.ps2";
            test::write_file(listed, image);
            std::vector<Found> found;
            std::vector<LookedAt> looked_at;
            open_source(listed, found, looked_at);
            if (c.card_reason != whole_card) {
                EXPECT_TRUE(found.empty());
                ASSERT_EQ(looked_at.size(), 1u);
                EXPECT_EQ(looked_at[0].reason, c.card_reason);
            } else {
                ASSERT_EQ(found.size(), 2u);
                EXPECT_EQ(found[0].reason, c.usa_reason);
                EXPECT_EQ(found[1].reason, c.europe_reason);
                EXPECT_EQ(found[0].data.empty(), std::string(c.usa_reason) != ok);
            }

            const GameDisc& usa_disc = game_discs()[0];
            const GameDisc& asia_disc = game_discs()[2];
            check_change(c, "an export for Asia", image, asia, true, c.new_export,
                         [&](const fs::path& card) { return export_to(card, asia_disc, false); });
            check_change(c, "an export over the USA save", image, usa, true, c.usa_overwrite,
                         [&](const fs::path& card) { return export_to(card, usa_disc, true); });
            check_change(c, "a delete of the USA save", image, usa, false, c.usa_delete,
                         [&](const fs::path& card) { return delete_from(card, usa); });
            check_change(c, "a delete of the Europe save", image, europe, false, c.europe_delete,
                         [&](const fs::path& card) { return delete_from(card, europe); });
        }
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
