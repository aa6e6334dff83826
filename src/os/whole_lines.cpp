#include "os/whole_lines.h"

#include <utility>

namespace cardferry {

namespace {

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The number of bytes a UTF-8 sequence that begins with `lead` has; 1 for anything that
// begins none.
std::size_t sequence_length(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    if (b >= 0xF0 && b < 0xF8) return 4;
    if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0) return 2;
    return 1;
}

// Where the text's last whole character ends: before a sequence that is not finished yet.
std::size_t whole_characters(const std::string& text) {
    std::size_t start = text.size();
    // A sequence is at most four bytes long: its lead is among the last four.
    for (std::size_t back = 0; back < 4 && start > 0; ++back) {
        --start;
        if (!is_continuation(text[start])) {
            return text.size() - start < sequence_length(text[start]) ? start : text.size();
        }
    }
    return text.size();
}

}  // namespace

WholeLines::WholeLines(std::function<void(std::string_view)> write) : write_(std::move(write)) {}

WholeLines::~WholeLines() {
    if (!pending_.empty()) write_(pending_);
}

WholeLines::int_type WholeLines::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (traits_type::to_char_type(c) == '\n') hand_on_lines();
    return c;
}

std::streamsize WholeLines::xsputn(const char* s, std::streamsize n) {
    pending_.append(s, static_cast<std::size_t>(n));
    hand_on_lines();
    return n;
}

int WholeLines::sync() {
    const std::size_t whole = whole_characters(pending_);
    if (whole > 0) {
        write_(std::string_view(pending_).substr(0, whole));
        pending_.erase(0, whole);
    }
    return 0;
}

void WholeLines::hand_on_lines() {
    const std::size_t end = pending_.rfind('\n');
    if (end == std::string::npos) return;
    write_(std::string_view(pending_).substr(0, end + 1));
    pending_.erase(0, end + 1);
}

}  // namespace cardferry
