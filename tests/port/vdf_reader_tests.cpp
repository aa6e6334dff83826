/*
 * Checks the parsing of Steam's library list at two levels: read_vdf, which turns text into nested
 * entries, and vdf_library_paths, which takes the library folders from such text. Accepted texts
 * are compared with the exact tree or paths expected. Refused ones go through test::bad_message,
 * which turns the error into its message, so the wording of each refusal is fixed here too. The
 * last test holds the nesting limit at its exact edge and far beyond it.
 */
#include "port/vdf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bad_message.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// libraryfolders.vdf as Steam writes it on a Steam Deck with an SD card.
const std::string deck_list = R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/deck/.local/share/Steam"
		"label"		""
		"contentid"		"4242"
		"apps"
		{
			"1245620"		"52428800"
		}
	}
	"1"
	{
		"path"		"/run/media/mmcblk0p1"
		"label"		"SD"
	}
}
)";

TEST(VdfReader, ReadsKeysValuesAndBlocks) {
    const std::vector<VdfEntry> top = read_vdf(deck_list);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].key, "libraryfolders");
    ASSERT_TRUE(top[0].is_block);
    ASSERT_EQ(top[0].block.size(), 2u);
    const VdfEntry& first = top[0].block[0];
    EXPECT_EQ(first.key, "0");
    // The size is asserted before the entries are indexed, since operator[] past the end would be
    // undefined behaviour instead of a failed test.
    ASSERT_EQ(first.block.size(), 4u);
    EXPECT_EQ(first.block[1].key, "label");
    EXPECT_EQ(first.block[1].value, "");
    // An empty value must stay a value: is_block tells "label" "" from a key that opens a block,
    // which the empty text alone could not.
    EXPECT_FALSE(first.block[1].is_block);
    EXPECT_TRUE(first.block[3].is_block);
    EXPECT_EQ(first.block[3].block.at(0).value, "52428800");
}

TEST(VdfReader, LibraryPaths) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> paths;
    };
    // Paths come out in the list's order, with escapes undone: the raw text D:\\Steam \"Games\" is
    // read as D:\Steam "Games". A library's key must be a number, so "1x" gives nothing, and an
    // empty path is dropped without an error.
    const Case cases[] = {
        {"a Deck's list", deck_list, {"/home/deck/.local/share/Steam", "/run/media/mmcblk0p1"}},
        {"escapes, Windows' way",
         R"("libraryfolders" { "0" { "path" "D:\\Steam \"Games\"" } })",
         {R"(D:\Steam "Games")"}},
        {"the older spelling of the list's name",
         "\"LibraryFolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\"/mnt/games\"\n\t}\n}\n",
         {"/mnt/games"}},
        {"an empty path, a field of the list that is no library, a path outside the list",
         R"("libraryfolders" { "0" { "path" "" } "1x" "/x" "2" "" } "other" { "0" { "path" "/y" } })",
         {}},
        {"the form Steam wrote before 2021: each library a number's value beside the list's "
         "fields",
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1614895420\"\n"
         "\t\"ContentStatsID\"\t\t\"-4526589016217069484\"\n"
         "\t\"1\"\t\t\"/run/media/mmcblk0p1\"\n\t\"2\"\t\t\"D:\\\\SteamLibrary\"\n}\n",
         {"/run/media/mmcblk0p1", "D:\\SteamLibrary"}},
        {"CR LF line ends and no line end at all",
         "\"libraryfolders\"\r\n{\r\n\"0\"\r\n{\r\n\"path\" \"/a\"\r\n}\r\n}",
         {"/a"}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vdf_library_paths(c.text), c.paths) << c.what;
}

TEST(VdfReader, RefusesAnythingElse) {
    struct Case {
        std::string text;
        const char* refusal;
    };
    // In the raw strings a backslash is a real character: "b\n" holds a backslash and an n, not a
    // line end. A text that stops right after a backslash counts as an unclosed string, not as a
    // bad escape. The oversized text is all blanks, so only its length can be refused.
    const Case cases[] = {
        {R"("libraryfolders" { "0" { "path" "/a)", "a quoted string is not closed"},
        {R"("a" "b\)", "a quoted string is not closed"},
        {R"("a" "b\n")", "a quoted string holds an escape other than \\\\ and \\\""},
        {R"("libraryfolders" { // a comment
})",
         "the text holds something that is neither quoted nor a brace"},
        {R"(libraryfolders { })", "the text holds something that is neither quoted nor a brace"},
        {R"("a" "b" [$WIN32])", "the text holds something that is neither quoted nor a brace"},
        {R"("libraryfolders" { "0" })", "a key has neither a value nor a block"},
        {R"("a")", "a key has neither a value nor a block"},
        {R"("libraryfolders" { "0" { "path" "/a" })", "a block is not closed"},
        {R"("a" "b" })", "a closing brace has no block to close"},
        {std::string(max_vdf_size + 1, ' '), "the file is larger than a Steam library list can be"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test::bad_message([&] { vdf_library_paths(c.text); }), c.refusal)
            << c.text.substr(0, 60);
    }
}

TEST(VdfReader, BoundsTheDepthOfBlocks) {
    // Opens and closes the same number of blocks, so depth is the only thing to refuse: nested(2)
    // gives "k" { "k" { } } with a blank at the end.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "\"k\" { ";
        for (int i = 0; i < depth; ++i)
            text += "} ";
        return text;
    };
    EXPECT_EQ(test::bad_message([&] { read_vdf(nested(max_vdf_depth)); }), "no error");
    EXPECT_EQ(test::bad_message([&] { read_vdf(nested(max_vdf_depth + 1)); }),
              "the blocks are nested too deeply");
    // Far deeper than any stack would take, refused all the same.
    EXPECT_EQ(test::bad_message([&] { read_vdf(nested(100000)); }),
              "the blocks are nested too deeply");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
