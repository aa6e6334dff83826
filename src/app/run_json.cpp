/*
 * Writes the scan, and the outcome of an import where one is asked for, as a single JSON document.
 * run_json scans, imports if asked, and builds the whole text in a string that reaches the stream
 * only at the end, so an exception before then leaves no half document. Saves and outcomes are
 * kept in two separate lists and are paired by their order, not by name.
 */
#include <string>
#include <vector>

#include "actions/import_many.h"
#include "app/console_commands.h"
#include "app/listed_sources.h"
#include "base/json_text.h"
#include "base/utc_time.h"
#include "game/game_discs.h"
#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// The document's form: keys are only ever added within a version, so that a script written
// for version 1 reads every later document of version 1.
constexpr int format_version = 1;

// Empty text stands for "none" in these fields, so it becomes a bare null and not an empty string.
std::string text_or_null(const std::string& text) {
    return text.empty() ? "null" : json_string(text);
}

const char* kind_key(SourceKind kind) {
    switch (kind) {
        case SourceKind::card_image:
            return "card_image";
        case SourceKind::folder_card:
            return "folder_card";
        case SourceKind::save_folder:
            return "save_folder";
        case SourceKind::save_file:
            return "save_file";
    }
    // Reached only by a value that no case names. Without a default label, a compiler can warn
    // when an enumerator has no case.
    return "card_image";
}

// Gives the key of the first known disc whose folder equals the save's, or a bare null when none
// does.
std::string disc_of(const Found& f) {
    for (const GameDisc& disc : game_discs()) {
        if (f.folder == disc.folder) return json_string(disc.key);
    }
    return "null";
}

const char* result_key(ImportedSave::Result result) {
    switch (result) {
        case ImportedSave::Result::made:
            return "made";
        case ImportedSave::Result::had_already:
            return "had_already";
        case ImportedSave::Result::failed:
            break;
    }
    return "failed";
}

// One save of the listing, `import` the outcome of its import where one was tried.
std::string save_object(const Found& f, std::size_t number, const ImportedSave* import) {
    // An empty reason is what marks a save as ready. For one that is not, `number` still holds the
    // count of ready saves before it, so null is written in its place.
    const bool ready = f.reason.empty();
    std::string o = "{\"number\": " + (ready ? std::to_string(number) : std::string("null"));
    o += ", \"title\": " + json_string(f.title);
    o += ", \"folder\": " + json_string(f.folder);
    o += ", \"disc\": " + disc_of(f);
    // A time of zero or less counts as unknown and is written as null.
    o += ", \"saved\": " + (f.saved > 0 ? json_string(iso8601_utc(f.saved)) : "null");
    o += ", \"source\": " + json_string(utf8_from_path(f.path));
    o += ", \"source_kind\": " + json_string(kind_key(f.kind));
    o += ", \"from\": " + json_string(f.from);
    o += std::string(", \"ready\": ") + (ready ? "true" : "false");
    o += ", \"reason\": " + text_or_null(f.reason);
    o += ", \"profile_has\": " + text_or_null(f.profile_has);
    if (import != nullptr) {
        const bool made = import->result == ImportedSave::Result::made;
        o += ", \"import\": {\"result\": " + json_string(result_key(import->result));
        // A failed import names no profile, whatever import->name holds. Both other results give
        // the name.
        o += ", \"profile\": " + text_or_null(import->result == ImportedSave::Result::failed
                                                  ? std::string()
                                                  : import->name);
        // Only a made profile forces null here; had_already passes on its error text, which is
        // null when empty.
        o += ", \"error\": " + text_or_null(made ? std::string() : import->error) + "}";
    }
    return o + "}";
}

}  // namespace

int run_json(const CommandLine& line, const fs::path& game, std::ostream& out) {
    const ScanResult scan = scan_listed(line, game);
    // --list wins over a request to import: the document then only lists.
    const bool importing = imports_all(line) && !line.list;
    ImportMany done;
    if (importing) {
        std::string refusal;
        done =
            import_planned(game, plan_every_ready_save(game, scan, cleaned_prefix(line, refusal)));
    }
    std::string doc = "{\"format_version\": " + std::to_string(format_version);
    doc += ", \"game\": " + json_string(utf8_from_path(game));
    doc += ", \"saves\": [";
    // `number` and `next_import` both move on ready saves only. With ready, not ready, ready
    // found, the saves get numbers 1, null, 2 and the outcomes at 0, none, 1. This relies on
    // done.saves keeping the order of the plan, with one outcome for each ready save.
    std::size_t number = 0;
    std::size_t next_import = 0;
    for (std::size_t i = 0; i < scan.found.size(); ++i) {
        const Found& f = scan.found[i];
        const ImportedSave* import = nullptr;
        if (f.reason.empty()) {
            ++number;
            // Without an import done.saves is empty, so the pointer stays null and save_object
            // leaves out the "import" key.
            if (next_import < done.saves.size()) import = &done.saves[next_import++];
        }
        doc += (i == 0 ? "\n  " : ",\n  ") + save_object(f, number, import);
    }
    // An empty list closes on the same line as "[]"; otherwise the bracket goes on a line of its
    // own after the last entry.
    doc += scan.found.empty() ? "]" : "\n]";
    doc += ", \"looked_at\": [";
    for (std::size_t i = 0; i < scan.looked_at.size(); ++i) {
        const LookedAt& l = scan.looked_at[i];
        const std::string path = l.path.empty() ? "null" : json_string(utf8_from_path(l.path));
        doc += (i == 0 ? "\n  " : ",\n  ") + std::string("{\"path\": ") + path +
               ", \"label\": " + json_string(l.label) + ", \"reason\": " + text_or_null(l.reason) +
               "}";
    }
    doc += scan.looked_at.empty() ? "]" : "\n]";
    // A plain listing has no "summary" key and returns 0, even when nothing was found.
    if (!importing) {
        out << doc << "}\n";
        return 0;
    }
    const std::size_t made = done.count(ImportedSave::Result::made);
    const std::size_t failed = done.count(ImportedSave::Result::failed);
    doc += ", \"summary\": {\"made\": " + std::to_string(made) +
           ", \"had_already\": " + std::to_string(done.count(ImportedSave::Result::had_already)) +
           ", \"failed\": " + std::to_string(failed) + "}";
    out << doc << "}\n";
    return many_exit_code(made, failed);
}

}  // namespace cardferry
