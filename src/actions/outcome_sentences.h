#pragma once

// What the console prints as its result line and the window shows in its status line when an
// import, an export, a delete or a restore has ended: the sentences both front ends say, each
// in this one place. Each front end chooses what it names in them (the console a path as it was
// typed, the window a file's name alone). Plain text in UTF-8.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/game_discs.h"

namespace cardferry::sentences {

std::string made_profile(const std::string& name);
std::string not_imported(const std::string& reason);

// The one line of an import of many saves at once: "Made 7 profiles; 2 saves were profiles
// already; 1 could not be imported (see above).", `where_told` (" (see above)") naming where
// the failures were told; the parts of no save are left out.
std::string made_profiles(std::size_t made, std::size_t had, std::size_t failed,
                          const std::string& where_told);
// A save of such an import that a profile has already: nothing is made of it.
std::string profile_has_save(const std::string& profile);

std::string not_exported(const std::string& reason);
// The one line of an export of many profiles at once, as made_profiles says it.
std::string exported_profiles(std::size_t exported, std::size_t had, std::size_t failed,
                              const std::string& where_told);
// A file of such an export that holds the profile's save already: nothing is written.
std::string file_has_save(const std::string& file);
// The card or folder chosen holds exactly the save the export would write: nothing was.
std::string nothing_written(const GameDisc& disc);
std::string made_new_card(const std::string& card, const std::string& profile,
                          const GameDisc& disc);

// A card made in the other form: "Made Mcd001.mcd from Mcd001.ps2, without the ECC area
// (8388608 bytes); read back, it holds the card's 3 folders byte for byte."
std::string converted(const std::string& target, const std::string& source, bool with_ecc,
                      std::uintmax_t size, std::size_t folders);
std::string not_converted(const std::string& reason);

std::string deleted(const std::string& save, const std::string& from, const std::string& note);
std::string not_deleted(const std::string& reason);

// A copy put back in a card's place: "Put back Mcd001.ps2 from Mcd001.ps2.bak2; the card as it
// was is Mcd001.ps2.bak3." `how` says which copy; `note` is the restore's.
std::string put_back(const std::string& card, const std::string& how, const std::string& note);
// How a copy chosen by name is named there: "from Mcd001.ps2.bak2".
std::string from_copy(const std::filesystem::path& copy);
std::string not_restored(const std::string& reason);
std::string no_copies(const std::string& card);

}  // namespace cardferry::sentences
