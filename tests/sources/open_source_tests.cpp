/*
 * Builds folders, card images and save files in a temporary folder, opens them, and checks the two
 * lists that come back: the saves found, and the sources that were looked at and gave none. The
 * usual path is scan(), which opens one source into fresh lists, then only_reason(), which boils a
 * result without saves down to its single reason. A save that is recognised but cannot be used
 * still lands among the found ones, with a reason and not an empty string, so it matters which
 * list a test looks in. Reasons and labels are compared word for word, so rewording a message
 * fails here.
 */
#include "sources/open_source.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "card/card_format.h"
#include "formats/cbs.h"
#include "formats/max.h"
#include "formats/psu.h"
#include "formats/psv_format.h"
#include "formats/sps_format.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/permissions_hold.h"
#include "support/sharkport_and_psv_files.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Opening a source adds to these lists and does not clear them, so one Scan can collect several
// sources in the order they were opened.
struct Scan {
    // Holds damaged or unreadable saves too: an empty reason is what marks one as ready.
    std::vector<Found> found;
    // Sources that gave no save at all, each with the reason and a long and a short label.
    std::vector<LookedAt> looked_at;
};

Scan scan(const fs::path& path) {
    Scan s;
    open_source(path, s.found, s.looked_at);
    return s;
}

// The one LookedAt a source gave, as "reason", or what went wrong instead.
std::string only_reason(const Scan& s) {
    // Anything but one lone record gives a sentence that no source gives as its reason, so the
    // caller's comparison fails with readable text and looked_at[0] is not read from an empty
    // list.
    if (!s.found.empty() || s.looked_at.size() != 1) return "not exactly one looked-at record";
    return s.looked_at[0].reason;
}

// The main file takes the folder's own name, which is how a save is told from the other files
// beside it. The path must not end in a separator, because filename() would then be empty.
void make_save_folder(const fs::path& folder, const Bytes& main) {
    fs::create_directories(folder);
    test::write_file(folder / "icon.sys", Bytes(964, 0));
    test::write_file(folder / folder.filename(), main);
}

TEST(OpenSource, ASavesOwnFolder) {
    test::TempFolder tmp;
    const fs::path folder = tmp / "BASLUS-29174NR2";
    const Bytes save = test::game_save(5);
    make_save_folder(folder, save);
    // Set after the writing, which would otherwise leave the present time on the file. The save is
    // expected to carry the main file's time, since a folder on disk has no other record of it
    // here.
    test::set_mtime(folder / "BASLUS-29174NR2", 1100000000);

    const Scan s = scan(folder);
    ASSERT_EQ(s.found.size(), 1u);
    EXPECT_TRUE(s.looked_at.empty());
    EXPECT_EQ(s.found[0].kind, SourceKind::save_folder);
    EXPECT_EQ(s.found[0].from, "folder " + utf8_from_path(folder));
    EXPECT_EQ(s.found[0].from_short, "folder BASLUS-29174NR2");
    EXPECT_EQ(s.found[0].path, folder);
    EXPECT_EQ(s.found[0].data, save);
    EXPECT_EQ(s.found[0].saved, 1100000000);
}

// A save folder that lacks its main file is still a Found, not a LookedAt: the user is told which
// file is missing, and the time stays 0 although icon.sys has one.
TEST(OpenSource, ASavesOwnFolderWithoutItsMainFile) {
    test::TempFolder tmp;
    fs::create_directories(tmp / "BASLUS-29174NR2");
    test::write_file(tmp / "BASLUS-29174NR2" / "icon.sys", Bytes(964, 0));
    const Scan s = scan(tmp / "BASLUS-29174NR2");
    ASSERT_EQ(s.found.size(), 1u);
    EXPECT_EQ(s.found[0].reason, "the folder has no save file BASLUS-29174NR2 in it");
    EXPECT_EQ(s.found[0].saved, 0);
}

TEST(OpenSource, AFolderCardWithTwoGameSavesAndAnotherGames) {
    test::TempFolder tmp;
    const fs::path card = tmp / "Mcd001.ps2";
    make_save_folder(card / "BASLUS-29174NR2", test::game_save(1));
    make_save_folder(card / "BESLES-58246NR2", test::game_save(2));
    // This folder and the plain file after it must not be counted: one is another game's save, the
    // other has a fitting name but is no folder. Neither leaves a record, as looked_at is expected
    // to be empty.
    make_save_folder(card / "BESCES-50501REZ", Bytes(3072, 0));
    test::write_text(card / "BKSLPM-64410NR2", "a file, not a folder");

    const Scan s = scan(card);
    ASSERT_EQ(s.found.size(), 2u);
    EXPECT_TRUE(s.looked_at.empty());
    for (const Found& f : s.found) {
        EXPECT_EQ(f.kind, SourceKind::folder_card);
        EXPECT_EQ(f.path, card);
        EXPECT_EQ(f.from, "folder card " + utf8_from_path(card));
        EXPECT_EQ(f.from_short, "folder card Mcd001.ps2");
        EXPECT_EQ(f.reason, "");
    }
    // The listing order is the file system's: compare as a set.
    std::vector<std::string> names{s.found[0].folder, s.found[1].folder};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BASLUS-29174NR2", "BESLES-58246NR2"}));
}

TEST(OpenSource, AFolderCardWithoutGameSaves) {
    test::TempFolder tmp;
    make_save_folder(tmp / "cards" / "BESCES-50501REZ", Bytes(3072, 0));
    const Scan s = scan(tmp / "cards");
    EXPECT_EQ(only_reason(s), "no Nightrun 2 save in it");
    EXPECT_EQ(s.looked_at[0].label, "folder card " + utf8_from_path(tmp / "cards"));
    EXPECT_EQ(s.looked_at[0].short_label, "folder card cards");
    // A folder with nothing in it gets the same words as one that holds only another game's save.
    fs::create_directories(tmp / "empty");
    EXPECT_EQ(only_reason(scan(tmp / "empty")), "no Nightrun 2 save in it");
}

TEST(OpenSource, FilesOfNoKnownKind) {
    test::TempFolder tmp;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // The two text cases break off inside the words a formatted card begins with. The erased ones
    // turn on size: 0x800000 is 8 MiB, or 16384 pages of 512 bytes, and 0x840000 is the same pages
    // with 16 spare bytes each (16384 * 528 = 8650752). One MiB of 0xFF is too small to be taken
    // for a card.
    const Case cases[] = {
        {"empty.ps2", {}, "not a memory card or a save file this program knows"},
        {"three.ps2", Bytes{'S', 'o', 'n'}, "not a memory card or a save file this program knows"},
        {"notes.txt", test::text_bytes("Sony PS2 Memory Card Form\n"),
         "not a memory card or a save file this program knows"},
        {"erased.ps2", Bytes(0x800000, 0xFF),
         "an empty card, never formatted: an export onto it formats it first"},
        {"erased-ecc.ps2", Bytes(0x840000, 0xFF),
         "an empty card, never formatted: an export onto it formats it first"},
        // Erased, but of no size this program formats: only told for what it is.
        {"erased-16mib.ps2", Bytes(0x1000000, 0xFF), "an empty card, never formatted"},
        {"small-erased.ps2", Bytes(0x100000, 0xFF),
         "not a memory card or a save file this program knows"},
    };
    for (const Case& c : cases) {
        const fs::path file = tmp / c.name;
        test::write_file(file, c.bytes);
        const Scan s = scan(file);
        EXPECT_EQ(only_reason(s), c.reason) << c.name;
        // EXPECT_EQ goes on after a failure, so the count is asserted before looked_at[0] is read.
        ASSERT_EQ(s.looked_at.size(), 1u);
        // No kind stands in front of the path, not even for the erased cards: these labels are the
        // bare path and the bare file name.
        EXPECT_EQ(s.looked_at[0].label, utf8_from_path(file));
        EXPECT_EQ(s.looked_at[0].short_label, c.name);
    }
}

TEST(OpenSource, AMissingPathCannotBeRead) {
    test::TempFolder tmp;
    // A path that is not there gets the bare words, while a locked one also gets the system's
    // message in brackets.
    EXPECT_EQ(only_reason(scan(tmp / "nothing.ps2")), "cannot be read");
}

TEST(OpenSource, ADamagedCardGivesItsReason) {
    test::TempFolder tmp;
    Bytes image = test::CardBuilder().image();
    // Only the page length is spoilt. The rest of the superblock still says this is a card, so the
    // answer is a damaged card and not an unknown file.
    put_u16(image, card_format::sb_page_len, 0);
    test::write_file(tmp / "bad.ps2", image);
    EXPECT_EQ(only_reason(scan(tmp / "bad.ps2")), "the card's superblock is damaged");
}

TEST(OpenSource, ACardsSavesInRootOrderWithADamagedOneNotReady) {
    test::TempFolder tmp;
    test::CardBuilder card;
    card.add_folder("BKSLPM-64410NR2", {{"BKSLPM-64410NR2", test::game_save(1)}}, 1041292800);
    card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(2)}}, 0);
    test::write_file(tmp / "Mcd001.ps2", card.image(true));
    const Scan s = scan(tmp / "Mcd001.ps2");
    ASSERT_EQ(s.found.size(), 2u);
    // Added first and listed first, although BASLUS comes before BKSLPM by name. A card image
    // keeps the order of its root directory, so these checks can use fixed positions where the
    // folder card's test has to sort.
    EXPECT_EQ(s.found[0].folder, "BKSLPM-64410NR2");
    EXPECT_EQ(s.found[0].saved, 1041292800);
    EXPECT_EQ(s.found[0].kind, SourceKind::card_image);
    EXPECT_EQ(s.found[0].from_short, "card Mcd001.ps2");
    EXPECT_EQ(s.found[1].folder, "BASLUS-29174NR2");
    EXPECT_EQ(s.found[1].saved, 0);  // the card's time is invalid: no file time stands in

    // A third folder whose main file is longer than its chain is not ready; the others are.
    const auto placed =
        card.add_folder("BESLES-58246NR2", {{"BESLES-58246NR2", test::game_save(3)}}, 0);
    put_u32(card.data(), card.entry_offset(placed.dir_cluster, 2) + card_format::entry::length,
            90000);
    // Entries 0 and 1 of a PS2 directory are "." and "..", so entry 2 is the save's main file. Its
    // length now says 90000 while its cluster chain stays as it was built, and the reader runs out
    // of clusters first.
    test::write_file(tmp / "Mcd002.ps2", card.image());
    const Scan damaged = scan(tmp / "Mcd002.ps2");
    ASSERT_EQ(damaged.found.size(), 3u);
    EXPECT_EQ(damaged.found[0].reason, "");
    EXPECT_EQ(damaged.found[1].reason, "");
    EXPECT_EQ(damaged.found[2].reason,
              "its clusters end before its file does: the card is damaged");
    // The part that could be read is not handed out: a save that is not ready has no data.
    EXPECT_TRUE(damaged.found[2].data.empty());
    // A folder's directory running off the card fails only that save too, and a root directory
    // that does fails the whole card: nothing of it is offered.
    put_u32(card.data(), card.root_entry_offset(0) + card_format::entry::length, 5000);
    // Entry 0 of the root stands for the root itself, and its length counts entries, so 5000
    // claims far more than the chain holds. The third folder is still damaged in this image, yet
    // the one reason given is the root's.
    test::write_file(tmp / "Mcd003.ps2", card.image());
    EXPECT_EQ(only_reason(scan(tmp / "Mcd003.ps2")),
              "the root directory's clusters end before it does: the card is damaged");
}

TEST(OpenSource, NamesWithAccentsAndOtherScripts) {
    test::TempFolder tmp;
    const fs::path cards = tmp / "Sauvegardes été 存档";
    make_save_folder(cards / "BASLUS-29174NR2", test::game_save());
    const Scan s = scan(cards);
    ASSERT_EQ(s.found.size(), 1u);
    // The name comes back as UTF-8, letter for letter, with nothing escaped or replaced.
    EXPECT_EQ(s.found[0].from_short, "folder card Sauvegardes été 存档");
    EXPECT_EQ(s.found[0].from, "folder card " + utf8_from_path(cards));
    // Three zero bytes match no known kind, so this name travels through a LookedAt's label, where
    // the folder's went through a Found's.
    test::write_file(tmp / "carte mémoire.ps2", Bytes(3, 0));
    const Scan f = scan(tmp / "carte mémoire.ps2");
    ASSERT_EQ(f.looked_at.size(), 1u);
    EXPECT_EQ(f.looked_at[0].short_label, "carte mémoire.ps2");
}

TEST(OpenSource, OneScannerForManySourcesFindsWhatEachGives) {
    test::TempFolder tmp;
    test::CardBuilder big;
    big.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, 0);
    test::write_file(tmp / "big.ps2", big.image(true));
    test::write_file(tmp / "small.txt", test::text_bytes("notes"));
    test::CardBuilder other;
    other.add_folder("BESLES-58246NR2", {{"BESLES-58246NR2", test::game_save(2)}}, 0);
    test::write_file(tmp / "other.ps2", other.image(false));

    SourceScanner scanner;
    Scan together;
    Scan apart;
    // The first card comes again at the end, with a five-byte text, another card and a missing
    // file in between. Whatever the scanner kept from an earlier source would show as a difference
    // from open_source, which starts afresh for each.
    for (const char* name : {"big.ps2", "small.txt", "other.ps2", "missing.ps2", "big.ps2"}) {
        scanner.open(tmp / name, together.found, together.looked_at);
        open_source(tmp / name, apart.found, apart.looked_at);
    }
    // One save each from big.ps2, other.ps2 and big.ps2 again. The counts are asserted equal
    // before the loop, which uses one index for both lists.
    ASSERT_EQ(together.found.size(), 3u);
    ASSERT_EQ(together.found.size(), apart.found.size());
    for (std::size_t i = 0; i < together.found.size(); ++i) {
        EXPECT_EQ(together.found[i].folder, apart.found[i].folder);
        EXPECT_EQ(together.found[i].data, apart.found[i].data);
    }
    // Checked against the known bytes as well, because the loop only shows that both ways agree,
    // not that they are right.
    EXPECT_EQ(together.found[1].data, test::game_save(2));
    ASSERT_EQ(together.looked_at.size(), 2u);
    EXPECT_EQ(together.looked_at[0].reason, "not a memory card or a save file this program knows");
    EXPECT_EQ(together.looked_at[1].reason, "cannot be read");
}

TEST(OpenSource, AFolderGivenWithATrailingSeparatorIsStillASaveFolder) {
    test::TempFolder tmp;
    make_save_folder(tmp / "BASLUS-29174NR2", test::game_save());
    // Appending an empty path adds a trailing separator, and filename() of the result is empty.
    // The save's name, and with it the main file's, has to come from the part before the
    // separator.
    const fs::path with_separator = (tmp / "BASLUS-29174NR2") / "";
    const Scan s = scan(with_separator);
    ASSERT_EQ(s.found.size(), 1u);
    EXPECT_EQ(s.found[0].kind, SourceKind::save_folder);
    EXPECT_EQ(s.found[0].from_short, "folder BASLUS-29174NR2");
    EXPECT_EQ(s.found[0].reason, "");
}

TEST(OpenSource, SaveFilesOfTheGame) {
    test::TempFolder tmp;
    const OutSave save{"BASLUS-29174NR2", 1041292800, {{"BASLUS-29174NR2", test::game_save(2)}}};
    struct Case {
        const char* name;
        Bytes bytes;
        const char* kind;
        std::int64_t saved;
    };
    // The .sps and .xps cases hold the same bytes, two extensions for one format. The two b. cases
    // carry a time of 0 inside the file, which must stay 0 and not be replaced by the file's own
    // time.
    const Case cases[] = {
        {"a.psu", write_psu(save), "PSU file", 1041292800},
        {"a.max", write_max(save), "Max Drive file", 1100000000},  // the file's own time
        {"a.cbs", write_cbs(save), "CodeBreaker file", 1041292800},
        {"a.sps", test::make_sps(save), "SharkPort file", 1041292800},
        {"a.xps", test::make_sps(save), "SharkPort file", 1041292800},
        {"a.psv", test::make_psv(save), "PS3 save file", 1041292800},
        {"b.sps", test::make_sps({save.name, 0, save.files}), "SharkPort file", 0},
        {"b.psv", test::make_psv({save.name, 0, save.files}), "PS3 save file", 0},
    };
    for (const Case& c : cases) {
        const fs::path file = tmp / c.name;
        test::write_file(file, c.bytes);
        // Each file gets the same time, unlike the 1041292800 in the save, so the result shows
        // which of the two was used. Only the Max Drive case expects this one.
        test::set_mtime(file, 1100000000);
        const Scan s = scan(file);
        ASSERT_EQ(s.found.size(), 1u) << c.name;
        EXPECT_EQ(s.found[0].kind, SourceKind::save_file);
        EXPECT_EQ(s.found[0].from, std::string(c.kind) + " " + utf8_from_path(file));
        EXPECT_EQ(s.found[0].from_short, std::string(c.kind) + " " + c.name);
        EXPECT_EQ(s.found[0].saved, c.saved) << c.name;
        EXPECT_EQ(s.found[0].data, test::game_save(2));
        EXPECT_EQ(s.found[0].reason, "");
    }
}

// A file is what its content is, whatever its name says: a card named as a save file, a save
// file named as a card or as a save file of another format, or with no extension at all.
TEST(OpenSource, TakesAFileForWhatItsContentIsWhateverItsName) {
    test::TempFolder tmp;
    const std::string name = "BASLUS-29174NR2";
    const OutSave save{name, 1041292800, {{name, test::game_save(4)}}};
    struct Case {
        const char* name;
        Bytes bytes;
        const char* kind;  // the kind text in front of the path
        SourceKind source;
        std::int64_t saved;
    };
    // No name here tells what the bytes are, and both the kind text and the time must follow the
    // bytes. So max.psu takes the file's 1100000000, as any Max Drive file does, while psu.cbs
    // keeps the 1041292800 stored in it.
    const Case cases[] = {
        {"card.max", test::card_with({save}), "card", SourceKind::card_image, 1041292800},
        {"max.psu", write_max(save), "Max Drive file", SourceKind::save_file, 1100000000},
        {"cbs.ps2", write_cbs(save), "CodeBreaker file", SourceKind::save_file, 1041292800},
        {"psu.cbs", write_psu(save), "PSU file", SourceKind::save_file, 1041292800},
        {"psv.xps", test::make_psv(save), "PS3 save file", SourceKind::save_file, 1041292800},
        {"sps.psv", test::make_sps(save), "SharkPort file", SourceKind::save_file, 1041292800},
        {"no-extension", write_psu(save), "PSU file", SourceKind::save_file, 1041292800},
    };
    for (const Case& c : cases) {
        const fs::path file = tmp / c.name;
        test::write_file(file, c.bytes);
        test::set_mtime(file, 1100000000);
        const Scan s = scan(file);
        ASSERT_EQ(s.found.size(), 1u) << c.name;
        EXPECT_TRUE(s.looked_at.empty()) << c.name;
        EXPECT_EQ(s.found[0].kind, c.source) << c.name;
        EXPECT_EQ(s.found[0].from_short, std::string(c.kind) + " " + c.name);
        EXPECT_EQ(s.found[0].saved, c.saved) << c.name;
        EXPECT_EQ(s.found[0].data, test::game_save(4)) << c.name;
    }
    // A card never formatted named as a save file is still that card.
    const fs::path erased = tmp / "erased.psu";
    test::write_file(erased, Bytes(0x800000, 0xFF));
    EXPECT_EQ(only_reason(scan(erased)),
              "an empty card, never formatted: an export onto it formats it first");
}

TEST(OpenSource, SaveFilesFromOtherTools) {
    SKIP_WITHOUT_FIXTURES();
    // One save of another game in each of the five formats.
    const std::pair<const char*, const char*> cases[] = {
        {"real/BESCES-50501REZ.psu", "PSU file"},
        {"real/BESCES-50501REZ.max", "Max Drive file"},
        {"real/BESCES-50501REZ.cbs", "CodeBreaker file"},
        {"real/BESCES-50501REZ.sps", "SharkPort file"},
        {"real/BESCES-5050152455A.psv", "PS3 save file"},
    };
    for (const auto& [file, kind] : cases) {
        const fs::path path = test::fixture(file);
        const Scan s = scan(path);
        EXPECT_EQ(only_reason(s), "no Nightrun 2 save in it") << file;
        ASSERT_EQ(s.looked_at.size(), 1u);
        // The kind stands in front of the path because the file was read as that format; it just
        // holds no save of this game.
        EXPECT_EQ(s.looked_at[0].label, std::string(kind) + " " + utf8_from_path(path));
        EXPECT_EQ(s.looked_at[0].short_label,
                  std::string(kind) + " " + utf8_from_path(path.filename()));
    }
}

TEST(OpenSource, SharkPortAndPs3FilesThatHoldNoSaveOfTheGame) {
    test::TempFolder tmp;
    const OutSave save{"BASLUS-29174NR2", 1041292800, {{"BASLUS-29174NR2", test::game_save(2)}}};
    // The mode is stored with its high byte first, so 0x8427 goes in as 0x84, then 0x27. Its
    // 0x0020 bit marks a folder, where a file has 0x0010, so the save's one file now reads as a
    // folder inside the save.
    Bytes subfolder = test::make_sps(save);
    subfolder.at(test::sps_file_at(save, 0) + sps_format::hd_mode) = 0x84;  // 0x8427, swapped
    subfolder.at(test::sps_file_at(save, 0) + sps_format::hd_mode + 1) = 0x27;
    Bytes version_1 = test::make_psv(save);
    // With another version number the file is not recognised at all, so the reason is that of an
    // unknown file and not of a damaged one.
    put_u32(version_1, psv_format::hd_version, 1);
    Bytes cut_psv = test::make_psv(save);
    // 200 bytes are still enough to recognise the format, which is why the expected reason is a
    // cut file and not an unknown one.
    cut_psv.resize(200);
    struct Case {
        const char* name;
        Bytes bytes;
        std::string reason;
        std::string label;  // the kind text in front of the path, when recognition made it
    };
    // The kind goes into the label only when the file could be read through and held no save of
    // the game. A file whose reading fails is labelled with its bare path, even where its format
    // was clear, as with sub.sps and cut.psv.
    const Case cases[] = {
        {"ps1.psv", test::make_psv(save, 1), "no Nightrun 2 save in it", "PS3 save file "},
        {"other.sps", test::make_sps({"BESCES-50501REZ", 0, save.files}),
         "no Nightrun 2 save in it", "SharkPort file "},
        {"sub.sps", subfolder, "the save holds a folder, which a PS2 save does not", ""},
        {"cut.psv", cut_psv, "the file is cut short", ""},
        {"v1.psv", version_1, "not a memory card or a save file this program knows", ""},
    };
    for (const Case& c : cases) {
        const fs::path file = tmp / c.name;
        test::write_file(file, c.bytes);
        const Scan s = scan(file);
        EXPECT_EQ(only_reason(s), c.reason) << c.name;
        ASSERT_EQ(s.looked_at.size(), 1u);
        EXPECT_EQ(s.looked_at[0].label, c.label + utf8_from_path(file));
        EXPECT_EQ(s.looked_at[0].short_label, c.label + c.name);
    }
}

// The same reading from bytes held in memory, as the fuzz target drives it: nothing is read
// from disk, the path only names the records, and the time handed over is a .max save's.
TEST(OpenSource, ReadsAFilesBytesWithoutTheFile) {
    const std::string name = "BASLUS-29174NR2";
    const OutSave save{name, 1041292800, {{name, test::game_save(5)}}};
    const fs::path path = fs::path("no-such-folder") / "save.bin";
    // Differs from the time stored in the save, so each case shows which of the two was taken.
    const std::int64_t file_time = 1700000000;
    struct Case {
        Bytes bytes;
        std::int64_t saved;
    };
    const Case cases[] = {
        {write_max(save), file_time},   // a .max keeps no time: the file's is taken
        {write_psu(save), save.saved},  // a .psu keeps its own
        {test::card_with({{name, save.saved, save.files}}), save.saved},
    };
    for (const Case& c : cases) {
        Scan s;
        open_file_bytes(path, c.bytes, file_time, s.found, s.looked_at);
        ASSERT_EQ(s.found.size(), 1u);
        EXPECT_TRUE(s.looked_at.empty());
        EXPECT_EQ(s.found[0].path, path);
        EXPECT_EQ(s.found[0].saved, c.saved);
        EXPECT_EQ(s.found[0].data, test::game_save(5));
    }

    // Damage becomes the file's reason, under its path.
    Bytes cut = write_max(save);
    // 100 bytes still show a Max Drive file, so the reason is the cut and not an unknown kind.
    cut.resize(100);
    Scan s;
    open_file_bytes(path, cut, file_time, s.found, s.looked_at);
    EXPECT_EQ(only_reason(s), "the file is cut short");
    EXPECT_EQ(s.looked_at.at(0).label, utf8_from_path(path));
    EXPECT_EQ(s.looked_at.at(0).short_label, "save.bin");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// A file of `size` bytes that takes no room on the disk.
void put_sparse(const fs::path& file, std::uintmax_t size) {
    // The file has to exist before resize_file can change its size. The bytes it gains read as
    // zeros.
    test::write_file(file, {});
    fs::resize_file(file, size);
}

// What cannot be read says what it is, with the system's own reason.
TEST(OpenSource, WhatCannotBeReadSaysWhatItIsAndWhy) {
    test::TempFolder tmp;
    // 2 << 30 is 2147483648, one more than a signed 32-bit number can hold. The literal is widened
    // before the shift for that reason, and the reason text must show the size as a positive
    // number.
    constexpr std::uintmax_t huge = std::uintmax_t{2} << 30;  // a 2 GiB VMC
    put_sparse(tmp / "huge.vmc", huge);
    EXPECT_EQ(only_reason(scan(tmp / "huge.vmc")),
              "larger than any memory card (2147483648 bytes)");
    // A folder card whose save's main file is that large.
    make_save_folder(tmp / "big" / "BASLUS-29174NR2", {});
    put_sparse(tmp / "big" / "BASLUS-29174NR2" / "BASLUS-29174NR2", huge);
    // Opened once as a folder card and once as the save's own folder: both must give one Found
    // with the same reason.
    for (const fs::path& source : {tmp / "big", tmp / "big" / "BASLUS-29174NR2"}) {
        const Scan s = scan(source);
        ASSERT_EQ(s.found.size(), 1u);
        EXPECT_EQ(s.found[0].reason,
                  "its save file BASLUS-29174NR2 is larger than any memory card (2147483648 "
                  "bytes)");
    }

    const test::PermissionsHold hold;
    // A process that may pass over permission bits, such as root on POSIX, would read the locked
    // files and fail the cases below. The size checks above do not depend on that and have run by
    // now.
    if (!hold.why_not().empty()) GTEST_SKIP() << hold.why_not();
    // Asked of the system at run time, because the wording differs between platforms.
    const std::string denied = std::generic_category().message(EACCES);
    test::write_file(tmp / "locked.ps2", test::CardBuilder().image());
    fs::create_directories(tmp / "locked folder" / "BASLUS-29174NR2");
    make_save_folder(tmp / "shut" / "BASLUS-29174NR2", test::game_save(1));
    make_save_folder(tmp / "main locked" / "BASLUS-29174NR2", test::game_save(1));
    // Everything is built before anything is locked, since nothing can be created inside a folder
    // that has no rights left.
    fs::permissions(tmp / "locked.ps2", fs::perms::none);
    fs::permissions(tmp / "locked folder", fs::perms::none);
    fs::permissions(tmp / "shut" / "BASLUS-29174NR2", fs::perms::none);
    fs::permissions(tmp / "main locked" / "BASLUS-29174NR2" / "BASLUS-29174NR2", fs::perms::none);
    struct Case {
        fs::path source;
        std::string reason;  // the LookedAt's, or the one Found's
    };
    const std::string unreadable_main =
        "its save file BASLUS-29174NR2 cannot be read (" + denied + ")";
    // The wording depends on what is locked. A card file or a folder of saves cannot be read
    // itself. A save's folder cannot be looked into either, yet the reason names its main file,
    // the same as when only that file is locked, and whether the save or the folder above it was
    // opened.
    const Case cases[] = {
        {tmp / "locked.ps2", "cannot be read (" + denied + ")"},
        {tmp / "locked folder", "cannot be read (" + denied + ")"},
        {tmp / "shut", unreadable_main},
        {tmp / "shut" / "BASLUS-29174NR2", unreadable_main},
        {tmp / "main locked", unreadable_main},
        {tmp / "main locked" / "BASLUS-29174NR2", unreadable_main},
    };
    for (const Case& c : cases) {
        const Scan s = scan(c.source);
        // The reason may sit in either list: in a LookedAt when the source itself could not be
        // opened, in a Found when it is a save whose main file could not be read.
        if (s.found.empty()) {
            EXPECT_EQ(only_reason(s), c.reason) << c.source;
        } else {
            ASSERT_EQ(s.found.size(), 1u) << c.source;
            EXPECT_EQ(s.found[0].reason, c.reason) << c.source;
        }
    }
    // A folder without rights cannot be listed or emptied, so both get theirs back before tmp
    // goes. The locked files need nothing, as on POSIX deleting a file takes rights on its folder
    // and not on the file.
    fs::permissions(tmp / "locked folder", fs::perms::owner_all);
    fs::permissions(tmp / "shut" / "BASLUS-29174NR2", fs::perms::owner_all);
}

// A folder without a save folder of its own but with card images in it (a copy of a loader's
// VMC folder, an SD card's Card1) is those cards, one level deep.
TEST(OpenSource, AFolderOfCardImagesIsThoseCards) {
    test::TempFolder tmp;
    const fs::path vmc = tmp / "VMC";
    // The seed makes each card's save data different, so the checks can tell which card a save
    // came from.
    auto card_with = [](const char* folder, std::uint32_t seed) {
        test::CardBuilder card;
        card.add_folder(folder, {{folder, test::game_save(seed)}}, 0);
        return card.image();
    };
    fs::create_directories(vmc / "deeper");
    test::write_file(vmc / "Card1-10.mcd", card_with("BESLES-58246NR2", 2));
    test::write_file(vmc / "Card1-2.mcd", card_with("BASLUS-29174NR2", 1));
    // A good card image with a save in it, yet it must leave no record. Within a folder the name
    // does count, unlike for a file that is opened directly. The card in "deeper" is left out
    // because subfolders are not searched for images.
    test::write_file(vmc / "Card1-2.mcd.bak", card_with("BASLUS-29174NR2", 9));
    test::write_file(vmc / "empty.bin", test::CardBuilder().image());
    test::write_file(vmc / "notes.txt", test::text_bytes("not a card"));
    test::write_file(vmc / "deeper" / "deep.mcd", card_with("BKSLPM-64410NR2", 4));
    const Scan s = scan(vmc);
    ASSERT_EQ(s.found.size(), 2u);
    // Card1-2 comes before Card1-10: the numbers in the names are compared as numbers. Compared as
    // plain text, "10" would come first, and Card1-10.mcd was also written first.
    EXPECT_EQ(s.found[0].from, "card " + utf8_from_path(vmc / "Card1-2.mcd"));
    EXPECT_EQ(s.found[0].kind, SourceKind::card_image);
    EXPECT_EQ(s.found[0].path, vmc / "Card1-2.mcd");
    EXPECT_EQ(s.found[0].data, test::game_save(1));
    EXPECT_EQ(s.found[1].from, "card " + utf8_from_path(vmc / "Card1-10.mcd"));
    EXPECT_EQ(s.found[1].data, test::game_save(2));
    // The formatted card without saves is told of, but notes.txt, the .bak file and the deeper
    // card are passed over without a word.
    ASSERT_EQ(s.looked_at.size(), 1u);
    EXPECT_EQ(s.looked_at[0].label, "card " + utf8_from_path(vmc / "empty.bin"));
    EXPECT_EQ(s.looked_at[0].reason, "no Nightrun 2 save in it");

    // A save folder of the game makes it a folder card, whatever else it holds.
    make_save_folder(vmc / "BISLPM-69023NR2", test::game_save(3));
    const Scan folder_card = scan(vmc);
    ASSERT_EQ(folder_card.found.size(), 1u);
    EXPECT_EQ(folder_card.found[0].from, "folder card " + utf8_from_path(vmc));
    EXPECT_TRUE(folder_card.looked_at.empty());

    // Nothing of either: a folder card without a save.
    fs::create_directories(tmp / "photos");
    test::write_file(tmp / "photos" / "a.jpg", test::text_bytes("jpg"));
    EXPECT_EQ(only_reason(scan(tmp / "photos")), "no Nightrun 2 save in it");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
