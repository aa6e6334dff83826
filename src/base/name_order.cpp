#include "base/name_order.h"

#include <cstddef>

namespace cardferry {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

unsigned char lowered(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}

// The digits of one run starting at `at`, without its leading zeros; `at` is moved past the run
// and `zeros` counts the zeros left out.
std::string_view digit_run(std::string_view text, std::size_t& at, std::size_t& zeros) {
    std::size_t start = at;
    while (at < text.size() && is_digit(text[at]))
        ++at;
    zeros = 0;
    while (start + 1 < at && text[start] == '0') {
        ++start;
        ++zeros;
    }
    return text.substr(start, at - start);
}

// Negative, zero or positive as `a` comes before, level with or after `b`; `zeros` is set to
// the first difference in leading zeros met between numbers of the same value.
int compare_names(std::string_view a, std::string_view b, int& zeros) {
    std::size_t i = 0;
    std::size_t j = 0;
    zeros = 0;
    while (i < a.size() && j < b.size()) {
        if (is_digit(a[i]) && is_digit(b[j])) {
            std::size_t a_zeros = 0;
            std::size_t b_zeros = 0;
            const std::string_view x = digit_run(a, i, a_zeros);
            const std::string_view y = digit_run(b, j, b_zeros);
            // Without leading zeros, the longer run is the larger number.
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0) return c;
            if (zeros == 0 && a_zeros != b_zeros) zeros = a_zeros < b_zeros ? -1 : 1;
            continue;
        }
        const unsigned char x = lowered(a[i++]);
        const unsigned char y = lowered(b[j++]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

bool name_before(std::string_view a, std::string_view b) {
    int zeros = 0;
    if (const int c = compare_names(a, b, zeros); c != 0) return c < 0;
    if (zeros != 0) return zeros < 0;
    return a < b;
}

}  // namespace cardferry
