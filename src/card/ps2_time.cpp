#include "card/ps2_time.h"

#include "base/utc_time.h"

namespace cardferry {
namespace {

constexpr std::int64_t japan_offset = std::int64_t{9} * 3600;
constexpr std::int64_t day_seconds = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date, counting years from March so that the
// leap day is the last day of the year (Howard Hinnant's days_from_civil).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::int64_t ps2_time_to_unix(int second, int minute, int hour, int day, int month, int year) {
    const bool valid = year >= 1995 && year <= 2199 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= 31 && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                       second >= 0 && second <= 60;
    if (!valid) return 0;
    return days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
               day_seconds +
           std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second - japan_offset;
}

std::int64_t ps2_time_to_unix(const std::uint8_t* t) {
    return ps2_time_to_unix(t[1], t[2], t[3], t[4], t[5], t[6] | (t[7] << 8));
}

Ps2Timestamp ps2_time_from_unix(std::int64_t t) {
    // The card keeps Japan's civil time: UTC's civil time of the moment nine hours on.
    const UtcTime c = utc_time(t + japan_offset);
    const auto year = static_cast<std::uint16_t>(c.year);
    return {0,
            static_cast<std::uint8_t>(c.second),
            static_cast<std::uint8_t>(c.minute),
            static_cast<std::uint8_t>(c.hour),
            static_cast<std::uint8_t>(c.day),
            static_cast<std::uint8_t>(c.month),
            static_cast<std::uint8_t>(year & 0xFF),
            static_cast<std::uint8_t>(year >> 8)};
}

}  // namespace cardferry
