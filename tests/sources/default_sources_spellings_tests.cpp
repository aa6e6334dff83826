// One memory-card folder named by PCSX2's settings in several spellings is looked in once.
#include <gtest/gtest.h>

#include "os/text.h"
#include "sources/default_sources.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

TEST(DefaultSources, OneFolderSpelledWithAndWithoutATrailingSeparatorIsLookedInOnce) {
    test::TempFolder tmp;
    const fs::path pcsx2 = tmp / "PCSX2";
    fs::create_directories(pcsx2 / "inis");
    fs::create_directories(pcsx2 / "memcards");
    fs::create_directories(tmp / "cards");
    test::write_text(pcsx2 / "memcards" / "Mcd001.ps2", "card");
    test::write_text(tmp / "cards" / "Mcd002.ps2", "card");
    // The separator of the system: a backslash on Windows, where PCSX2 writes them so.
    const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    const std::string cards = utf8_from_path(tmp / "cards");
    test::write_text(pcsx2 / "inis" / "PCSX2.ini", "[Folders]\r\nMemoryCards = memcards" + sep +
                                                       "\r\nMemoryCards=" + cards + sep + "\r\n");
    test::write_text(pcsx2 / "inis" / "PCSX2_ui.ini",
                     "[Folders]\nMemoryCards=" + cards + "\nMemoryCards=" + cards + sep + sep +
                         "\nMemoryCards=" + utf8_from_path(pcsx2 / "memcards") + sep + "\n");
    std::vector<std::string> found;
    for (const fs::path& p : default_sources_in({}, pcsx2))
        found.push_back(utf8_from_path(p.filename()));
    EXPECT_EQ(found, (std::vector<std::string>{"Mcd001.ps2", "Mcd002.ps2"}));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
