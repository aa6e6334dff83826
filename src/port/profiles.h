#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sources/found.h"

namespace cardferry {

// The port's profiles folder inside its game folder: saves\NAME\save.dat per profile.
std::filesystem::path saves_folder(const std::filesystem::path& game_folder);

// The file that holds the save of the profile `name` in the profiles folder: NAME\save.dat. The
// one place that knows the layout of a profile; everything that reads or makes one asks here.
std::filesystem::path profile_save_file(const std::filesystem::path& profiles,
                                        const std::string& name);

// The profile names, sorted by their bytes; saves\save.dat stands for the profile "Player1".
std::vector<std::string> list_profiles(const std::filesystem::path& profiles);

// Whether the profile has the save.dat an export reads (links followed; an error counts as no
// save).
bool profile_has_save(const std::filesystem::path& game_folder, const std::string& profile);

// Whether every character of the text is one a profile's name may hold (printable ASCII but for
// the double quote and < > : / \ | ? *).
bool has_only_name_characters(const std::string& text);

// The sentence that refuses a name for a character it may not hold.
std::string characters_refusal();

// Cleans `name` in place and returns the sentence of the name rules that refuses it (empty, too
// long, a sign a name may not hold, a name Windows keeps), or an empty text when the rules allow
// it; the profiles there are not asked.
std::string name_rules_refusal(std::string& name);

// Cleans `name` in place and returns the sentence that refuses it, or an empty text when a new
// profile may have that name.
std::string check_profile_name(std::string& name, const std::filesystem::path& profiles);

// Makes the profile folder `name` with the save's bytes as its save.dat. An existing profile is
// never written to; on failure nothing of the new profile is left and `error` says why.
bool make_profile(const std::filesystem::path& profiles, const std::string& name, const Found& save,
                  std::string& error);

}  // namespace cardferry
