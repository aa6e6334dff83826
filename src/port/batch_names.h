#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cardferry {

// The names an import of many saves at once gives its new profiles, by one rule (the README's
// "Names of profiles made many at once"): the player's prefix, the disc's region in two letters
// (US, EU, AS, KR) and the save's day in UTC (2003-01-05; "undated" for a save without a time),
// with a number after them (2, 3, ...) where the name is taken. Where that is longer than the
// game's 15 letters, or is a name the rules refuse, the day loses its dashes (20030105), then
// the region goes, and last the prefix.
struct BatchNameParts {
    std::string prefix;      // the player's own word, cleaned; empty for none
    std::string disc_key;    // the save's disc ("usa"), or empty for a disc not released
    std::int64_t saved = 0;  // the save's time, Unix seconds, 0 or less when unknown
};

// The first name of the rule that `taken` says is free (compared as the profiles are, without
// regard to case); empty when every number up to the last tried is taken.
std::string batch_profile_name(const BatchNameParts& parts,
                               const std::function<bool(const std::string&)>& taken);

// The two letters of the disc's region in a made name: "US" for "usa"; "PS" for a disc of no
// released region.
std::string region_letters(const std::string& disc_key);

}  // namespace cardferry
