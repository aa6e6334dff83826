#pragma once

#include <memory>
#include <streambuf>

#include "os/whole_lines.h"

namespace cardferry::os {

// The console report of the Windows program, for as long as this lives: when `output` (a
// handle of the system's) is a console, std::cout writes to it in whole lines of UTF-16 text
// (WriteConsoleW), which a console shows right whatever its code page and however it splits
// what reaches it; a file, a pipe or the null device gets the report's UTF-8 bytes as they are,
// std::cout left alone.
class ConsoleReport {
  public:
    explicit ConsoleReport(void* output);
    ~ConsoleReport();
    ConsoleReport(const ConsoleReport&) = delete;
    ConsoleReport& operator=(const ConsoleReport&) = delete;

    bool to_console() const { return buffer_ != nullptr; }

  private:
    std::unique_ptr<WholeLines> buffer_;
    std::streambuf* previous_ = nullptr;
};

}  // namespace cardferry::os
