#include "ui/save_rows.h"

#include "os/file_reading.h"
#include "sources/display_text.h"
#include "ui/window_texts.h"

namespace cardferry::ui {

namespace {

std::string ready_state(const Found& f) {
    if (!f.reason.empty()) return f.reason;
    if (f.profile_has.empty()) return texts::ready;
    return texts::ready_profile_has + f.profile_has + texts::ready_profile_has_end;
}

}  // namespace

std::vector<SaveRow> save_rows(const std::vector<Found>& found) {
    std::vector<SaveRow> rows;
    rows.reserve(found.size());
    for (const bool ready : {true, false}) {
        for (std::size_t i = 0; i < found.size(); ++i) {
            const Found& f = found[i];
            if (f.reason.empty() != ready) continue;
            rows.push_back({f.title, format_saved_time(f.saved), ready_state(f), f.from_short,
                            static_cast<int>(i)});
        }
    }
    return rows;
}

std::string row_tooltip(const Found& save) {
    std::string state = save.reason.empty() ? std::string(texts::ready_to_import) : save.reason;
    if (save.reason.empty() && !save.profile_has.empty())
        state += texts::tooltip_profile_has + save.profile_has + texts::ready_profile_has_end;
    return state + texts::tooltip_from + save.from;
}

std::string row_reading(const SaveRow& row) {
    std::string reading;
    for (const std::string* cell : {&row.save, &row.saved, &row.state, &row.from}) {
        if (cell->empty()) continue;
        if (!reading.empty()) reading += ", ";
        reading += *cell;
    }
    return reading;
}

}  // namespace cardferry::ui
