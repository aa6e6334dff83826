// windows.h first: the other system headers need its types.
#include <windows.h>

#include <iostream>
#include <string>
#include <string_view>

#include "os/console_report.h"
#include "os/wide_text_win32.h"

namespace cardferry::os {

namespace {

void write_to_console(HANDLE console, std::string_view text) {
    const std::wstring wide = wide_from_utf8(std::string(text));
    const wchar_t* at = wide.data();
    std::size_t left = wide.size();
    // A console may take less than it is given at once.
    while (left > 0) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(left < 0x4000 ? left : 0x4000);
        if (!WriteConsoleW(console, at, piece, &written, nullptr) || written == 0) return;
        at += written;
        left -= written;
    }
}

}  // namespace

ConsoleReport::ConsoleReport(void* output) {
    DWORD mode = 0;
    if (output == nullptr || output == INVALID_HANDLE_VALUE || !GetConsoleMode(output, &mode))
        return;
    buffer_ = std::make_unique<WholeLines>(
        [output](std::string_view text) { write_to_console(output, text); });
    std::cout.flush();
    previous_ = std::cout.rdbuf(buffer_.get());
}

ConsoleReport::~ConsoleReport() {
    if (buffer_ == nullptr) return;
    std::cout.flush();
    std::cout.rdbuf(previous_);
    buffer_.reset();  // what is left of the last line goes out now
}

}  // namespace cardferry::os
