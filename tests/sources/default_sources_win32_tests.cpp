// PCSX2's folder in the user's real Documents folder, as the Windows program finds it.
#include <gtest/gtest.h>

#include "os/os.h"
#include "os/text.h"
#include "sources/default_sources.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// This test works in the real Documents folder of whoever runs it, so the order of its steps
// matters: look first, write only when no PCSX2 folder is there, and clear up before the results
// are compared.
TEST(DefaultSourcesOnWindows, LooksInDocumentsPcsx2) {
    const std::optional<fs::path> pcsx2 = os::pcsx2_folder();
    ASSERT_TRUE(pcsx2.has_value());
    EXPECT_EQ(utf8_from_path(pcsx2->filename()), "PCSX2");
    EXPECT_EQ(utf8_from_path(pcsx2->parent_path().filename()), "Documents");
    // This must stay ahead of the first write: further down the whole folder is removed, and with
    // it would go the user's own cards.
    if (fs::exists(*pcsx2)) GTEST_SKIP() << "this user has a PCSX2 folder of their own";

    fs::create_directories(*pcsx2 / "memcards");
    fs::create_directories(*pcsx2 / "inis");
    fs::create_directories(*pcsx2 / "more cards");
    test::write_text(*pcsx2 / "memcards" / "Mcd001.ps2", "x");
    test::write_text(*pcsx2 / "more cards" / "Mcd002.ps2", "x");
    test::write_text(*pcsx2 / "inis" / "PCSX2.ini", "[Folders]\r\nMemoryCards=more cards\r\n");
    const std::vector<fs::path> sources = find_default_sources().sources;
    // The folder goes before the checks, so a failed check leaves nothing behind. What follows
    // compares only paths, which needs no files on the disk.
    fs::remove_all(*pcsx2);

    std::vector<std::string> names;
    for (const fs::path& p : sources) {
        // Both card folders lie directly in the PCSX2 folder, so a card's grandparent is that
        // folder. Sources from other places are passed over.
        if (p.parent_path().parent_path() == *pcsx2) names.push_back(utf8_from_path(p.filename()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Mcd001.ps2", "Mcd002.ps2"}));
}

// Windows names one folder in more ways than its letters: any case, either slash, a trailing
// backslash; settings edited by hand may use any of them.
TEST(DefaultSourcesOnWindows, EverySpellingOfOneFolderIsOneFolder) {
    test::TempFolder tmp;
    const fs::path pcsx2 = tmp / "PCSX2";
    fs::create_directories(pcsx2 / "inis");
    fs::create_directories(pcsx2 / "memcards");
    test::write_text(pcsx2 / "memcards" / "Mcd001.ps2", "card");
    const std::string base = utf8_from_path(pcsx2);
    std::string forward = base;
    for (char& c : forward) {
        if (c == '\\') c = '/';
    }
    const std::string spellings[] = {
        "memcards\\",           "MEMCARDS", base + "\\memcards\\", base + "\\memcards",
        forward + "/memcards/",
    };
    std::string ini = "[Folders]\r\n";
    for (const std::string& folder : spellings)
        ini += "MemoryCards=" + folder + "\r\n";
    test::write_text(pcsx2 / "inis" / "PCSX2.ini", ini);
    const std::vector<fs::path> sources = default_sources_in({}, pcsx2);
    // The folder is reached six ways, by default as memcards and by the five spellings, yet its
    // one card may be listed only once.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(utf8_from_path(sources[0].filename()), "Mcd001.ps2");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
