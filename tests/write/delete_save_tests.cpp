/*
 * Deletes a game save from a card image, a folder card and a save's own folder, and checks that
 * refused deletions change nothing. Where a source is on disk, found_in describes it as a Found,
 * delete_save acts on that, and the test then reads the disk again. The outcome comes back through
 * the fixture's two strings: note on success, error on refusal. Card images are compared with
 * bytes kept from before, so neighbouring folders and the backup are checked as well as the save
 * itself.
 */
#include "write/delete_save.h"

#include <gtest/gtest.h>

#include "card/card_format.h"
#include "card/card_reader.h"
#include "card/card_writer.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/card_writer_probe.h"
#include "support/found_in.h"
#include "support/outcome_calls.h"
#include "support/scoped_env.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
namespace cf = card_format;

// Members are built in the order written, so trash must stay above trash_home, which takes its
// path. Pointing XDG_DATA_HOME there keeps deleted folders out of the user's real trash on Linux.
class DeleteSave : public ::testing::Test {
  protected:
    test::TempFolder tmp;
    test::TempFolder trash;
    test::ScopedEnv trash_home{"XDG_DATA_HOME", utf8_from_path(trash.path()).c_str()};
    std::string note;
    std::string error;
};

TEST_F(DeleteSave, FromACardImage) {
    test::CardBuilder builder;
    // The other game's save goes in first and so takes root entry 2, after the entries for the
    // folder itself and its parent; the save to delete is entry 3.
    builder.add_folder("BESCES-50501REZ", {{"BESCES-50501REZ", Bytes(3072, 9)}}, 1000000000);
    const auto placed =
        builder.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save()}}, 1041292800);
    const fs::path card = tmp / "card.ps2";
    const Bytes before = builder.image(true);
    test::write_file(card, before);
    const Found save = test::found_in(card, "BASLUS-29174NR2");

    ASSERT_TRUE(test::delete_save(save, note, error)) << error;
    EXPECT_EQ(note, "the card's copy as it was is card.ps2.bak");
    EXPECT_EQ(test::read_file(tmp / "card.ps2.bak"), before);
    const Bytes after = test::read_file(card);
    // read_card lists the game's own saves, so it comes back empty although the other game's
    // folder is still on the card.
    EXPECT_TRUE(read_card(after).empty());

    // Only bit 15 of the folder's entry is cleared, and its clusters are free again.
    CardReader reader(after);
    reader.parse_superblock();
    const std::vector<CardEntry> root = reader.read_directory(0, 4);
    EXPECT_EQ(root[3].mode, cf::written_directory_mode & ~cf::mode_exists);
    EXPECT_EQ(root[3].name, "BASLUS-29174NR2");
    EXPECT_EQ(root[2].mode, cf::written_directory_mode);  // the other game's save stays
    CardWriter fat = make_card_writer(after);
    // A save of 70880 bytes fills 69 clusters of 1024 bytes and 224 bytes of another, hence 70.
    // Counting up from the first cluster relies on the builder placing the file in one unbroken
    // run.
    for (std::uint32_t c = placed.file_clusters[0]; c < placed.file_clusters[0] + 70; ++c) {
        ASSERT_EQ(CardWriterProbe::fat_entry(fat, c).value, cf::fat_free) << c;
    }
    EXPECT_EQ(CardWriterProbe::fat_entry(fat, placed.dir_cluster).value, cf::fat_free);

    // A second delete with the Found kept from before changes nothing.
    note.clear();
    EXPECT_FALSE(test::delete_save(save, note, error));
    EXPECT_EQ(error, "there is no BASLUS-29174NR2 on the card");
    EXPECT_EQ(test::read_file(card), after);
    EXPECT_FALSE(fs::exists(tmp / "card.ps2.bak2"));
}

// Boot loaders share chains between their folders on purpose, other games' files may be
// damaged: the save is deleted beside them and they stay as they are.
TEST_F(DeleteSave, FromACardWithCrossLinkedOrDamagedFoldersOfOtherPrograms) {
    using test::OtherPrograms;
    for (const OtherPrograms kind :
         {OtherPrograms::shared_boot_file, OtherPrograms::chain_off_the_card,
          OtherPrograms::chain_into_a_loop}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const test::CardWithOthers others = test::card_with_other_programs(
            kind, "BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save()}});
        // Each kind gets its own card file, so a backup left by one pass cannot meet the next.
        const fs::path card = tmp / ("others" + std::to_string(static_cast<int>(kind)) + ".ps2");
        const Bytes before = others.card.image();
        test::write_file(card, before);

        ASSERT_TRUE(test::delete_save(test::found_in(card, "BASLUS-29174NR2"), note, error))
            << error;
        const Bytes after = test::read_file(card);
        EXPECT_EQ(test::other_programs_bytes(others, after),
                  test::other_programs_bytes(others, before));
        EXPECT_TRUE(read_card(after).empty());
    }
}

TEST_F(DeleteSave, FromAFolderCardToTheRecycleBin) {
    const fs::path card = tmp / "Mcd001";
    fs::create_directories(card / "BASLUS-29174NR2");
    fs::create_directories(card / "BESCES-50501REZ");
    test::write_file(card / "BASLUS-29174NR2" / "BASLUS-29174NR2", test::game_save());
    test::write_text(card / "BASLUS-29174NR2" / "icon.sys", "icon");
    test::write_text(card / "BESCES-50501REZ" / "BESCES-50501REZ", "other");
    ASSERT_TRUE(test::delete_save(test::found_in(card, "BASLUS-29174NR2"), note, error)) << error;
    EXPECT_EQ(note, "its folder is in the Recycle Bin, which can restore it");
    EXPECT_FALSE(fs::exists(card / "BASLUS-29174NR2"));
    EXPECT_TRUE(fs::exists(card / "BESCES-50501REZ" / "BESCES-50501REZ"));
}

TEST_F(DeleteSave, ASavesOwnFolderGoesWhole) {
    // Here found_in gets the save's folder itself, not a card folder around it, and the folder it
    // was given is what must disappear.
    const fs::path folder = tmp / "BESLES-58246NR2";
    fs::create_directories(folder);
    test::write_file(folder / "BESLES-58246NR2", test::game_save());
    ASSERT_TRUE(test::delete_save(test::found_in(folder, "BESLES-58246NR2"), note, error)) << error;
    EXPECT_EQ(note, "its folder is in the Recycle Bin, which can restore it");
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(DeleteSave, ASaveFileIsNotDeletedHere) {
    // The Found is filled in by hand and nothing exists at its path, so the refusal has to come
    // from the kind alone.
    Found save;
    save.kind = SourceKind::save_file;
    save.folder = "BASLUS-29174NR2";
    save.path = tmp / "old saves" / "nightrun.max";
    EXPECT_FALSE(test::delete_save(save, note, error));
    EXPECT_EQ(error, "a save file is not deleted here: it is the file nightrun.max itself");
}

TEST_F(DeleteSave, ASubfolderInTheSaveIsLeftAlone) {
    test::CardBuilder builder;
    // Files follow the entries for the folder itself and its parent, so the save is entry 2 and
    // sub is entry 3, the one whose mode is changed below.
    const auto placed = builder.add_folder(
        "BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save()}, {"sub", Bytes()}}, 0);
    // Make the second entry a folder.
    put_u16(builder.data(), builder.entry_offset(placed.dir_cluster, 3) + cf::entry::mode,
            cf::written_directory_mode);
    const fs::path card = tmp / "card.ps2";
    test::write_file(card, builder.image());
    EXPECT_FALSE(test::delete_save(test::found_in(card, "BASLUS-29174NR2"), note, error));
    EXPECT_EQ(error, "the save's folder has a folder in it; it is left as it is");
    EXPECT_EQ(test::read_file(card), builder.image());
    EXPECT_FALSE(fs::exists(tmp / "card.ps2.bak"));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
