/*
 * Checks which paths default_sources_in gathers from the program's folder and from one or more
 * PCSX2 folders. Each test lays out a small tree in a temporary folder, calls the function on it
 * and compares what comes back. Beside the program a file is chosen by its extension; a
 * memory-card folder of PCSX2 gives everything but the backups of cards. Tests of what is chosen
 * compare sorted names, while tests of the order of folders use the list as it was returned.
 */
#include "sources/default_sources.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "os/text.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// A directory is listed in no set order, so the names are sorted before they are compared. The
// sort goes by bytes, which puts capitals first: "Mcd001.PS2" stands before "b.mcd" in the
// expected lists. Duplicates are kept, so a file listed twice fails the comparison.
std::vector<std::string> names_of(const std::vector<fs::path>& paths) {
    std::vector<std::string> names;
    for (const fs::path& p : paths)
        names.push_back(utf8_from_path(p.filename()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DefaultSources, FilesBesideTheProgramByExtension) {
    test::TempFolder tmp;
    // The first twelve names are taken, whatever the case of their extension. The others are near
    // misses: backups, a known extension that is not the last (k.sps.txt), one with a character
    // too many (o.bin2), and names such as ".ps2", which have nothing before the dot.
    for (const char* name : {"Mcd001.PS2",     "b.mcd",      "c.Mc2",     "d.psu", "e.MAX", "f.cbs",
                             "h.sps",          "i.XPS",      "j.Psv",     "l.bin", "m.VMC", "n.vm2",
                             "mcd001.ps2.bak", "l.bin.bak2", "notes.txt", ".ps2",  "noext", "g.ps3",
                             "k.sps.txt",      ".psv",       ".bin",      "o.bin2"}) {
        test::write_text(tmp / name, "x");
    }
    fs::create_directories(tmp / "x.ps2");  // a folder is not taken
    fs::create_directories(tmp / "y.psv");
    // With no PCSX2 folder given, only the files beside the program are left to find.
    EXPECT_EQ(names_of(default_sources_in(tmp.path(), std::nullopt)),
              (std::vector<std::string>{"Mcd001.PS2", "b.mcd", "c.Mc2", "d.psu", "e.MAX", "f.cbs",
                                        "h.sps", "i.XPS", "j.Psv", "l.bin", "m.VMC", "n.vm2"}));
}

TEST(DefaultSources, EverythingInPcsx2sMemoryCardFolders) {
    test::TempFolder tmp;
    const fs::path pcsx2 = tmp / "PCSX2";
    fs::create_directories(pcsx2 / "memcards" / "Mcd002.ps2");  // a folder card
    test::write_text(pcsx2 / "memcards" / "Mcd001.ps2", "card");
    test::write_text(pcsx2 / "memcards" / "readme.txt", "stray");
    // The "program" folder is never made: a missing folder must add nothing and must not stop the
    // search of the others.
    const std::vector<fs::path> sources = default_sources_in(tmp / "program", pcsx2);
    EXPECT_EQ(names_of(sources),
              (std::vector<std::string>{"Mcd001.ps2", "Mcd002.ps2", "readme.txt"}));
    // The names alone do not show where a path leads, so each must also lie directly in memcards,
    // the folder card included.
    for (const fs::path& p : sources)
        EXPECT_EQ(p.parent_path(), pcsx2 / "memcards");
}

// The copies the program keeps of a card it changed lie beside the card in PCSX2's folder; they
// are the card's past, not cards of their own. Every other name still counts.
TEST(DefaultSources, ACardsBackupsInPcsx2sFoldersAreLeftOut) {
    test::TempFolder tmp;
    const fs::path cards = tmp / "PCSX2" / "memcards";
    fs::create_directories(cards / "Mcd002.ps2.bak");  // a folder card, whatever its name
    // Four of these are left out: .bak, .bak2, .bak10 and Mcd003.mcd.bak3. The last goes by its
    // name alone, as no Mcd003.mcd lies beside it. The name ending in .bak1 stays, because
    // numbered backups start at 2.
    for (const char* name :
         {"Mcd001.ps2", "Mcd001.ps2.bak", "Mcd001.ps2.bak2", "Mcd001.ps2.bak10", "Mcd001.ps2.bak1",
          "Mcd001.ps2.bak.txt", "Mcd001.ps2.backup", "Mcd003.mcd.bak3"}) {
        test::write_text(cards / name, "x");
    }
    EXPECT_EQ(names_of(default_sources_in(fs::path(), tmp / "PCSX2")),
              (std::vector<std::string>{"Mcd001.ps2", "Mcd001.ps2.backup", "Mcd001.ps2.bak.txt",
                                        "Mcd001.ps2.bak1", "Mcd002.ps2.bak"}));
}

TEST(DefaultSources, MemoryCardFoldersNamedInTheSettings) {
    test::TempFolder tmp;
    const fs::path pcsx2 = tmp / "PCSX2";
    fs::create_directories(pcsx2 / "inis");
    // The space inside the name must survive, while the spaces around the value in the settings
    // are cut off. A relative name is taken from the PCSX2 folder.
    fs::create_directories(pcsx2 / "relative cards");
    fs::create_directories(tmp / "absolute");
    fs::create_directories(tmp / "outside");
    fs::create_directories(tmp / "lower");
    test::write_text(pcsx2 / "relative cards" / "r.ps2", "x");
    test::write_text(tmp / "absolute" / "a.ps2", "x");
    // The cards in "outside" and "lower" must not be found. "outside" is named before any section
    // and again under [UI], "lower" under [folders] in small letters; only [Folders] counts,
    // spelled just so.
    test::write_text(tmp / "outside" / "o.ps2", "x");
    test::write_text(tmp / "lower" / "l.ps2", "x");
    test::write_text(pcsx2 / "inis" / "PCSX2.ini",
                     "MemoryCards = " + utf8_from_path(tmp / "outside") +
                         "\r\n"
                         "[Folders]\r\n"
                         "  MemoryCards = relative cards  \r\n"
                         "MemoryCardsX=\r\n"
                         "Memory=nothing\r\n"
                         "[UI]\r\n"
                         "MemoryCards = " +
                         utf8_from_path(tmp / "outside") +
                         "\r\n"
                         "[folders]\r\n"
                         "MemoryCards = " +
                         utf8_from_path(tmp / "lower") + "\r\n");
    // The same folder named again, spelled differently, is looked in once.
    test::write_text(pcsx2 / "inis" / "PCSX2_ui.ini",
                     "[Folders]\nMemoryCards=" + utf8_from_path(pcsx2 / "relative cards" / ".") +
                         "\nMemoryCards=" + utf8_from_path(tmp / "absolute") +
                         "\nMemoryCards=missing\n");
    const std::vector<fs::path> sources = default_sources_in(fs::path(), pcsx2);
    std::vector<std::string> names;
    for (const fs::path& p : sources)
        names.push_back(utf8_from_path(p.filename()));
    // The names are not sorted here, so the order in which the settings name the folders counts
    // too: "relative cards" before "absolute". The folder "missing" does not exist and adds
    // nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"r.ps2", "a.ps2"}));  // memcards is missing
}

TEST(DefaultSources, BesideTheProgramComesFirst) {
    test::TempFolder tmp;
    fs::create_directories(tmp / "program");
    test::write_text(tmp / "program" / "here.max", "x");
    fs::create_directories(tmp / "PCSX2" / "memcards");
    test::write_text(tmp / "PCSX2" / "memcards" / "there.ps2", "x");
    const std::vector<fs::path> sources = default_sources_in(tmp / "program", tmp / "PCSX2");
    // An ASSERT, because the lines below index the list and must not run when it is shorter.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].filename(), "here.max");
    EXPECT_EQ(sources[1].filename(), "there.ps2");
}

TEST(DefaultSources, SeveralPcsx2FoldersInOrderEachFolderOnce) {
    test::TempFolder tmp;
    const fs::path first = tmp / "config" / "PCSX2";
    const fs::path second = tmp / "flathub" / "PCSX2";
    fs::create_directories(first / "memcards");
    fs::create_directories(second / "memcards");
    fs::create_directories(second / "inis");
    fs::create_directories(second / "own cards");
    test::write_text(first / "memcards" / "one.ps2", "x");
    test::write_text(second / "memcards" / "two.ps2", "x");
    test::write_text(second / "own cards" / "three.ps2", "x");
    // The second's settings name its own folder relative to it, and the first's memcards.
    test::write_text(second / "inis" / "PCSX2.ini",
                     "[Folders]\nMemoryCards=own cards\nMemoryCards=" +
                         utf8_from_path(first / "memcards") + "\n");
    std::vector<std::string> names;
    for (const fs::path& p : default_sources_in(fs::path(), std::vector<fs::path>{first, second}))
        names.push_back(utf8_from_path(p.filename()));
    // The first folder's memcards come first, then the second's memcards, then the folder its
    // settings name. Those settings also name the first's memcards, which were already looked in,
    // so one.ps2 is not listed again.
    EXPECT_EQ(names, (std::vector<std::string>{"one.ps2", "two.ps2", "three.ps2"}));
    // The same folder given twice, as when the configuration home is the sandbox's own.
    EXPECT_EQ(default_sources_in(fs::path(), std::vector<fs::path>{first, first / "."}).size(), 1u);
    // An empty program path and no PCSX2 folders leave nowhere to look, which gives an empty list
    // and no error.
    EXPECT_TRUE(default_sources_in(fs::path(), std::vector<fs::path>{}).empty());
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
