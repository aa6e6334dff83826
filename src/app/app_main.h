#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cardferry {

// The program after the process entry: argv[0] is the program's own path, the arguments are
// UTF-8, and the list ends with a null entry. Returns the exit code.
int app_main(int argc, char** argv);

// The same on a ready list of arguments, reporting to `out`.
int run_program(const std::vector<std::string>& args, std::ostream& out);

}  // namespace cardferry
