#pragma once

#include <string>
#include <vector>

namespace cardferry {

// Whether PCSX2 is running, which may write its own copy of a card over a change: whether a
// running program's name, lower-cased, contains "pcsx2".
bool is_pcsx2_running();
// The same judgement of a given list of program names.
bool names_pcsx2(const std::vector<std::string>& program_names);

}  // namespace cardferry
