/*
 * Exports a profile's save to a card image, a new or erased card, a folder or a save file, and
 * reads the results back. The fixture makes a small game folder with the profile Bob; export_to
 * turns a test's choices into one request and leaves the outcome in note and error. Two switches
 * decide what may be replaced: replace_file for a save file already at the target, overwrite for
 * the game's save already on a card or in a folder. Tests of refusals onto cards also check that
 * the card's bytes are unchanged and that no further backup was made.
 */
#include "write/card_export.h"
#include "write/export.h"

#include <gtest/gtest.h>

#include <functional>

#include "actions/export_plan.h"
#include "actions/export_target.h"
#include "card/card_format.h"
#include "card/card_reader.h"
#include "card/ps2_time.h"
#include "formats/cbs.h"
#include "formats/icon_sys.h"
#include "formats/max.h"
#include "formats/psu.h"
#include "os/faults.h"
#include "os/os.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/outcome_calls.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "write/write_and_replace.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
namespace cf = card_format;

// In UTC this is midnight; PS2 timestamps hold Japan time, nine hours ahead, which is why the
// checks go through ps2_time_to_unix and ps2_time_from_unix.
constexpr std::int64_t save_time = 1041292800;  // 2002-12-31 09:00 in Japan

// The tests depend on the order of game_discs(): index 0 gives the folder BASLUS-29174NR2, index 1
// gives BESLES-58246NR2 and index 3, used for the save files, gives BKSLPM-64410NR2.
const GameDisc& usa() {
    return game_discs()[0];
}
const GameDisc& europe() {
    return game_discs()[1];
}

// game is built from tmp and trash_home from trash, so each must stay below the member it reads.
// Folders replaced by an export land in the temporary trash on Linux, not in the user's own.
class Export : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(8), save_time}});
    }
    void make_profile_save(const std::string& name, const Bytes& save) {
        test::make_profile_save(game, name, save, save_time);
    }
    // note starts as a marker, so a test can tell an export that reported something from one that
    // left it alone; error is emptied so an old message cannot pass for a new one. The two flags
    // are adjacent bools and easy to swap: in export_to(card, usa(), false, true) the true is
    // overwrite.
    bool export_to(const fs::path& target, const GameDisc& disc = usa(), bool replace_file = false,
                   bool overwrite = false, const std::string& profile = "Bob") {
        note = "untouched";
        error.clear();
        return test::export_save({game, profile, disc, target, replace_file, overwrite}, note,
                                 error);
    }
    // A card holding another game's save, written as an 8 MiB card with ECC.
    fs::path make_card(const std::string& name) {
        test::CardBuilder builder;
        builder.add_folder("BESCES-50501REZ",
                           {{"BESCES-50501REZ", Bytes(3072, 9)}, {"icon.sys", Bytes(964, 8)}},
                           1000000000);
        test::write_file(tmp / name, builder.image(true));
        return tmp / name;
    }

    test::TempFolder tmp;
    test::TempFolder trash;
    test::ScopedEnv trash_home{"XDG_DATA_HOME", utf8_from_path(trash.path()).c_str()};
    fs::path game = tmp / "game";
    std::string note;
    std::string error;
};

void expect_timestamp(const Bytes& bytes, std::size_t at, std::int64_t t) {
    const Ps2Timestamp expected = ps2_time_from_unix(t);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at)))
        << "at " << at;
}

TEST_F(Export, TargetKinds) {
    const fs::path card = make_card("card.ps2");
    fs::copy_file(card, tmp / "card.max");
    test::write_text(tmp / "short.ps2", "Sony PS2 Memory Card");
    test::write_text(tmp / "text.txt", "hello");
    test::write_text(tmp / "text.mcd", "hello");
    fs::create_directories(tmp / "folder.psu");
    struct Case {
        const char* name;
        TargetKind kind;
        // Stays null for new cards and refused names. A folder named folder.psu still gets a
        // format, since the name gives it whatever stands there.
        const SaveFormat* format = nullptr;  // the save-file format its name gives
    };
    // A name that exists is judged differently from one that does not: missing.ps2 is a new card
    // to make, while short.ps2, which exists but holds only a card's opening text, is refused. A
    // save-file extension wins over content, so card.max, a copy of a real card, still counts as a
    // save file. Letter case does not matter, and a missing parent folder does not change the
    // answer.
    const Case cases[] = {
        {"card.ps2", TargetKind::kind_card_image},
        {"card.max", TargetKind::kind_save_file, &max_file_format},
        {"new.PSU", TargetKind::kind_save_file, &psu_file_format},
        {"new.Max", TargetKind::kind_save_file, &max_file_format},
        {"new.cbs", TargetKind::kind_save_file, &cbs_file_format},
        // Read, but never made.
        {"new.sps", TargetKind::kind_refused},
        {"new.xps", TargetKind::kind_refused},
        {"new.psv", TargetKind::kind_refused},
        {"folder.psu", TargetKind::kind_folder, &psu_file_format},
        {"short.ps2", TargetKind::kind_refused},
        {"text.txt", TargetKind::kind_refused},
        {"text.mcd", TargetKind::kind_refused},
        // Where nothing is, a card image's extension names a new card to make.
        {"missing.ps2", TargetKind::kind_new_card},
        {"NEW.MCD", TargetKind::kind_new_card},
        {"new.mc2", TargetKind::kind_new_card},
        {"new.Bin", TargetKind::kind_new_card},
        {"new.vmc", TargetKind::kind_new_card},
        {"new.VM2", TargetKind::kind_new_card},
        {"no folder/new.ps2", TargetKind::kind_new_card},
        {"missing.txt", TargetKind::kind_refused},
        {"new.ps3", TargetKind::kind_refused},
        {"new.psu2", TargetKind::kind_refused},
        {".PSU", TargetKind::kind_save_file, &psu_file_format},
        {"noext", TargetKind::kind_refused},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(target_kind(tmp / c.name), c.kind) << c.name;
        EXPECT_EQ(look_at_target(tmp / c.name).save_file_format, c.format) << c.name;
    }

    // A link that leads nowhere is something there: no new card is made in its place.
    std::error_code ec;
    // Making a link may be denied, as Windows does without the right privilege, so the error goes
    // into ec and the check is skipped then. symlink_status looks at the link itself, where status
    // would follow it and find nothing.
    fs::create_symlink(tmp / "nowhere.ps2", tmp / "dangling.ps2", ec);
    if (!ec && fs::is_symlink(fs::symlink_status(tmp / "dangling.ps2"))) {
        EXPECT_EQ(target_kind(tmp / "dangling.ps2"), TargetKind::kind_refused);
    }
}

TEST_F(Export, OntoACard) {
    const fs::path card = make_card("card.ps2");
    const Bytes before = test::read_file(card);
    ASSERT_TRUE(export_to(card)) << error;
    EXPECT_EQ(note, "the card's copy as it was is card.ps2.bak");
    EXPECT_EQ(test::read_file(tmp / "card.ps2.bak"), before);

    const Bytes after = test::read_file(card);
    const std::vector<SaveFolder> saves = read_card(after);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].name, "BASLUS-29174NR2");
    EXPECT_EQ(saves[0].saved, save_time);
    EXPECT_EQ(saves[0].files[0].data, test::game_save(8));

    // Every entry of the new folder carries the save.dat's time, in Japan time; the icon files
    // are the ones the export builds and takes from the game.
    CardReader reader(after);
    // The superblock comes first because it tells the reader where the card's tables and
    // directories lie. Root entries 0 and 1 are the folder itself and its parent, 2 is the other
    // game's folder and 3 the new one.
    reader.parse_superblock();
    const std::vector<CardEntry> root = reader.read_directory(0, 4);
    ASSERT_EQ(root[3].name, "BASLUS-29174NR2");
    // A directory entry's length counts entries, not bytes: 2 for the folder itself and its parent
    // plus 3 files gives the 5 below.
    const std::vector<CardEntry> entries = reader.read_directory(root[3].cluster, root[3].length);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[2].name, "BASLUS-29174NR2");
    EXPECT_EQ(entries[3].name, "icon.sys");
    EXPECT_EQ(entries[4].name, "rvx6.ico");
    EXPECT_EQ(reader.read_chain(entries[3].cluster, entries[3].length), build_icon_sys());
    EXPECT_EQ(reader.read_chain(entries[4].cluster, entries[4].length), test::game_icon());
    for (const CardEntry& e : entries) {
        if (e.name == "..") continue;
        EXPECT_EQ(ps2_time_to_unix(e.second, e.minute, e.hour, e.day, e.month, e.year), save_time)
            << e.name;
    }
}

TEST_F(Export, OntoACardNeverTouchesAnotherGamesSave) {
    const fs::path card = make_card("card.ps2");
    // Flattens the other game's folder into comparable bytes: its name first, then the contents of
    // each existing file. Two files make 3 items, and the size check on before keeps two empty
    // lists from passing as equal.
    auto other = [](const Bytes& image) {
        CardReader reader(image);
        reader.parse_superblock();
        std::vector<Bytes> files;
        const std::vector<CardEntry> root = reader.read_directory(0, 3);
        files.push_back(Bytes(root[2].name.begin(), root[2].name.end()));
        for (const CardEntry& e : reader.read_directory(root[2].cluster, root[2].length)) {
            if (cf::is_existing_file(e.mode))
                files.push_back(reader.read_chain(e.cluster, e.length));
        }
        return files;
    };
    const std::vector<Bytes> before = other(test::read_file(card));
    ASSERT_EQ(before.size(), 3u);
    ASSERT_TRUE(export_to(card)) << error;
    // The first export adds a folder beside the neighbour and the second has a save to replace, so
    // both paths run before the comparison.
    ASSERT_TRUE(export_to(card, usa(), false, true)) << error;  // and once more, replacing
    EXPECT_EQ(other(test::read_file(card)), before);
}

// Boot loaders share chains between their folders on purpose, other games' files may be
// damaged: an export onto such a card, and one that replaces the save, leaves them as they are.
TEST_F(Export, OntoACardWithCrossLinkedOrDamagedFoldersOfOtherPrograms) {
    using test::OtherPrograms;
    for (const OtherPrograms kind :
         {OtherPrograms::shared_boot_file, OtherPrograms::chain_off_the_card,
          OtherPrograms::chain_into_a_loop}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const test::CardWithOthers others = test::card_with_other_programs(
            kind, "BESLES-55555NR2", {{"BESLES-55555NR2", test::game_save(3)}});
        const fs::path card = tmp / ("others" + std::to_string(static_cast<int>(kind)) + ".ps2");
        const Bytes before = others.card.image();
        test::write_file(card, before);

        ASSERT_TRUE(export_to(card)) << error;
        ASSERT_TRUE(export_to(card, usa(), false, true)) << error;
        const Bytes after = test::read_file(card);
        EXPECT_EQ(test::other_programs_bytes(others, after),
                  test::other_programs_bytes(others, before));
        // The card came with a save of the game under another folder name, BESLES-55555NR2. Adding
        // and then replacing BASLUS-29174NR2 must leave that one alone, so two saves are expected.
        const std::vector<SaveFolder> saves = read_card(after);
        ASSERT_EQ(saves.size(), 2u);
        EXPECT_EQ(saves[0].files.at(0).data, test::game_save(3));
        EXPECT_EQ(saves[1].name, "BASLUS-29174NR2");
        EXPECT_EQ(saves[1].files.at(0).data, test::game_save(8));
    }
}

// A card never formatted (all erased flash, as an emulator makes a new card), with the spare
// area or without: the export formats it as a new card is made and writes the save, keeping the
// erased card as its backup. (It had been listed as an empty card and then refused as no card.)
TEST_F(Export, OntoACardNeverFormattedFormatsItFirst) {
    // Both sizes are 16384 pages: 0x800000 is 16384 times 512 bytes, and 0x840000 is 16384 times
    // 528, where each page has 16 spare bytes. The size must be the same afterwards, so formatting
    // has to keep the layout the card came with.
    for (const std::size_t size : {std::size_t{0x800000}, std::size_t{0x840000}}) {
        SCOPED_TRACE(size);
        const fs::path card = tmp / ("erased" + std::to_string(size) + ".ps2");
        const Bytes erased(size, 0xFF);
        test::write_file(card, erased);
        EXPECT_EQ(target_kind(card), TargetKind::kind_card_image);
        ASSERT_TRUE(export_to(card)) << error;
        EXPECT_EQ(note, "the card's copy as it was is " + card.filename().string() + ".bak");
        EXPECT_EQ(test::read_file(tmp / (card.filename().string() + ".bak")), erased);
        const Bytes now = test::read_file(card);
        EXPECT_EQ(now.size(), size);
        const std::vector<SaveFolder> saves = read_card(now);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].files.at(0).data, test::game_save(8));
    }
    // Erased, but not of a card's size: still no card to write onto.
    test::write_file(tmp / "odd.ps2", Bytes(0x800001, 0xFF));
    EXPECT_EQ(target_kind(tmp / "odd.ps2"), TargetKind::kind_refused);
}

TEST_F(Export, ACardAlreadyHoldingTheSave) {
    const fs::path card = make_card("card.ps2");
    ASSERT_TRUE(export_to(card)) << error;
    const Bytes once = test::read_file(card);
    // Ann's save differs from Bob's, so the bytes on the card show whose was written. The first
    // export left card.ps2.bak, so a backup from the refused one would be card.ps2.bak2.
    make_profile_save("Ann", test::game_save(9));
    EXPECT_FALSE(export_to(card, usa(), false, false, "Ann"));
    EXPECT_EQ(error, "the card has a save of the game in BASLUS-29174NR2 already");
    EXPECT_EQ(test::read_file(card), once);
    EXPECT_FALSE(fs::exists(tmp / "card.ps2.bak2"));

    // The backup name counts up past the existing one, so the older copy in card.ps2.bak is kept.
    // Replacing a save is one change with one backup, hence no card.ps2.bak3.
    ASSERT_TRUE(export_to(card, usa(), false, true, "Ann")) << error;
    EXPECT_EQ(note, "the card's copy as it was is card.ps2.bak2");
    EXPECT_EQ(test::read_file(tmp / "card.ps2.bak2"), once);
    EXPECT_FALSE(fs::exists(tmp / "card.ps2.bak3"));
    const std::vector<SaveFolder> saves = read_card(test::read_file(card));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].files[0].data, test::game_save(9));
}

// Works without files: export_to_card_image takes the card's bytes and returns the changed ones,
// so a step can start from an earlier result. Here a refusal arrives as a thrown Bad instead of
// through error.
TEST(ExportImage, ReplacesTheSaveOnACardHeldInMemory) {
    const OutSave first{"BASLUS-29174NR2", save_time, {{"BASLUS-29174NR2", test::game_save(8)}}};
    const OutSave second{"BASLUS-29174NR2", save_time, {{"BASLUS-29174NR2", test::game_save(9)}}};
    const Bytes once = export_to_card_image(test::CardBuilder().image(true), first, false);
    ASSERT_EQ(read_card(once).size(), 1u);
    EXPECT_EQ(read_card(once)[0].files.at(0).data, test::game_save(8));

    try {
        export_to_card_image(once, second, false);
        // Reached only when nothing was thrown; without this line a silent second write would get
        // past the try block unnoticed.
        ADD_FAILURE() << "a second save of the same name was written";
    } catch (const Bad& bad) {
        EXPECT_STREQ(bad.what(), "the card has a save of the game in BASLUS-29174NR2 already");
    }
    const Bytes twice = export_to_card_image(once, second, true);
    const std::vector<SaveFolder> saves = read_card(twice);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].files.at(0).data, test::game_save(9));
}

TEST_F(Export, IntoAFolder) {
    fs::create_directories(tmp / "memcards" / "Mcd001");
    const fs::path folder = tmp / "memcards" / "Mcd001";
    ASSERT_TRUE(export_to(folder, europe())) << error;
    EXPECT_EQ(note, "untouched");
    const fs::path save = folder / "BESLES-58246NR2";
    EXPECT_EQ(test::read_file(save / "BESLES-58246NR2"), test::game_save(8));
    EXPECT_EQ(test::read_file(save / "icon.sys"), build_icon_sys());
    EXPECT_EQ(test::read_file(save / "rvx6.ico"), test::game_icon());
    for (const char* f : {"BESLES-58246NR2", "icon.sys", "rvx6.ico"}) {
        EXPECT_EQ(os::last_write_time(save / f), save_time) << f;
    }

    // Refused without overwrite; with it the old folder goes to the Recycle Bin.
    make_profile_save("Ann", test::game_save(9));
    // The export writes no file of this name, so it would survive if the new save were merely
    // copied over the old folder.
    test::write_text(save / "extra.txt", "the old folder's own file");
    EXPECT_FALSE(export_to(folder, europe(), false, false, "Ann"));
    EXPECT_EQ(error, "there is a save of the game in " + utf8_from_path(save) + " already");
    ASSERT_TRUE(export_to(folder, europe(), false, true, "Ann")) << error;
    EXPECT_EQ(test::read_file(save / "BESLES-58246NR2"), test::game_save(9));
    EXPECT_FALSE(fs::exists(save / "extra.txt"));
}

TEST_F(Export, AFolderWhoseFilesCannotBeWrittenIsRemovedAgain) {
    fs::create_directories(tmp / "cards");
    for (int occurrence : {1, 2, 3}) {
        // The save, icon.sys and rvx6.ico are written in that order, so failing write number 2
        // means icon.sys fails with the save already on disk. The folder has to go in that case
        // too, or half a save would remain.
        os::fail_step(os::Step::write, occurrence);
        EXPECT_FALSE(export_to(tmp / "cards"));
        os::clear_faults();
        const char* names[] = {"BASLUS-29174NR2", "icon.sys", "rvx6.ico"};
        EXPECT_EQ(error, "cannot write " + utf8_from_path(tmp / "cards" / "BASLUS-29174NR2" /
                                                          names[occurrence - 1]));
        EXPECT_FALSE(fs::exists(tmp / "cards" / "BASLUS-29174NR2")) << occurrence;
    }
}

TEST_F(Export, AsSaveFiles) {
    struct Case {
        const char* name;
        std::function<SaveFolder(const Bytes&)> read;
        std::int64_t stored_time;
    };
    const Case cases[] = {
        {"save.psu", read_psu, save_time},
        {"save.MAX", read_max, 0},  // a .max file keeps no time of its own
        {"save.cbs", read_cbs, save_time},
    };
    for (const Case& c : cases) {
        const fs::path target = tmp / c.name;
        ASSERT_TRUE(export_to(target, game_discs()[3])) << error;
        EXPECT_EQ(note, "untouched");
        const SaveFolder f = c.read(test::read_file(target));
        EXPECT_EQ(f.name, "BKSLPM-64410NR2") << c.name;
        EXPECT_EQ(f.saved, c.stored_time) << c.name;
        ASSERT_EQ(f.files.size(), 3u);
        EXPECT_EQ(f.files[0].name, "BKSLPM-64410NR2");
        EXPECT_EQ(f.files[0].data, test::game_save(8));
        EXPECT_EQ(f.files[1].name, "icon.sys");
        EXPECT_EQ(f.files[1].data, build_icon_sys());
        EXPECT_EQ(f.files[2].name, "rvx6.ico");
        EXPECT_EQ(f.files[2].data, test::game_icon());
        // Even the .max target carries the time here, as the file's own modification time.
        EXPECT_EQ(os::last_write_time(target), save_time);

        // These bytes serve twice: for the timestamp, found at 0x34 when the file begins with C
        // (the .cbs) and at 0x08 in the .psu, and for showing that the refused export changed
        // nothing.
        const Bytes first = test::read_file(target);
        // The created timestamps carry the save's time in Japan time too.
        if (c.stored_time != 0) expect_timestamp(first, first[0] == 'C' ? 0x34 : 0x08, save_time);
        EXPECT_FALSE(export_to(target, game_discs()[3]));
        EXPECT_EQ(error, utf8_from_path(target) + " is there already");
        EXPECT_EQ(test::read_file(target), first);
        // A different disc is exported this time, so the folder name changing from BKSLPM-64410NR2
        // to BASLUS-29174NR2 proves the file was replaced.
        ASSERT_TRUE(export_to(target, usa(), true))
            << error;  // the window's own question was asked
        EXPECT_EQ(c.read(test::read_file(target)).name, "BASLUS-29174NR2");
    }
}

// A user's own file named like the target with ".new" (a card Mcd002.ps2.new, a bob.psu.new)
// is the user's: no export onto the target opens, truncates or removes it.
TEST_F(Export, AUsersDotNewFileBesideTheTargetStaysAsItWas) {
    const Bytes users = test::CardBuilder().image(false);
    for (const char* name : {"Mcd002.ps2", "bob.psu", "bob.max", "bob.cbs", "fresh.ps2"}) {
        const fs::path target = tmp / name;
        // Only this target exists beforehand, so the loop covers changing a card as well as making
        // new save files and, with fresh.ps2, a new card.
        if (std::string(name) == "Mcd002.ps2") make_card(name);
        test::write_file(tmp / (std::string(name) + ".new"), users);
        ASSERT_TRUE(export_to(target, usa(), true)) << name << ": " << error;
        EXPECT_EQ(test::read_file(tmp / (std::string(name) + ".new")), users) << name;
        // temporary_path must give a name other than the target's with .new added, or this check
        // would find the user's file.
        EXPECT_FALSE(fs::exists(temporary_path(target))) << name;
    }
}

TEST_F(Export, ACardNamedLikeASaveFileIsASaveFileToMake) {
    const fs::path card = make_card("card.ps2");
    fs::copy_file(card, tmp / "card.max");
    EXPECT_FALSE(export_to(tmp / "card.max"));
    EXPECT_EQ(error, utf8_from_path(tmp / "card.max") + " is there already");
    EXPECT_EQ(test::read_file(tmp / "card.max"), test::read_file(card));
}

TEST_F(Export, Refusals) {
    // The size is right but the first word is zero, so this one fails on how it begins; Short
    // fails on its size, 1000 bytes against 70880.
    make_profile_save("Zero", [] {
        Bytes b = test::game_save();
        put_u32(b, 0, 0);
        return b;
    }());
    make_profile_save("Short", Bytes(1000, 0));
    const fs::path card = make_card("card.ps2");
    const Bytes before = test::read_file(card);
    struct Case {
        std::string profile;
        fs::path target;
        std::string message;
    };
    const Case cases[] = {
        {"Nobody", card, "the profile Nobody has no save yet (play and save once)"},
        {"Player1", card, "the profile Player1 has no save yet (play and save once)"},
        {"Zero", card, "the profile's save.dat does not begin as the game's saves do"},
        {"Short", card, "the profile's save.dat is 1000 bytes, not the game's 70880"},
        {"Bob", tmp / "notes.txt",
         utf8_from_path(tmp / "notes.txt") + " is neither a PS2 memory card image, a folder, nor a "
                                             ".psu, .max or .cbs file to make"},
    };
    // Player1 is still refused with this file there: the save has to be in the profile's own
    // folder, where the next test puts it.
    test::write_file(game / "saves" / "save.dat", test::game_save());  // listed as Player1
    for (const Case& c : cases) {
        EXPECT_FALSE(export_to(c.target, usa(), false, false, c.profile)) << c.profile;
        EXPECT_EQ(error, c.message);
    }
    // One comparison after the loop covers all the refusals, since the card is not restored in
    // between.
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_FALSE(fs::exists(tmp / "card.ps2.bak"));
}

TEST_F(Export, Player1sSaveIsReadFromItsFolder) {
    make_profile_save("Player1", test::game_save(5));
    ASSERT_TRUE(export_to(tmp / "p1.psu", usa(), false, false, "Player1")) << error;
    EXPECT_EQ(read_psu(test::read_file(tmp / "p1.psu")).files[0].data, test::game_save(5));
}

TEST_F(Export, TheGamesIconMustBeThere) {
    const fs::path icon = game / "data" / "RVX6.ICO";
    const std::string message =
        "the game's icon " + utf8_from_path(icon) + " is missing or damaged";
    const Bytes good = test::game_icon();
    Bytes wrong = good;
    put_u32(wrong, 0, 0x00020000);
    // The icon is damaged in three ways: empty, cut to 19 bytes, and full length with a different
    // first word. The missing file after the loop must give the same message.
    for (const Bytes& bad : {Bytes(), Bytes(good.begin(), good.begin() + 19), wrong}) {
        test::write_file(icon, bad);
        EXPECT_FALSE(export_to(tmp / "x.psu"));
        EXPECT_EQ(error, message);
    }
    fs::remove(icon);
    EXPECT_FALSE(export_to(tmp / "x.psu"));
    EXPECT_EQ(error, message);
    EXPECT_FALSE(fs::exists(tmp / "x.psu"));
}

// What a card holds of the disc's save, read once: its time as the listing gives it, its files,
// and the card's bytes kept for the change.
TEST_F(Export, ReadsWhatACardHoldsOfTheSaveOnce) {
    const fs::path card = make_card("card.ps2");
    const auto there = [&](const fs::path& target, const std::string& name) {
        return read_card_target(target, name);
    };
    EXPECT_FALSE(there(card, "BASLUS-29174NR2").card_save_time.has_value());
    EXPECT_FALSE(there(card, "BASLUS-29174NR2").folder.has_value());
    ASSERT_TRUE(export_to(card)) << error;
    const SaveThere usa = there(card, "BASLUS-29174NR2");
    EXPECT_EQ(usa.card_save_time, std::optional<std::int64_t>(save_time));
    ASSERT_TRUE(usa.folder.has_value());
    ASSERT_EQ(usa.folder->files.size(), 3u);
    EXPECT_EQ(usa.folder->files[0].name, "BASLUS-29174NR2");
    ASSERT_TRUE(usa.card.has_value());
    EXPECT_EQ(usa.card->image, test::read_file(card));
    // Not a save of the game, and no card at all.
    EXPECT_FALSE(there(card, "BESCES-50501REZ").card_save_time.has_value());
    // A card that cannot be read still has card set, with the reason in unreadable. Callers must
    // look there and not take an empty card_save_time for a readable card without the save.
    const SaveThere none = there(tmp / "none.ps2", "BASLUS-29174NR2");
    EXPECT_FALSE(none.card_save_time.has_value());
    EXPECT_FALSE(none.card->unreadable.empty());
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
