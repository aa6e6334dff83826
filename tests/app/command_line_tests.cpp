#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "base/version.h"
#include "os/text.h"

namespace cardferry {
namespace {

using Args = std::vector<std::string>;

CommandLine parsed(const Args& args, ParseOutcome expected = ParseOutcome::run) {
    Args full{"cardferry"};
    full.insert(full.end(), args.begin(), args.end());
    CommandLine line;
    EXPECT_EQ(parse_command_line(full, line), expected);
    return line;
}

TEST(CommandLine, OptionsSetTheirFields) {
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

TEST(CommandLine, TheCopiesCommandsTakeTheirCardAndAskForTheConsole) {
    for (const char* option : {"--backups", "--restore"}) {
        const CommandLine line = parsed({option, "--list", "--from", "a.ps2.bak2"});
        EXPECT_TRUE(line.console) << option;
        EXPECT_EQ(option == std::string("--backups") ? line.backups : line.restore,
                  path_from_utf8("--list"));
        EXPECT_FALSE(line.list);
        EXPECT_EQ(line.from, path_from_utf8("a.ps2.bak2"));
    }
}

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

TEST(CommandLine, ImportNumbers) {
    struct Case {
        const char* text;
        std::int32_t number;
    };
    const Case cases[] = {
        {"1", 1},
        {"12", 12},
        {"  7", 7},
        {"\t3", 3},
        {"+5", 5},
        {"-2", -2},
        {"0", 0},
        {"abc", 0},
        {"", 0},
        {"4x", 4},
        {"2 3", 2},
        {"-", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_number(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(parsed({"--import", " 2"}).import_number, 2);
}

TEST(CommandLine, UsageText) {
    EXPECT_EQ(
        usage_text(),
        "RVX Nightrun 2 - PS2 Memory card game ferrier " + std::string(program_version) +
            " (Cardferry)\n"
            "\n"
            "cardferry [card or save files, folders...]       the window\n"
            "cardferry [files...] --list [--game <folder>]    what is found\n"
            "cardferry [files...] --import <n> --name <profile> [--game <folder>]\n"
            "cardferry --export <profile> --to <card image | new card.ps2/.mcd | folder | "
            "file.psu/.max/.cbs> "
            "[--disc usa|europe|asia|korea] [--overwrite] [--game <folder>]\n"
            "cardferry --delete <save's folder, e.g. BASLUS-29174NR2> --from <card image | "
            "folder card>\n"
            "cardferry --backups <card image>                 its earlier copies, newest first\n"
            "cardferry --restore <card image> [--from <copy, e.g. Mcd001.ps2.bak2>]    the "
            "newest copy, or that one, put back\n"
            "\n"
            "Makes saves of the game from PS2 memory cards (.ps2/.mcd/.mc2/.bin/.vmc/.vm2 "
            "images, PCSX2 folder cards) and save files (.psu, .max, .cbs)\n"
            "new profiles of the port. Profiles there already are never changed.\n"
            "Saves from the discs: USA (SLUS-29174), Europe v1.00 and v2.00 (SLES-58246), Asia "
            "(SLPM-69023), Korea (SLPM-64410).\n");
}

}  // namespace
}  // namespace cardferry
