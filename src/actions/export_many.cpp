#include "actions/export_many.h"

#include <algorithm>
#include <utility>

#include "actions/export_plan.h"
#include "actions/export_profile.h"
#include "actions/export_target.h"
#include "os/text.h"
#include "sources/open_source.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// Whether the save file there holds exactly the save the export would write: the disc's folder
// with the profile's save, read by its content as the listing reads it, whatever its name says.
bool file_holds(const fs::path& file, const OutSave& save) {
    if (save.files.empty()) return false;
    SourceScanner scanner;
    std::vector<Found> found;
    std::vector<LookedAt> looked_at;
    try {
        scanner.open(file, found, looked_at);
    } catch (const std::exception&) {
        return false;
    }
    return std::any_of(found.begin(), found.end(), [&save](const Found& f) {
        return f.reason.empty() && f.folder == save.name && f.data == save.files.front().data;
    });
}

ExportedProfile export_one(const fs::path& game, const std::string& profile, const GameDisc& disc,
                           const fs::path& file, bool overwrite) {
    ExportedProfile done;
    done.profile = profile;
    done.file = file;
    ExportRequest request;
    request.game = game;
    request.profile = profile;
    request.disc = disc;
    request.target = file;
    // What is there is asked about here, between the judgement and the export, as the window
    // asks between them: the judgement lets it be replaced, the answer below decides.
    request.replace_file = true;
    ExportJudgement judgement = judge_export(request, [] { return false; });
    const ExportKept& kept = *judgement.kept;
    if (judgement.plan.refusal.empty() && kept.look.exists && kept.save) {
        if (file_holds(file, *kept.save)) {
            done.result = ExportedProfile::Result::had_already;
            return done;
        }
        if (!overwrite) {
            done.error = utf8_from_path(file) + " holds another save";
            done.holds_another = true;
            return done;
        }
    }
    const Outcome outcome = commit_export(std::move(judgement));
    if (outcome.done) {
        done.result = ExportedProfile::Result::exported;
    } else {
        done.error = outcome.error;
    }
    return done;
}

}  // namespace

fs::path profile_file_in(const fs::path& folder, const std::string& profile, const FileKind& kind) {
    return folder / path_from_utf8(profile + kind.extension);
}

std::vector<ExportedProfile> export_profiles(const fs::path& game,
                                             const std::vector<std::string>& profiles,
                                             const GameDisc& disc, const fs::path& folder,
                                             const FileKind& kind, bool overwrite) {
    std::vector<ExportedProfile> done;
    done.reserve(profiles.size());
    for (const std::string& profile : profiles)
        done.push_back(
            export_one(game, profile, disc, profile_file_in(folder, profile, kind), overwrite));
    return done;
}

std::size_t count_of(const std::vector<ExportedProfile>& done, ExportedProfile::Result result) {
    return static_cast<std::size_t>(
        std::count_if(done.begin(), done.end(),
                      [result](const ExportedProfile& p) { return p.result == result; }));
}

}  // namespace cardferry
