#pragma once

namespace cardferry::ui {

// n pixels at 96 dots per inch at `dpi`, rounded to the nearest integer with halves away from
// zero, as the system's MulDiv(n, dpi, 96) rounds.
int scaled(int n, int dpi);

}  // namespace cardferry::ui
