#include "ui/save_rows.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>

#include "os/file_reading.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "ui/window_texts.h"

namespace cardferry::ui {

namespace {

namespace fs = std::filesystem;

std::string ready_state(const Found& f) {
    if (!f.reason.empty()) return f.reason;
    if (f.profile_has.empty()) return tr(texts::ready);
    return fill(tr(texts::ready_profile_has), {f.profile_has});
}

// The folders of sources as the From cell names them where two sources of one short text lie
// in different folders: the fewest of each folder's last names that tell them all apart
// ("memcards" and "Backup", or "PCSX2/memcards" and "old/memcards").
std::vector<std::string> telling_folders(const std::vector<fs::path>& sources) {
    std::vector<std::vector<std::string>> names;  // each folder's names, the last first
    std::size_t most = 0;
    for (const fs::path& source : sources) {
        std::error_code ec;
        const fs::path whole = fs::absolute(source, ec).lexically_normal();
        std::vector<std::string> each;
        for (const fs::path& part : whole.parent_path())
            each.insert(each.begin(), utf8_from_path(part));
        most = std::max(most, each.size());
        names.push_back(std::move(each));
    }
    const std::string separator = utf8_from_path(fs::path("/").make_preferred());
    std::vector<std::string> told(sources.size());
    for (std::size_t taken = 1; taken <= most; ++taken) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string text;
            for (std::size_t n = std::min(taken, names[i].size()); n > 0; --n) {
                const std::string& part = names[i][n - 1];
                if (!text.empty() && text.back() != separator[0] && part != separator)
                    text += separator;
                text += part;
            }
            told[i] = text;
        }
        bool apart = true;
        for (std::size_t i = 0; i < sources.size() && apart; ++i) {
            for (std::size_t j = i + 1; j < sources.size() && apart; ++j)
                apart = sources[i] == sources[j] || told[i] != told[j];
        }
        if (apart) break;
    }
    return told;
}

// The From cell of each save: its short source text, and where two sources' short texts are the
// same, the folder that tells it apart ("card Mcd001.ps2 in memcards").
std::vector<std::string> from_cells(const std::vector<Found>& found) {
    std::vector<std::string> cells(found.size());
    std::map<std::string, std::vector<std::size_t>> by_text;
    for (std::size_t i = 0; i < found.size(); ++i) {
        cells[i] = found[i].from_short;
        by_text[found[i].from_short].push_back(i);
    }
    for (const auto& [text, saves] : by_text) {
        std::vector<fs::path> sources;
        for (const std::size_t i : saves)
            sources.push_back(found[i].path);
        if (std::all_of(sources.begin(), sources.end(),
                        [&](const fs::path& p) { return p == sources.front(); }))
            continue;
        const std::vector<std::string> folders = telling_folders(sources);
        for (std::size_t k = 0; k < saves.size(); ++k)
            cells[saves[k]] = text + " in " + folders[k];
    }
    return cells;
}

}  // namespace

std::vector<SaveRow> save_rows(const std::vector<Found>& found) {
    std::vector<SaveRow> rows;
    rows.reserve(found.size());
    // Each different time is put into words once: asking the system for the local time costs
    // some 80 µs a save under wine, and the saves of a card were mostly saved at a few times.
    std::unordered_map<std::int64_t, std::string> times;
    const auto saved_text = [&times](std::int64_t t) -> const std::string& {
        auto at = times.find(t);
        if (at == times.end()) at = times.emplace(t, format_saved_time(t)).first;
        return at->second;
    };
    const std::vector<std::string> from = from_cells(found);
    for (const bool ready : {true, false}) {
        for (std::size_t i = 0; i < found.size(); ++i) {
            const Found& f = found[i];
            if (f.reason.empty() != ready) continue;
            rows.push_back(
                {f.title, saved_text(f.saved), ready_state(f), from[i], static_cast<int>(i)});
        }
    }
    return rows;
}

std::string row_tooltip(const Found& save) {
    std::string state =
        save.reason.empty() ? std::string(tr(texts::ready_to_import)) : tr(save.reason);
    if (save.reason.empty() && !save.profile_has.empty())
        state = fill(tr(texts::tooltip_profile_has), {state, save.profile_has});
    return fill(tr(texts::tooltip_from), {state, save.from});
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
