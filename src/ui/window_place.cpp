#include "ui/window_place.h"

#include <algorithm>

namespace cardferry::ui {

namespace {

// One axis: the start and the length of the window along it.
struct Span {
    int start;
    int length;
};

Span fit_span(int start, int length, int least, int work_start, int work_end) {
    const int room = work_end - work_start;
    const int fitted = std::max(std::min(length, room), least);
    // Shrunk about its centre.
    int at = start + (length - fitted) / 2;
    at = std::min(at, work_end - fitted);
    at = std::max(at, work_start);
    return {at, fitted};
}

}  // namespace

ScreenRect fit_into_work_area(const ScreenRect& wanted, const Size& least, const ScreenRect& work) {
    const Span x = fit_span(wanted.left, wanted.width(), least.width, work.left, work.right);
    const Span y = fit_span(wanted.top, wanted.height(), least.height, work.top, work.bottom);
    return {x.start, y.start, x.start + x.length, y.start + y.length};
}

}  // namespace cardferry::ui
