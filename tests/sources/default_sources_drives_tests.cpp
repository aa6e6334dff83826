// The cards on removable drives: the folders where Open PS2 Loader, memory-card emulators and a
// PS3 keep them, each drive looked through whole or reported in one record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "os/faults.h"
#include "os/text.h"
#include "sources/default_sources.h"
#include "support/permissions_hold.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// A file at `relative` (with '/' between its folders) under `root`, its folders made first.
fs::path put(const fs::path& root, const std::string& relative) {
    const fs::path file = root / path_from_utf8(relative);
    fs::create_directories(file.parent_path());
    test::write_text(file, "x");
    return file;
}

std::string relative_text(const fs::path& root, const fs::path& path) {
    std::string text = utf8_from_path(path.lexically_relative(root));
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// The sources as paths below `root`, with '/' between their folders, sorted.
std::vector<std::string> below(const fs::path& root, const std::vector<fs::path>& sources) {
    std::vector<std::string> names;
    for (const fs::path& p : sources)
        names.push_back(relative_text(root, p));
    std::sort(names.begin(), names.end());
    return names;
}

DefaultSources on_drives(const std::vector<fs::path>& drives) {
    return find_default_sources(DefaultPlaces{{}, {}, drives});
}

TEST(DefaultSourcesOnDrives, TheDevicesFoldersAndNoDeeper) {
    test::TempFolder drive;
    const char* const taken[] = {
        "VMC/OPL.bin",
        "VMC/Game.VMC",
        "VMC/card.ps2",
        "MemoryCards/PS2/loose.mcd",
        "MemoryCards/PS2/Card1/Card1-1.mcd",
        "MemoryCards/PS2/Card1/Card1-2.MCD",
        "MemoryCards/PS2/SLUS-29174/SLUS-29174-1.mcd",
        "MemoryCards/PS2/Card2/Card2-1.mc2",
        "MemoryCards/PS2/PS3/exported.vm2",
        "PS2/MemoryCard1/MemoryCard1-1.mc2",  // MemCard PRO2's ordinary cards
        "PS2/SLUS-29174/SLUS-29174-2.mc2",    // and its cards of one game
        "PS2/loose.mc2",
        "PS3/EXPORT/PSV/BASLUS-29174NR2.psv",
        "PS3/EXPORT/PSV/other.PSV",
    };
    const char* const left[] = {
        "card.ps2",  // the drive's own top folder is no device's
        "save.psv",
        "VMC/notes.txt",
        "VMC/save.psu",  // save files are not kept there
        "VMC/OPL.bin.bak",
        "VMC/OPL.bin.bak2",
        "VMC/deeper/deep.bin",
        "MemoryCards/PS2/Card1/deeper/deep.mcd",
        "MemoryCards/PS2/Card1/Card1-1.mcd.bak",
        "MemoryCards/PS2/Card1/readme.txt",
        "MemoryCards/PS1/Card1/Card1-1.mcd",  // the emulator's PlayStation cards
        "MemoryCards/loose.mcd",
        "PS2/SLUS-29174/name.txt",
        "PS2/SLUS-29174/deeper/deep.mc2",
        "PS3/EXPORT/PSV/card.VM2",
        "PS3/EXPORT/PSV/deeper/deep.psv",
        "PS3/EXPORT/loose.psv",
        "PS3/SAVEDATA/x.psv",
    };
    for (const char* name : taken)
        put(drive.path(), name);
    for (const char* name : left)
        put(drive.path(), name);
    fs::create_directories(drive / "VMC" / "folder.bin");  // a folder is no card
    fs::create_directories(drive / "MemoryCards" / "PS2" / "Card3" / "folder.mcd");

    const DefaultSources found = on_drives({drive.path()});
    std::vector<std::string> expected(std::begin(taken), std::end(taken));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(below(drive.path(), found.sources), expected);
    EXPECT_TRUE(found.looked_at.empty());
    // The loader's cards first, then the emulator's, then the PS3's files.
    const auto first_of = [&](const std::string& folder) {
        for (std::size_t i = 0; i < found.sources.size(); ++i) {
            if (relative_text(drive.path(), found.sources[i]).rfind(folder, 0) == 0) return i;
        }
        return found.sources.size();
    };
    EXPECT_LT(first_of("VMC/"), first_of("MemoryCards/"));
    EXPECT_LT(first_of("MemoryCards/"), first_of("PS3/"));
}

TEST(DefaultSourcesOnDrives, ADriveWithoutTheFoldersGivesNothingAndNoRecord) {
    test::TempFolder drive;
    put(drive.path(), "photos/card.ps2");
    put(drive.path(), "vmc.bin");
    put(drive.path(), "MemoryCards/PS2");  // a file where the folder would be
    const DefaultSources found = on_drives({drive.path()});
    EXPECT_TRUE(found.sources.empty());
    EXPECT_TRUE(found.looked_at.empty());
}

TEST(DefaultSourcesOnDrives, AfterTheProgramsFilesAndPcsx2sInTheDrivesOrder) {
    test::TempFolder tmp;
    put(tmp / "program", "here.ps2");
    put(tmp / "PCSX2", "memcards/Mcd001.ps2");
    put(tmp / "first", "VMC/first.bin");
    put(tmp / "second", "PS3/EXPORT/PSV/second.psv");
    const DefaultSources found = find_default_sources(
        DefaultPlaces{tmp / "program", {tmp / "PCSX2"}, {tmp / "second", tmp / "first"}});
    EXPECT_EQ(found.sources,
              (std::vector<fs::path>{tmp / "program" / "here.ps2",
                                     tmp / "PCSX2" / "memcards" / "Mcd001.ps2",
                                     tmp / "second" / "PS3" / "EXPORT" / "PSV" / "second.psv",
                                     tmp / "first" / "VMC" / "first.bin"}));
    EXPECT_TRUE(found.looked_at.empty());
}

// One folder reached twice (a stick mounted at two places, PCSX2 pointed at a stick's VMC
// folder, the program kept in it) is looked in once: its cards are listed once.
TEST(DefaultSourcesOnDrives, AFolderLookedInAlreadyIsNotListedAgain) {
    test::TempFolder tmp;
    const fs::path stick = tmp / "stick";
    put(stick, "VMC/OPL.bin");
    put(stick, "MemoryCards/PS2/Card1/Card1-1.mcd");
    EXPECT_EQ(on_drives({stick, stick}).sources.size(), 2u);
    EXPECT_EQ(on_drives({stick, stick / "."}).sources.size(), 2u);

    fs::create_directories(tmp / "PCSX2" / "inis");
    test::write_text(tmp / "PCSX2" / "inis" / "PCSX2.ini",
                     "[Folders]\nMemoryCards=" + utf8_from_path(stick / "VMC") + "\n");
    EXPECT_EQ(find_default_sources(DefaultPlaces{{}, {tmp / "PCSX2"}, {stick}}).sources,
              (std::vector<fs::path>{stick / "VMC" / "OPL.bin",
                                     stick / "MemoryCards" / "PS2" / "Card1" / "Card1-1.mcd"}));
    EXPECT_EQ(find_default_sources(DefaultPlaces{stick / "VMC", {}, {stick}}).sources,
              (std::vector<fs::path>{stick / "VMC" / "OPL.bin",
                                     stick / "MemoryCards" / "PS2" / "Card1" / "Card1-1.mcd"}));
}

// A drive whose listing breaks off at any point of the look gives one record and none of its
// cards, those found before the failure included; the other drives are looked through as ever.
TEST(DefaultSourcesOnDrives, ADriveThatFailsAnywhereIsOneRecordAndTheOthersStay) {
    test::TempFolder tmp;
    const fs::path a = tmp / "a";
    const fs::path b = tmp / "b";
    for (const char* name :
         {"VMC/one.bin", "VMC/two.bin", "MemoryCards/PS2/loose.mcd",
          "MemoryCards/PS2/Card1/Card1-1.mcd", "MemoryCards/PS2/Card2/Card2-1.mcd",
          "PS3/EXPORT/PSV/s.psv", "PS3/EXPORT/PSV/t.psv"})
        put(a, name);
    put(b, "VMC/b.bin");
    const std::vector<fs::path> all_of_a = on_drives({a}).sources;
    ASSERT_EQ(all_of_a.size(), 7u);
    const std::string failed = "the drive failed while it was looked through (" +
                               std::make_error_code(std::errc::io_error).message() + ")";

    // Each use of the listing on drive a, then the one on drive b, made to fail in turn.
    int failures_on_a = 0;
    for (int occurrence = 1;; ++occurrence) {
        os::fail_step(os::Step::list, occurrence);
        const DefaultSources found = on_drives({a, b});
        const bool happened = !os::fault_pending();
        os::clear_faults();
        if (!happened) {
            EXPECT_TRUE(found.looked_at.empty());
            EXPECT_EQ(found.sources.size(), 8u);
            break;
        }
        ASSERT_EQ(found.looked_at.size(), 1u) << occurrence;
        const LookedAt& record = found.looked_at[0];
        EXPECT_EQ(record.reason, failed) << occurrence;
        if (record.label == utf8_from_path(a)) {
            ++failures_on_a;
            EXPECT_EQ(record.short_label, "a");
            EXPECT_EQ(found.sources, (std::vector<fs::path>{b / "VMC" / "b.bin"})) << occurrence;
        } else {
            EXPECT_EQ(record.label, utf8_from_path(b)) << occurrence;
            EXPECT_EQ(record.short_label, "b");
            EXPECT_EQ(found.sources, all_of_a) << occurrence;
        }
        ASSERT_LT(occurrence, 100) << "the failure never stops happening";
    }
    // Every card and folder listed on drive a is one use of the listing.
    EXPECT_EQ(failures_on_a, 7 + 2);
}

// A stick mounted at two places whose first look failed is looked through at the second.
TEST(DefaultSourcesOnDrives, ADriveMetAgainAfterItFailedIsLookedThroughAgain) {
    test::TempFolder tmp;
    const fs::path stick = tmp / "stick";
    put(stick, "VMC/OPL.bin");
    put(stick, "PS3/EXPORT/PSV/s.psv");
    os::fail_step(os::Step::list, 2);
    const DefaultSources found = on_drives({stick, stick / "."});
    os::clear_faults();
    ASSERT_EQ(found.looked_at.size(), 1u);
    EXPECT_EQ(found.looked_at[0].label, utf8_from_path(stick));
    EXPECT_EQ(found.sources,
              (std::vector<fs::path>{stick / "." / "VMC" / "OPL.bin",
                                     stick / "." / "PS3" / "EXPORT" / "PSV" / "s.psv"}));
}

// A drive gone by the end of its look (pulled out as it was read) is one record too, and
// never a stop.
TEST(DefaultSourcesOnDrives, ADriveThatWentAwayIsOneRecord) {
    test::TempFolder tmp;
    put(tmp / "there", "VMC/there.bin");
    const DefaultSources found = on_drives({tmp / "gone", tmp / "there"});
    EXPECT_EQ(found.sources, (std::vector<fs::path>{tmp / "there" / "VMC" / "there.bin"}));
    ASSERT_EQ(found.looked_at.size(), 1u);
    EXPECT_EQ(found.looked_at[0].label, utf8_from_path(tmp / "gone"));
    EXPECT_EQ(found.looked_at[0].reason, "the drive went away while it was looked through");
    EXPECT_EQ(found.looked_at[0].short_label, "gone");
}

// The program's own folder and PCSX2's are not drives: a listing that breaks off there stops
// the look, as before, and no drive record stands for it.
TEST(DefaultSourcesOnDrives, AFailureOutsideTheDrivesIsStillAnError) {
    test::TempFolder tmp;
    put(tmp / "PCSX2", "memcards/Mcd001.ps2");
    put(tmp / "stick", "VMC/x.bin");
    os::fail_step(os::Step::list);
    EXPECT_THROW(find_default_sources(DefaultPlaces{{}, {tmp / "PCSX2"}, {tmp / "stick"}}),
                 fs::filesystem_error);
    os::clear_faults();
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// One folder of a drive that cannot be read is one sentence naming it; the drive's other cards
// are listed. A drive that cannot be opened at all is one record of its own.
TEST(DefaultSourcesOnDrives, AFolderThatCannotBeReadIsOneLineAndTheRestIsListed) {
    test::TempFolder tmp;
    const fs::path sd = tmp / "SD";
    for (const char* name :
         {"MemoryCards/PS2/Card1/Card1-1.mcd", "MemoryCards/PS2/Card2/Card2-1.mcd",
          "MemoryCards/PS2/Card3/Card3-1.mcd", "VMC/OPL.bin", "PS3/EXPORT/PSV/s.psv"})
        put(sd, name);
    const fs::path locked = tmp / "locked";
    put(locked, "VMC/x.bin");
    put(locked, "PS3/EXPORT/PSV/s.psv");
    const test::PermissionsHold hold;
    if (!hold.why_not().empty()) GTEST_SKIP() << hold.why_not();
    const std::string denied = " (" + std::generic_category().message(EACCES) + ")";
    struct Case {
        const char* what;
        fs::path shut;  // made unreadable for the look
        std::vector<fs::path> sources;
        std::vector<std::string> lines;  // the records, as "label: reason" or a whole sentence
    };
    const fs::path ps2 = sd / "MemoryCards" / "PS2";
    const Case cases[] = {
        {"a card's folder",
         ps2 / "Card2",
         {sd / "VMC" / "OPL.bin", ps2 / "Card1" / "Card1-1.mcd", ps2 / "Card3" / "Card3-1.mcd",
          sd / "PS3" / "EXPORT" / "PSV" / "s.psv"},
         {utf8_from_path(fs::path("MemoryCards") / "PS2" / "Card2") + " on SD cannot be read" +
          denied}},
        {"the folder above the cards",
         sd / "MemoryCards",
         {sd / "VMC" / "OPL.bin", sd / "PS3" / "EXPORT" / "PSV" / "s.psv"},
         {"MemoryCards on SD cannot be read" + denied}},
        {"the drive itself",
         sd,
         {},
         {utf8_from_path(sd) + ": the drive cannot be opened" + denied}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(c.shut, fs::perms::none);
        const DefaultSources found = on_drives({sd, locked});
        fs::permissions(c.shut, fs::perms::owner_all);
        std::vector<fs::path> expected = c.sources;
        expected.push_back(locked / "VMC" / "x.bin");
        expected.push_back(locked / "PS3" / "EXPORT" / "PSV" / "s.psv");
        EXPECT_EQ(found.sources, expected);
        std::vector<std::string> lines;
        for (const LookedAt& l : found.looked_at)
            lines.push_back(l.reason.empty() ? l.label : l.label + ": " + l.reason);
        EXPECT_EQ(lines, c.lines);
    }
}

// The cards of each folder, for the listing to say those without a save in one line.
TEST(DefaultSourcesOnDrives, TheCardsOfEachFolderAreKnown) {
    test::TempFolder tmp;
    const fs::path sd = tmp / "SD";
    for (const char* name : {"VMC/a.bin", "VMC/b.bin", "MemoryCards/PS2/loose.mcd",
                             "MemoryCards/PS2/Card1/Card1-1.mcd",
                             "MemoryCards/PS2/Card1/Card1-2.mcd", "PS3/EXPORT/PSV/s.psv"})
        put(sd, name);
    const DefaultSources found = on_drives({sd});
    ASSERT_EQ(found.sources.size(), 6u);
    struct Folder {
        std::string folder;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Folder> folders;
    for (const DriveFolderCards& f : found.card_folders) {
        EXPECT_EQ(f.drive, "SD");
        folders.push_back({f.folder, f.first, f.count});
    }
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0].folder, "VMC");
    EXPECT_EQ(folders[1].folder, utf8_from_path(fs::path("MemoryCards") / "PS2"));
    EXPECT_EQ(folders[2].folder, utf8_from_path(fs::path("MemoryCards") / "PS2" / "Card1"));
    EXPECT_EQ(std::make_pair(folders[0].first, folders[0].count),
              std::make_pair(std::size_t{0}, std::size_t{2}));
    EXPECT_EQ(std::make_pair(folders[1].first, folders[1].count),
              std::make_pair(std::size_t{2}, std::size_t{1}));
    EXPECT_EQ(std::make_pair(folders[2].first, folders[2].count),
              std::make_pair(std::size_t{3}, std::size_t{2}));
    EXPECT_EQ(found.sources[2], sd / "MemoryCards" / "PS2" / "loose.mcd");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
