#include "port/batch_names.h"

#include <string>
#include <vector>

#include "base/utc_time.h"
#include "port/profiles.h"

namespace cardferry {

namespace {

// The last number that fits in a name of the rule: "EU 20030105 999" is 15 letters.
constexpr int last_number = 999;

std::string day_with_dashes(std::int64_t saved) {
    return saved > 0 ? utc_day(saved) : "undated";
}

std::string day_without_dashes(std::int64_t saved) {
    std::string day = day_with_dashes(saved);
    std::string compact;
    for (char c : day) {
        if (c != '-') compact += c;
    }
    return compact;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string name;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    return name;
}

// The name of the rule for one number (empty for the first, which has none): the first of the
// forms, longest first, that the name rules allow.
std::string fitting_name(const BatchNameParts& parts, const std::string& number) {
    const std::string region = region_letters(parts.disc_key);
    const std::string dashed = day_with_dashes(parts.saved);
    const std::string compact = day_without_dashes(parts.saved);
    std::vector<std::vector<std::string>> forms;
    if (!parts.prefix.empty()) {
        forms.push_back({parts.prefix, region, dashed, number});
        forms.push_back({parts.prefix, region, compact, number});
        forms.push_back({parts.prefix, compact, number});
    }
    forms.push_back({region, dashed, number});
    forms.push_back({region, compact, number});
    for (const std::vector<std::string>& form : forms) {
        std::string name = joined(form);
        const std::string as_made = name;
        // The rules may clean a name as well as refuse it: a form they would change is no form.
        if (name_rules_refusal(name).empty() && name == as_made) return name;
    }
    return {};
}

}  // namespace

std::string region_letters(const std::string& disc_key) {
    if (disc_key == "usa") return "US";
    if (disc_key == "europe") return "EU";
    if (disc_key == "asia") return "AS";
    if (disc_key == "korea") return "KR";
    return "PS";
}

std::string batch_profile_name(const BatchNameParts& parts,
                               const std::function<bool(const std::string&)>& taken) {
    for (int n = 1; n <= last_number; ++n) {
        std::string name = fitting_name(parts, n == 1 ? std::string() : std::to_string(n));
        if (!name.empty() && !taken(name)) return name;
    }
    return {};
}

}  // namespace cardferry
