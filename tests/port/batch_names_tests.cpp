/*
 * Checks the names that batch_profile_name builds from a prefix, a region and a save time. One
 * table pins the form chosen for each mix of parts, and a second test uses up every name one day
 * can give. In both, the callback tells the name builder what is taken by lowering the candidate
 * and looking it up in a set, so those sets must hold lower-case names. Each name made then goes
 * through name_rules_refusal, which ties the two sets of rules together.
 */
#include "port/batch_names.h"

#include <gtest/gtest.h>

#include <set>

#include "base/ascii_lower.h"
#include "port/profiles.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// The expected names carry the 5th, so a day reckoned in Japanese time would fail the dated rows.
constexpr std::int64_t jan5 = 1041800040;  // 2003-01-05 20:54 UTC (2003-01-06 in Japan)

// The parts stand in the order prefix, region, save time; a time of 0 means the save has none.
struct NameCase {
    const char* what;
    BatchNameParts parts;
    std::set<std::string> taken;  // lower case, as names are compared
    const char* name;
};

// The 15-letter limit decides the form. "US 2003-01-05 2" is just 15 letters, so number 10 needs
// the day without dashes. "Kim US 20030105 2" would be 17, so the region goes and "Kim 20030105 2"
// is left.
TEST(BatchNames, EachNameFollowsTheRuleAndTheNameRules) {
    const NameCase cases[] = {
        {"the region and the day", {"", "usa", jan5}, {}, "US 2003-01-05"},
        {"each disc's region", {"", "europe", jan5}, {}, "EU 2003-01-05"},
        {"Asia", {"", "asia", jan5}, {}, "AS 2003-01-05"},
        {"Korea", {"", "korea", jan5}, {}, "KR 2003-01-05"},
        {"a disc of no released region", {"", "", jan5}, {}, "PS 2003-01-05"},
        {"a save without a time", {"", "usa", 0}, {}, "US undated"},
        {"taken in any case: a number", {"", "usa", jan5}, {"us 2003-01-05"}, "US 2003-01-05 2"},
        {"numbers count on",
         {"", "usa", jan5},
         {"us 2003-01-05", "us 2003-01-05 2", "us 2003-01-05 3"},
         "US 2003-01-05 4"},
        {"a number of two digits takes the day's dashes",
         {"", "usa", jan5},
         {"us 2003-01-05", "us 2003-01-05 2", "us 2003-01-05 3", "us 2003-01-05 4",
          "us 2003-01-05 5", "us 2003-01-05 6", "us 2003-01-05 7", "us 2003-01-05 8",
          "us 2003-01-05 9"},
         "US 20030105 10"},
        {"a short prefix first", {"Al", "usa", jan5}, {}, "Al US 20030105"},
        {"a prefix of one letter keeps the dashes", {"A", "usa", jan5}, {}, "A US 2003-01-05"},
        {"a longer prefix: the region goes", {"Bobby", "usa", jan5}, {}, "Bobby 20030105"},
        {"a prefix with a number", {"Kim", "usa", jan5}, {"kim us 20030105"}, "Kim 20030105 2"},
        {"a prefix too long for any form is left out",
         {"Alexander", "usa", jan5},
         {},
         "US 2003-01-05"},
        {"a prefix that makes a name Windows keeps is left out",
         {"con.x", "usa", jan5},
         {},
         "US 2003-01-05"},
        {"the prefix goes where a number would not fit beside it",
         {"Bobby", "usa", jan5},
         {"bobby 20030105"},
         "US 2003-01-05 2"},
        {"a prefix and no time", {"Kim", "korea", 0}, {}, "Kim KR undated"},
    };
    for (const NameCase& c : cases) {
        const std::string name = batch_profile_name(
            c.parts, [&c](const std::string& n) { return c.taken.count(ascii_lower(n)) > 0; });
        EXPECT_EQ(name, c.name) << c.what;
        // Every name made is one the name rules take as it is.
        std::string checked = name;
        // The check may change its argument, so it gets a copy; the copy must come back equal, or
        // the name would have needed cleaning.
        EXPECT_EQ(name_rules_refusal(checked), "") << c.what;
        EXPECT_EQ(checked, name) << c.what;
    }
}

TEST(BatchNames, EveryNameOfOneDayIsTakenOnce) {
    // Made one after another for saves of one day and disc, as an import of many makes them:
    // every name is new, each within the rules, up to the number 999, the last that fits.
    std::set<std::string> taken;
    const auto is_taken = [&taken](const std::string& n) {
        return taken.count(ascii_lower(n)) > 0;
    };
    // The first name has no number and the next is 2, so 999 rounds end at number 999.
    for (int i = 0; i < 999; ++i) {
        const std::string name = batch_profile_name({"", "europe", jan5}, is_taken);
        ASSERT_FALSE(name.empty()) << i;
        std::string checked = name;
        ASSERT_EQ(name_rules_refusal(checked), "") << name;
        ASSERT_TRUE(taken.insert(ascii_lower(name)).second) << name;
    }
    EXPECT_EQ(taken.count("eu 20030105 999"), 1u);
    // Number 1000 would make 16 letters even without dashes, and an empty name reports that none
    // is left.
    EXPECT_EQ(batch_profile_name({"", "europe", jan5}, is_taken), "");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
