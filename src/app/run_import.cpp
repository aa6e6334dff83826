#include "app/console_commands.h"
#include "port/profiles.h"

namespace cardferry {

int run_import(const CommandLine& line, const std::filesystem::path& game,
               const std::vector<Found>& found, std::ostream& out) {
    const Found* chosen = nullptr;
    int count = 0;
    for (const Found& f : found) {
        if (f.reason.empty() && ++count == line.import_number) {
            chosen = &f;
            break;
        }
    }
    if (chosen == nullptr) {
        out << "There is no save number " << line.import_number << ".\n";
        return 1;
    }
    std::string name = line.name;
    const std::filesystem::path profiles = saves_folder(game);
    if (const std::string refusal = check_profile_name(name, profiles); !refusal.empty()) {
        out << refusal << "\n";
        return 1;
    }
    std::string error;
    if (!make_profile(profiles, name, *chosen, error)) {
        out << "Not imported: " << error << ".\n";
        return 1;
    }
    out << "Made the profile " << name << ".\n";
    return 0;
}

}  // namespace cardferry
