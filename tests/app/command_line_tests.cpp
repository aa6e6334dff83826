/*
 * Checks how a list of arguments becomes a CommandLine, and that the usage text agrees with what
 * the program takes. The parsing tests go through one helper, which runs the parser, compares its
 * outcome with the expected one and hands back the filled line for its fields to be checked.
 * Number reading is also tested by itself, since it has many edge cases. The last two tests search
 * the usage text, the first of them against the table of file kinds, so that a kind added there
 * must also be named to the user.
 */
#include "app/command_line.h"
#include "sources/file_kinds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "base/version.h"
#include "os/text.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

using Args = std::vector<std::string>;

// Puts a program name in front, as in argv, so the tests list just what a user types after it. The
// outcome is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
// After a wrong outcome the line still comes back, and the caller's own checks go on.
CommandLine parsed(const Args& args, ParseOutcome expected = ParseOutcome::run) {
    Args full{"cardferry"};
    full.insert(full.end(), args.begin(), args.end());
    CommandLine line;
    EXPECT_EQ(parse_command_line(full, line), expected);
    return line;
}

TEST(CommandLine, OptionsSetTheirFields) {
    // The two files stand at both ends, with options and their values between them. They must come
    // out in the order given, and none of the values may land among the files.
    const CommandLine line = parsed({"a.ps2", "--game", "G", "--name", "Bob", "--disc", "europe",
                                     "--to", "T", "--from", "F", "--overwrite", "b.psu", "--list"});
    EXPECT_EQ(line.files, (std::vector<std::filesystem::path>{"a.ps2", "b.psu"}));
    EXPECT_EQ(line.game, path_from_utf8("G"));
    EXPECT_EQ(line.name, "Bob");
    EXPECT_EQ(line.disc, "europe");
    EXPECT_EQ(line.to, path_from_utf8("T"));
    EXPECT_EQ(line.from, path_from_utf8("F"));
    EXPECT_TRUE(line.overwrite);
    EXPECT_TRUE(line.list);
    EXPECT_TRUE(line.console);
}

TEST(CommandLine, LangNamesALanguageAndAsksForNoConsole) {
    const CommandLine line = parsed({"a.ps2", "--lang", "pt-BR"});
    EXPECT_EQ(line.lang, "pt-BR");
    EXPECT_FALSE(line.console);
    EXPECT_EQ(line.files, (std::vector<std::filesystem::path>{"a.ps2"}));
    // Nothing follows --lang, so its value is missing; the --list before it does not save the
    // line.
    EXPECT_EQ(parsed({"--list", "--lang"}, ParseOutcome::missing_value).exit_code, 2);
}

TEST(CommandLine, TheCopiesCommandsTakeTheirCardAndAskForTheConsole) {
    for (const char* option : {"--backups", "--restore"}) {
        // "--list" stands where the card is expected and is taken as its path. The list field
        // therefore stays false, and console can be true only because of the copies command
        // itself.
        const CommandLine line = parsed({option, "--list", "--from", "a.ps2.bak2"});
        EXPECT_TRUE(line.console) << option;
        // One side is made a std::string so that the text is compared; two plain char pointers
        // would compare addresses.
        EXPECT_EQ(option == std::string("--backups") ? line.backups : line.restore,
                  path_from_utf8("--list"));
        EXPECT_FALSE(line.list);
        EXPECT_EQ(line.from, path_from_utf8("a.ps2.bak2"));
    }
}

// With no arguments nothing asks for the console. An import number of 0 means that no import was
// given.
TEST(CommandLine, Defaults) {
    const CommandLine line = parsed({});
    EXPECT_TRUE(line.files.empty());
    EXPECT_EQ(line.disc, "usa");
    EXPECT_EQ(line.import_number, 0);
    EXPECT_FALSE(line.console);
    EXPECT_FALSE(line.list);
    EXPECT_FALSE(line.overwrite);
}

TEST(CommandLine, ConsoleCommandsSetConsole) {
    struct Case {
        Args args;
        bool console;
    };
    const Case cases[] = {
        {{"--list"}, true},
        {{"--import", "1"}, true},
        {{"--export", "Bob"}, true},
        {{"--delete", "X"}, true},
        {{"--game", "G"}, false},
        {{"--overwrite"}, false},
        {{"--name", "--list"}, false},  // "--list" is the profile's name
        {{"--LIST"}, false},            // options are case-sensitive: this is a file
        {{"--lists"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.args).console, c.console) << c.args[0];
}

// An option that takes a value takes the next argument unseen, even one spelled like an option. An
// option that is not known is no error: it counts as a file.
TEST(CommandLine, ValuesAreTakenWhateverTheyLookLike) {
    const CommandLine line = parsed({"--name", "--list", "--game", "--help"});
    EXPECT_EQ(line.name, "--list");
    EXPECT_EQ(line.game, path_from_utf8("--help"));
    EXPECT_FALSE(line.list);
    const CommandLine unknown = parsed({"--frobnicate"});
    EXPECT_EQ(unknown.files, (std::vector<std::filesystem::path>{"--frobnicate"}));
}

TEST(CommandLine, LaterOccurrencesReplaceEarlierOnes) {
    const CommandLine line =
        parsed({"--name", "A", "--name", "B", "--import", "3", "--import", "4"});
    EXPECT_EQ(line.name, "B");
    EXPECT_EQ(line.import_number, 4);
}

// Reading goes from left to right and ends at the first help option or missing value. So --help
// before a bare --game is usage with exit code 0, while a bare --game alone is an error with exit
// code 2.
TEST(CommandLine, HelpStopsReadingAndAMissingValueIsAnError) {
    struct Case {
        Args args;
        ParseOutcome outcome;
        int exit_code;
    };
    const Case cases[] = {
        {{"--help"}, ParseOutcome::usage, 0},
        {{"-h"}, ParseOutcome::usage, 0},
        {{"/?"}, ParseOutcome::usage, 0},
        {{"--help", "--list"}, ParseOutcome::usage, 0},
        {{"--list", "--help"}, ParseOutcome::usage, 0},
        {{"--help", "--game"}, ParseOutcome::usage, 0},  // reading stopped before --game
        {{"--game"}, ParseOutcome::missing_value, 2},
        {{"--import", "1", "--name"}, ParseOutcome::missing_value, 2},
        {{"--list", "--from"}, ParseOutcome::missing_value, 2},
        {{"--game", "G", "--to"}, ParseOutcome::missing_value, 2},
        {{"--backups"}, ParseOutcome::missing_value, 2},
        {{"--restore", "a.ps2", "--from"}, ParseOutcome::missing_value, 2},
    };
    for (const Case& c : cases) {
        const CommandLine line = parsed(c.args, c.outcome);
        EXPECT_EQ(line.exit_code, c.exit_code) << c.args[0];
    }
}

// Blanks before the number and a sign are allowed; anything after the digits refuses the whole
// text, even one blank. The digits are decimal, so "007" is 7. The limits are those of 32 bits:
// 2147483647 is read, and one more is refused rather than wrapped or cut.
TEST(CommandLine, ImportNumbers) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> number;  // none: no number, refused
    };
    const Case cases[] = {
        {"1", 1},
        {"12", 12},
        {"  7", 7},
        {"\t3", 3},
        {"+5", 5},
        {"-2", -2},
        {"0", 0},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1x", std::nullopt},
        {"4x", std::nullopt},
        {"2 3", std::nullopt},
        {"1 ", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"- 1", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_number(c.text), c.number) << '"' << c.text << '"';
    const CommandLine line = parsed({"--import", " 2"});
    EXPECT_EQ(line.import_number, 2);
    EXPECT_EQ(line.import_text, " 2");
    // A refused number still parses as a line to run and leaves 0, the same as no import at all.
    // The text typed is kept beside it, so the two cases can be told apart.
    const CommandLine refused = parsed({"--import", "1x"});
    EXPECT_EQ(refused.import_number, 0);
    EXPECT_EQ(refused.import_text, "1x");
}

// The usage names the kinds of file the table of file kinds gives, each where it belongs: the
// cards and save files read in the sentence on what the program reads, the save files written
// and the forms of a new card after --to, and nothing it does not read.
TEST(CommandLine, UsageNamesEveryKindOfFileInItsPlace) {
    const std::string usage = usage_text();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the usage begins with the title and version.
    EXPECT_EQ(usage.rfind("RVX Nightrun 2 - PS2 Memory card game ferrier " +
                              std::string(program_version) + " (Cardferry)\n\n",
                          0),
              0u);
    const std::size_t to = usage.find("--to <");
    ASSERT_NE(to, std::string::npos);
    // What stands between the angle brackets after --to, up to the first closing one.
    const std::string export_line = usage.substr(to, usage.find('>', to) - to);
    const std::size_t reads = usage.find("Makes saves of the game from");
    ASSERT_NE(reads, std::string::npos);
    const std::string read_line = usage.substr(reads, usage.find('\n', reads) - reads);
    const std::size_t cards = read_line.find("PS2 memory cards (");
    const std::size_t files = read_line.find("save files (");
    ASSERT_NE(cards, std::string::npos);
    ASSERT_NE(files, std::string::npos);
    for (const FileKind& kind : file_kinds) {
        const std::string ext = kind.extension;
        const bool card = kind.role == FileRole::card_image;
        // Cards are looked for between the two phrases and save files from the second phrase on,
        // so an extension in the wrong group counts as absent. This relies on the cards being
        // named first: the other way round, the unsigned length would wrap and take in the rest of
        // the line.
        const std::string where =
            card ? read_line.substr(cards, files - cards) : read_line.substr(files);
        // Compared both ways: a readable kind must be named, and one that is not readable must not
        // be.
        EXPECT_EQ(where.find(ext) != std::string::npos, kind.readable) << ext;
        if (!card) {
            EXPECT_EQ(export_line.find(ext) != std::string::npos, kind.writable) << ext;
        }
    }
    // The forms of a new card are checked from the kinds offered for cards, by the first extension
    // of each entry.
    for (const OfferedKinds& entry : offered_kinds(FileRole::card_image))
        EXPECT_NE(export_line.find(entry.kinds.front()->extension), std::string::npos);
    EXPECT_NE(export_line.find("new card.ps2/.mcd |"), std::string::npos);
    EXPECT_NE(read_line.find("(.psu, .max, .cbs, .sps, .xps, .psv)"), std::string::npos);
}

TEST(CommandLine, UsageNamesTheCommandsOfACardsCopiesAfterTheDelete) {
    const std::string usage = usage_text();
    // The line break in front ties the match to the start of a line, so a mention of the command
    // inside a sentence is not taken for it.
    const std::size_t del = usage.find("\ncardferry --delete ");
    const std::size_t copies = usage.find(
        "\ncardferry --backups <card image>                 its earlier copies, newest first\n"
        "cardferry --restore <card image> [--from <copy, e.g. Mcd001.ps2.bak2>]    the newest "
        "copy, or that one, put back\n");
    ASSERT_NE(del, std::string::npos);
    ASSERT_NE(copies, std::string::npos);
    // The search starts past the break that opens the delete line and finds the one that ends it.
    // That must be the break the copies text begins with, so no line can stand between them.
    EXPECT_EQ(usage.find('\n', del + 1), copies);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
