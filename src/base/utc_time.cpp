/*
 * Splits Unix seconds into whole days and a time of day, then turns the days into a date by
 * integer arithmetic alone. Both text functions go through utc_time, so they agree on the day.
 */
#include "base/utc_time.h"

#include <cstdio>

namespace cardferry {

namespace {

constexpr std::int64_t seconds_per_day = 86400;

// The days since 1970-01-01 as a date of the proleptic Gregorian calendar, by eras of 400
// years (146097 days), as in Howard Hinnant's civil_from_days.
void civil_from_days(std::int64_t days, int& year, int& month, int& day) {
    // Day 0 becomes 0000-03-01: with years starting in March, a leap day comes last in its year.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March: doy 306 gives mp 10, which is January and so belongs to the next
    // civil year.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

UtcTime utc_time(std::int64_t unix_seconds) {
    std::int64_t days = unix_seconds / seconds_per_day;
    std::int64_t rest = unix_seconds % seconds_per_day;
    // Division truncates toward zero, so -1 gives day 0 and rest -1; this makes them day -1 and
    // 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += seconds_per_day;
        --days;
    }
    UtcTime t;
    civil_from_days(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string utc_day(std::int64_t unix_seconds) {
    const UtcTime t = utc_time(unix_seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

std::string iso8601_utc(std::int64_t unix_seconds) {
    const UtcTime t = utc_time(unix_seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

}  // namespace cardferry
