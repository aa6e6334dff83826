#include "ui/scaling.h"

namespace cardferry::ui {

int scaled(int n, int dpi) {
    const long long product = static_cast<long long>(n) * dpi;
    // Integer division truncates toward zero, so half the divisor goes the product's way.
    const long long half = product < 0 ? -48 : 48;
    return static_cast<int>((product + half) / 96);
}

}  // namespace cardferry::ui
