#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cardferry {

// A Windows process receives its arguments as one line of text, which it splits again
// (CommandLineToArgvW, the C runtime). These build a line that splits back into exactly the
// arguments given, by the rules both splitters share: an argument with a blank, a tab, a line
// end or a quote in it (or an empty one) is put in quotes; a quote inside is written \", and a
// run of backslashes is doubled where a quote follows it (inside, or the closing one).
// Backslashes anywhere else stand for themselves.
std::wstring quote_process_argument(std::wstring_view argument);

// The line that starts `program` with `arguments`: the program's path in plain quotes (the
// first argument is split by simpler rules, and a Windows path holds no quote), then each
// argument quoted as above, separated by one blank.
std::wstring process_command_line(std::wstring_view program,
                                  const std::vector<std::wstring>& arguments);

}  // namespace cardferry
