/*
 * Imports every ready save of a finished scan and prints one numbered line per outcome, then a
 * summary. run_import_all cleans the prefix, plans from the scan and hands the plan to
 * import_planned, whose counts decide both the summary and the exit code. The JSON run uses the
 * same prefix, plan and exit code helpers, so both number and judge saves alike.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "actions/import_many.h"
#include "actions/outcome_sentences.h"
#include "app/console_commands.h"

namespace cardferry {

namespace {

std::string numbered(std::size_t number) {
    char text[24];
    std::snprintf(text, sizeof text, "  %2zu. ", number);
    return text;
}

}  // namespace

std::string cleaned_prefix(const CommandLine& line, std::string& refusal) {
    std::string prefix = cleaned_name_prefix(line.name_prefix, refusal);
    if (!refusal.empty()) refusal = "--name-prefix: " + refusal;
    return prefix;
}

// Each entry points into scan.found, so that vector must not change while the entries are in use.
// Numbers count ready saves only: with the first and third found ready, they get 1 and 2.
ImportPlan plan_every_ready_save(const std::filesystem::path& game, const ScanResult& scan,
                                 const std::string& prefix) {
    std::vector<NumberedSave> ready;
    for (std::size_t index : scan.ready())
        ready.push_back({&scan.found[index], ready.size() + 1});
    return plan_import(game, ready, prefix);
}

// Gives 0 when nothing failed, even if nothing was made. Callers pass only the made count as
// `done`, so 0 made, 2 had already and 1 failed gives 1, while 1 made and 1 failed gives 3.
int many_exit_code(std::size_t done, std::size_t failed) {
    if (failed == 0) return 0;
    return done == 0 ? 1 : 3;
}

int run_import_all(const CommandLine& line, const std::filesystem::path& game,
                   const ScanResult& scan, std::ostream& out) {
    std::string refusal;  // refused before the listing already
    const std::string prefix = cleaned_prefix(line, refusal);
    const ImportMany done = import_planned(game, plan_every_ready_save(game, scan, prefix));
    out << "\n";
    for (const ImportedSave& save : done.saves) {
        out << numbered(save.number);
        switch (save.result) {
            case ImportedSave::Result::made:
                out << sentences::made_profile(save.name) << "\n";
                break;
            case ImportedSave::Result::had_already:
                out << sentences::profile_has_save(save.name) << "\n";
                break;
            case ImportedSave::Result::failed:
                // A refused save's error is printed as it stands; other errors are put into a
                // sentence first.
                out << (save.refused ? save.error : sentences::not_imported(save.error)) << "\n";
                break;
        }
    }
    const std::size_t made = done.count(ImportedSave::Result::made);
    const std::size_t failed = done.count(ImportedSave::Result::failed);
    out << sentences::made_profiles(made, done.count(ImportedSave::Result::had_already), failed,
                                    " (see above)")
        << "\n";
    return many_exit_code(made, failed);
}

}  // namespace cardferry
