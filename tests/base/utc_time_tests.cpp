#include "base/utc_time.h"

#include <gtest/gtest.h>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(UtcTime, DaysAndMomentsAcrossTheCalendar) {
    // Checked against python3's datetime.fromtimestamp(t, timezone.utc).
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "1970-01-01T00:00:00Z"},          {1041800040, "2003-01-05T20:54:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},   // a leap day of a year divisible by 400
        {4107542399, "2100-02-28T23:59:59Z"},  // 2100 has no leap day
        {4107542400, "2100-03-01T00:00:00Z"}, {-1, "1969-12-31T23:59:59Z"},
        {1798761599, "2026-12-31T23:59:59Z"},
    };
    for (const auto& [t, text] : cases) {
        EXPECT_EQ(iso8601_utc(t), text) << t;
        EXPECT_EQ(utc_day(t), std::string(text).substr(0, 10)) << t;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
