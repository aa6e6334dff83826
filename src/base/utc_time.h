#pragma once

#include <cstdint>
#include <string>

namespace cardferry {

// A moment's civil time in UTC, from Unix seconds: the same on every machine, whatever its time
// zone, so that what is made of it (a profile's name, a listing for scripts) is too.
struct UtcTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
UtcTime utc_time(std::int64_t unix_seconds);

// "2003-01-05", the day of the moment in UTC.
std::string utc_day(std::int64_t unix_seconds);

// "2003-01-05T21:14:00Z", ISO 8601 in UTC.
std::string iso8601_utc(std::int64_t unix_seconds);

}  // namespace cardferry
