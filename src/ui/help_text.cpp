/*
 * Turns the blocks of the help into the lines the help window shows. On the first request the
 * blocks are translated and joined, the marks in braces are replaced with values from the file
 * kinds, the discs and the profile-name rule, and the result is cut at its line feeds. That list
 * is kept for later requests, and help_text joins it again with the line ends an edit control
 * needs. The order matters: a block is looked up in the catalogue with its marks still in it, and
 * a value may bring line feeds of its own, so the cutting comes last.
 */
#include "ui/help_text.h"

#include <string>

#include "base/catalogue.h"
#include "game/game_discs.h"
#include "port/profile_name_rule.h"
#include "sources/file_kinds.h"

namespace cardferry::ui {

namespace {

// One line per line, as the window shows them (the long ones wrap there), a blank line between
// two blocks, each block one text of the catalogue; kept raw so that the backslashes are the
// text's own. The places in braces are filled in from the table of file kinds and the rules.
constexpr const char*
    help_blocks[] =
        {
            en(R"(Cardferry takes your Roadvex: Nightrun 2 saves from PlayStation 2 memory cards and save files, and makes each one a new profile of the PC port. The profiles there already are never changed or written over, and the cards and files it reads are only read.)"),
            en(R"(SAVES FROM THE DISCS
{discs})"),
            en(R"(WHAT IT READS
    Memory card images {cards read} (PCSX2, AetherSX2, NetherSX2, Open PS2 Loader, memory card emulators, PS3), with or without ECC
    PCSX2 folder memory cards, and a save's own folder (BASLUS-29174NR2 and its files)
    Save files {save files read})"),
            en(R"(HOW TO USE IT
1. Game folder. It is found by itself when this program is next to vexgame.exe, or where the port's setup installed the game. If not, press Browse... and choose the folder with vexgame.exe.)"),
            en(R"(2. Saves. PCSX2's memory cards are looked in by themselves (Documents\PCSX2\memcards and the folder set in PCSX2), and so are the cards on USB sticks and SD cards (in VMC, MemoryCards\PS2 and PS3\EXPORT\PSV). Other cards and save files: Add cards or files..., Add a folder..., or drop them on the window. Refresh looks at all of them again.)"),
            en(R"(3. Choose a save marked Ready. Grey rows cannot be imported: the State column and the tip under the mouse say why (a save of a pre-release version, a damaged file, a card without a Nightrun 2 save).)"),
            en(R"(4. Type a name for the new profile, up to {name letters} letters as in the game, and press Import as new profile (or Enter). A name a profile has already, in any case of its letters, is refused: choose another.)"),
            en(R"(5. Start the game and choose the profile on the profiles screen.)"),
            en(R"(BACK TO A MEMORY CARD
Select a profile in Profiles in the game and press Export to a card or file... Choose the disc the card is played with (the game looks for its save in its own disc's folder), then where the save goes: into a memory card image (.ps2, .mcd and the other kinds above), into a PCSX2 folder card, as a {save files written} file, or onto a new memory card image made with the save on it ({new cards with ECC} for PCSX2, {new cards without ECC} for SD-card devices and loaders). The save is written as the game writes it, with its icon (taken from the game's folder). Only the save goes: the profile's name stays in the port.
If the card has a save for that disc already, you are asked whether to write over it. Before a card is changed its copy as it was is kept beside it (.bak). Close PCSX2, or eject the card, before writing on it.)"),
            en(R"(DELETING A SAVE FROM A CARD
Select the save in the list and press Delete from card..., then confirm. On a memory card image the save is taken off the card and the card's copy as it was is kept beside it (.bak); on a PCSX2 folder card its folder goes to the Recycle Bin. Saves in {save files} files are not deleted here: they are the files themselves.)"),
            en(R"(UNDO AND EARLIER COPIES
After an export or a delete on a memory card image, Undo beside the status line (or Alt+U) puts the card back as it was; the card as it was then is kept as one more copy. Right-click a save (or press the menu key or Shift+F10) for Earlier copies of this card..., where any copy can be put back or moved to the Recycle Bin, and for Show in folder. A save a profile has already is marked Ready (the profile ... has this save).)"),
            en(R"(FROM A COMMAND LINE
    cardferry [files] --list
    cardferry [files] --import <n> --name <profile>
    cardferry --export <profile> --to <card, new card, folder or file> [--disc {disc keys}] [--overwrite]
    cardferry --delete <save's folder> --from <card or folder card>
    cardferry --backups <card>    lists the card's earlier copies (.bak, .bak2...), newest first
    cardferry --restore <card> [--from <copy>]    puts the newest copy, or the one named, back
    --game <folder> names the game's folder.)"),
};

// Replaces the first occurrence only, so a mark used twice in the help would still be there the
// second time. A mark that is not found, as in a translation that leaves it out, changes nothing
// and is not reported.
void fill(std::string& text, const std::string& mark, const std::string& with) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), with);
}

}  // namespace

const std::vector<std::string>& help_lines() {
    // Built once, on the first call; another thread calling meanwhile waits for it. The texts stay
    // in the language of that first call, and callers may hold on to the reference.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        std::string all;
        // Two line feeds go before each block but the first, which leaves a blank line between
        // blocks and none at the top.
        for (const char* block : help_blocks)
            all += (all.empty() ? "" : "\n\n") + std::string(tr(block));
        fill(all, "{cards read}",
             joined_extensions(kinds_of(FileRole::card_image, Which::readable), ", ", " and "));
        fill(all, "{save files read}",
             extensions_with_makers(kinds_of(FileRole::save_file, Which::readable), ", ", ", "));
        fill(all, "{new cards with ECC}", joined_extensions(new_card_kinds(true), ", ", " or "));
        fill(all, "{new cards without ECC}",
             joined_extensions(new_card_kinds(false), ", ", " or "));
        fill(all, "{save files written}",
             joined_extensions(kinds_of(FileRole::save_file, Which::writable), ", ", " or "));
        // The separator with its indent comes between labels only, so the first label gets its
        // indent here. Three discs turn the one mark into three lines.
        fill(all, "{discs}", "    " + disc_labels("\n    ", "\n    "));
        fill(all, "{disc keys}", disc_keys("|", "|"));
        fill(all, "{name letters}", std::to_string(profile_name_max_letters));
        // The closing brace is part of the mark, so this one cannot match the start of {save files
        // read} or {save files written}, whatever the order of the calls.
        fill(all, "{save files}",
             joined_extensions(kinds_of(FileRole::save_file, Which::readable), ", ", " and "));
        std::size_t start = 0;
        // An empty line is kept as an empty string: "a\n\nb" gives "a" (start 0, end 1), "" (start
        // 2, end 2) and "b" (start 3, no end).
        for (;;) {
            const std::size_t end = all.find('\n', start);
            // On the last line end is npos, so the count is far larger than what is left; substr
            // cuts it to the rest of the text.
            out.push_back(all.substr(start, end - start));
            if (end == std::string::npos) return out;
            start = end + 1;
        }
    }();
    return lines;
}

// A Win32 edit control breaks its lines at CR LF, not at LF alone, so the line feeds cut away
// above are not simply put back. An empty line becomes a bare CR LF.
std::string help_text() {
    std::string text;
    for (const std::string& line : help_lines())
        text += line + "\r\n";
    return text;
}

}  // namespace cardferry::ui
