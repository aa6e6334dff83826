/*
 * Checks how a portable PCSX2 is told apart from other folders and which memory card folders it
 * leads to. The first test lays out small trees in a temporary folder, asks
 * portable_pcsx2_card_folders about each, and compares the answer as sorted relative text. The
 * second goes through open_source, so it also covers the wording given when a PCSX2 folder holds
 * no card. The program files are only a few bytes long, so the answers rest on names and settings,
 * not on a program that runs.
 */
#include "sources/portable_pcsx2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "os/text.h"
#include "sources/open_source.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// The paths as text relative to the test's folder, in name order, for one table.
std::vector<std::string> relative(const std::vector<fs::path>& paths, const fs::path& base) {
    std::vector<std::string> out;
    for (const fs::path& p : paths) {
        // Normalising first gives pcsx2/../data/my cards and data/my cards the same text,
        // whichever form comes back.
        std::string text = utf8_from_path(p.lexically_normal().lexically_relative(base));
        std::replace(text.begin(), text.end(), '\\', '/');
        out.push_back(text);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PortablePcsx2, ItsCardFolders) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // below the PCSX2 folder
        std::vector<std::string> folders;                        // made there
        std::optional<std::vector<std::string>> cards;           // none: no portable PCSX2
    };
    const std::string ini = "inis/PCSX2.ini";
    // In the row with settings both MemoryCards lines under [Folders] count, while the one under
    // [UI] and the existing memcards folder must stay out. Expected lists are written in sorted
    // order, as relative() returns them.
    const Case cases[] = {
        {"portable.ini, no settings",
         {{"pcsx2-qt.exe", "MZ"}, {"portable.ini", ""}},
         {"memcards"},
         {{"pcsx2/memcards"}}},
        {"portable.ini and the settings' folders, relative and absolute",
         {{"pcsx2-qt.exe", "MZ"},
          {"portable.ini", ""},
          {ini, "[UI]\nMemoryCards = ui\n[Folders]\nMemoryCards = cards\nMemoryCards=CARDS_AT\n"}},
         {"memcards", "cards", "ui"},
         {{"elsewhere", "pcsx2/cards"}}},
        {"portable.txt naming the data folder beside it",
         {{"PCSX2-v2.2.0.AppImage", "ELF"},
          {"portable.txt", " ../data \r\nignored\n"},
          {"../data/" + ini, "[Folders]\nMemoryCards=my cards\n"}},
         {"memcards", "../data/my cards", "../data/memcards"},
         {{"data/my cards"}}},
        {"an empty portable.txt: the program's folder",
         {{"pcsx2.exe", "MZ"}, {"portable.txt", "\n"}},
         {"memcards"},
         {{"pcsx2/memcards"}}},
        {"no card folder there", {{"pcsx2-qt.exe", "MZ"}, {"portable.ini", ""}}, {}, {{}}},
        {"a PCSX2 that is not portable", {{"pcsx2-qt.exe", "MZ"}}, {"memcards"}, std::nullopt},
        {"portable.ini beside another program",
         {{"dolphin.exe", "MZ"}, {"portable.ini", ""}},
         {"memcards"},
         std::nullopt},
        {"a folder named as a PCSX2 program",
         {{"portable.ini", ""}},
         {"pcsx2.exe", "memcards"},
         std::nullopt},
    };
    for (const Case& c : cases) {
        test::TempFolder tmp;
        const fs::path pcsx2 = tmp / "pcsx2";
        fs::create_directories(pcsx2);
        for (const std::string& folder : c.folders)
            fs::create_directories(pcsx2 / folder);
        // The pair is copied, so its text can change though the table is const. CARDS_AT becomes
        // the absolute path of elsewhere, known only once the temporary folder exists.
        for (auto [name, text] : c.files) {
            for (std::size_t i = text.find("CARDS_AT"); i != std::string::npos;
                 i = text.find("CARDS_AT"))
                text.replace(i, 8, utf8_from_path(tmp / "elsewhere"));
            fs::create_directories((pcsx2 / name).parent_path());
            test::write_text(pcsx2 / name, text);
        }
        fs::create_directories(tmp / "elsewhere");
        const std::optional<std::vector<fs::path>> found = portable_pcsx2_card_folders(pcsx2);
        // A present but empty list means a portable PCSX2 without card folders; no list means no
        // portable PCSX2. Stopping here on a mismatch also protects the use of *c.cards below.
        ASSERT_EQ(found.has_value(), c.cards.has_value()) << c.what;
        if (found) {
            EXPECT_EQ(relative(*found, tmp.path()), *c.cards) << c.what;
        }
    }
}

TEST(PortablePcsx2, NamedItIsReadAsPcsx2sCards) {
    test::TempFolder tmp;
    const fs::path pcsx2 = tmp / "PCSX2 2.2";
    fs::create_directories(pcsx2 / "memcards");
    test::write_text(pcsx2 / "pcsx2-qt.exe", "MZ");
    test::write_text(pcsx2 / "portable.ini", "");
    test::CardBuilder card;
    card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, 1041759000);
    test::write_file(pcsx2 / "memcards" / "Mcd001.ps2", card.image());
    // The same valid card under another name: finding only one save below shows that the name
    // alone kept it out.
    test::write_file(pcsx2 / "memcards" / "Mcd001.ps2.bak", card.image());

    std::vector<Found> found;
    std::vector<LookedAt> looked_at;
    open_source(pcsx2, found, looked_at);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, pcsx2 / "memcards" / "Mcd001.ps2");
    EXPECT_EQ(found[0].reason, "");
    EXPECT_TRUE(looked_at.empty());

    // Without its cards it says so, in one line.
    fs::remove_all(pcsx2 / "memcards");
    found.clear();
    // The program and portable.ini are still there, so the folder remains a portable PCSX2 and
    // only its cards are gone.
    open_source(pcsx2, found, looked_at);
    EXPECT_TRUE(found.empty());
    ASSERT_EQ(looked_at.size(), 1u);
    EXPECT_EQ(looked_at[0].label, "PCSX2 folder " + utf8_from_path(pcsx2));
    EXPECT_EQ(looked_at[0].reason, "no memory card in it");
    EXPECT_EQ(looked_at[0].short_label, "PCSX2 folder PCSX2 2.2");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
