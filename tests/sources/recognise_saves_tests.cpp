/*
 * Checks how recognise_saves turns the folders of one source into found saves, or into a single
 * looked-at line when none belongs to the game. Each test builds its folders in memory, runs them
 * through a helper that gathers both output lists, and compares titles, times and reasons exactly.
 * An empty reason marks a save that is ready; a refused one is still found, with its reason but
 * without its data.
 */
#include "sources/recognise_saves.h"

#include <gtest/gtest.h>

#include "os/text.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

const std::filesystem::path source = path_from_utf8("cards/Mcd001.ps2");

struct Result {
    std::vector<Found> found;
    std::vector<LookedAt> looked_at;
};

// Each call starts with empty lists, so counts never include an earlier call's results.
Result recognise(const std::vector<SaveFolder>& folders, std::int64_t fallback = 0,
                 SourceKind kind = SourceKind::card_image, const std::string& kind_text = "card") {
    Result r;
    recognise_saves(r.found, kind_text, source, kind, folders, fallback, r.looked_at);
    return r;
}

// The main file bears the folder's own name and follows icon.sys. Tests that need it missing or
// doubled build the SaveFolder by hand.
SaveFolder folder(const std::string& name, Bytes main, std::int64_t saved = 0) {
    return SaveFolder{name, saved, {{"icon.sys", Bytes(964, 1)}, {name, std::move(main)}}};
}

TEST(RecogniseSaves, AReadySave) {
    const Bytes save = test::game_save();
    const Result r = recognise({folder("BASLUS-29174NR2", save, 1041292800)});
    ASSERT_EQ(r.found.size(), 1u);
    EXPECT_TRUE(r.looked_at.empty());
    const Found& f = r.found[0];
    EXPECT_EQ(f.path, source);
    EXPECT_EQ(f.folder, "BASLUS-29174NR2");
    EXPECT_EQ(f.kind, SourceKind::card_image);
    EXPECT_EQ(f.from, "card " + utf8_from_path(source));
    EXPECT_EQ(f.from_short, "card Mcd001.ps2");
    EXPECT_EQ(f.title, "USA save (BASLUS-29174NR2)");
    EXPECT_EQ(f.saved, 1041292800);
    EXPECT_EQ(f.data, save);
    EXPECT_EQ(f.reason, "");
}

TEST(RecogniseSaves, TitlesByRegion) {
    const std::pair<const char*, const char*> cases[] = {
        {"BASLUS-29174NR2", "USA save (BASLUS-29174NR2)"},
        {"BESLES-58246NR2", "Europe save (BESLES-58246NR2)"},
        {"BISLPM-69023NR2", "Asia save (BISLPM-69023NR2)"},
        {"BKSLPM-64410NR2", "Korea save (BKSLPM-64410NR2)"},
        {"BXSCUS-97113NR2", "SCUS-97113 save (BXSCUS-97113NR2)"},  // an unknown disc
        {"BASLUS-29174RVX6", "USA save (BASLUS-29174RVX6)"},
    };
    // The RVX6 row gets a title although Reasons shows such a save refused: the title does not
    // depend on the save being usable.
    for (const auto& [name, title] : cases) {
        const Result r = recognise({folder(name, test::game_save())});
        ASSERT_EQ(r.found.size(), 1u) << name;
        EXPECT_EQ(r.found[0].title, title);
    }
    // An unknown disc's save is judged like any other.
    EXPECT_EQ(recognise({folder("BXSCUS-97113NR2", test::game_save())}).found[0].reason, "");
}

TEST(RecogniseSaves, Reasons) {
    Bytes zero_first_word = test::game_save();
    // Clears the first four bytes but keeps the length, so the size check cannot be what refuses
    // this save.
    put_u32(zero_first_word, 0, 0);
    struct Case {
        SaveFolder folder;
        const char* reason;
    };
    // The 70000-byte save is all zeros and so begins wrongly too; expecting the size reason fixes
    // the order of the two checks. An empty main file counts as a wrong size, not as a missing
    // file.
    const Case cases[] = {
        {folder("BESLES-58246RVX6", test::game_save()),
         "a save of a pre-release version of the game, not of the released one the port plays"},
        {folder("BASLUS-29174NR2", Bytes(70000, 0)),
         "its save is 70000 bytes, not the game's 70880"},
        {folder("BASLUS-29174NR2", zero_first_word),
         "its save does not begin as the game's saves do"},
        {folder("BASLUS-29174NR2", {}), "its save is 0 bytes, not the game's 70880"},
        {SaveFolder{"BASLUS-29174NR2", 0, {{"icon.sys", Bytes(964, 0)}}},
         "the folder has no save file BASLUS-29174NR2 in it"},
    };
    for (const Case& c : cases) {
        const Result r = recognise({c.folder});
        ASSERT_EQ(r.found.size(), 1u);
        EXPECT_EQ(r.found[0].reason, c.reason) << c.folder.name;
        EXPECT_TRUE(r.found[0].data.empty());
    }
}

TEST(RecogniseSaves, TheLastMainFileCounts) {
    SaveFolder twice{"BASLUS-29174NR2",
                     0,
                     {{"BASLUS-29174NR2", Bytes(10, 0)}, {"BASLUS-29174NR2", test::game_save()}}};
    EXPECT_EQ(recognise({twice}).found[0].reason, "");
    // With the good save now first and the 10-byte one last, the save is refused: position
    // decides, not which file is valid.
    std::swap(twice.files[0], twice.files[1]);
    EXPECT_EQ(recognise({twice}).found[0].reason, "its save is 10 bytes, not the game's 70880");
}

TEST(RecogniseSaves, FallbackTimeOnlyWhenTheFolderHasNone) {
    // A time of 0 stands for none: 0 with fallback 1234 gives 1234, 99 stays 99, and 0 with
    // fallback 0 stays 0.
    EXPECT_EQ(recognise({folder("BASLUS-29174NR2", test::game_save(), 0)}, 1234).found[0].saved,
              1234);
    EXPECT_EQ(recognise({folder("BASLUS-29174NR2", test::game_save(), 99)}, 1234).found[0].saved,
              99);
    EXPECT_EQ(recognise({folder("BASLUS-29174NR2", test::game_save(), 0)}, 0).found[0].saved, 0);
}

TEST(RecogniseSaves, OtherGamesFoldersLeaveOneLookedAt) {
    // The second name lacks only the final 2 of the game's folder name and still counts as
    // foreign. Two such folders give one line for the whole source.
    const Result r =
        recognise({folder("BESCES-50501REZ", Bytes(3072, 0)), folder("BASLUS-29174NR", {})}, 0,
                  SourceKind::save_file, "PSU file");
    EXPECT_TRUE(r.found.empty());
    ASSERT_EQ(r.looked_at.size(), 1u);
    EXPECT_EQ(r.looked_at[0].label, "PSU file " + utf8_from_path(source));
    EXPECT_EQ(r.looked_at[0].reason, "no Nightrun 2 save in it");
    EXPECT_EQ(r.looked_at[0].short_label, "PSU file Mcd001.ps2");
    EXPECT_EQ(recognise({}).looked_at.size(), 1u);
}

TEST(RecogniseSaves, KeepsTheSourcesOrder) {
    // The Korean save comes first though its name sorts after the USA one, so any sorting would
    // show. The foreign folder leaves no line because the source did give saves.
    const Result r =
        recognise({folder("BKSLPM-64410NR2", test::game_save(1)), folder("BESCES-50501REZ", {}),
                   folder("BASLUS-29174NR2", test::game_save(2))});
    ASSERT_EQ(r.found.size(), 2u);
    EXPECT_EQ(r.found[0].folder, "BKSLPM-64410NR2");
    EXPECT_EQ(r.found[1].folder, "BASLUS-29174NR2");
    EXPECT_TRUE(r.looked_at.empty());
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
