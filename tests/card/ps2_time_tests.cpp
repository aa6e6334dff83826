/*
 * Checks the conversion between Unix seconds and the eight-byte PS2 timestamp, whose clock runs
 * nine hours ahead of UTC. Fixed cases pin each direction by itself, and a sweep then joins the
 * two, since a round trip alone would pass if both shared one mistake.
 */
#include "card/ps2_time.h"

#include <gtest/gtest.h>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

struct TimeCase {
    int second, minute, hour, day, month, year;
    std::int64_t unix_time;
};

TEST(Ps2Time, ConvertsJapanTimeAndRejectsInvalidFields) {
    // Zero is the answer for refused fields. Years 1995 to 2199 are accepted, tried on both sides
    // of each edge.
    const TimeCase cases[] = {
        {0, 0, 9, 31, 12, 2002, 1041292800},  // 2002-12-31 09:00 in Japan is midnight UTC
        {0, 0, 0, 1, 1, 1995, 788886000},
        {60, 59, 23, 31, 12, 2199, 7258086000},  // a leap second is let through
        {0, 0, 0, 1, 1, 1994, 0},
        {0, 0, 0, 1, 1, 2200, 0},
        {0, 0, 0, 1, 0, 2002, 0},
        {0, 0, 0, 1, 13, 2002, 0},
        {0, 0, 0, 0, 1, 2002, 0},
        {0, 0, 0, 32, 1, 2002, 0},
        {0, 0, 24, 1, 1, 2002, 0},
        {0, 60, 0, 1, 1, 2002, 0},
        {61, 0, 0, 1, 1, 2002, 0},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(ps2_time_to_unix(c.second, c.minute, c.hour, c.day, c.month, c.year), c.unix_time)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
    }
}

TEST(Ps2Time, StoresUnixTimeAsJapanTime) {
    // After a zero byte come second, minute, hour, day, month and the year, low byte first: 0xD2,
    // 0x07 is 0x07D2, or 2002.
    const Ps2Timestamp expected{0x00, 0x00, 0x00, 0x09, 0x1F, 0x0C, 0xD2, 0x07};
    EXPECT_EQ(ps2_time_from_unix(1041292800), expected);
    // Before 1970 the day still starts at midnight: 1969-12-31 23:59:59 UTC is 08:59:59 on
    // 1970-01-01 in Japan.
    const Ps2Timestamp before{0x00, 59, 59, 8, 1, 1, 0xB2, 0x07};
    EXPECT_EQ(ps2_time_from_unix(-1), before);
}

TEST(Ps2Time, RoundTripsEveryDayOfAFewCenturies) {
    // Each step is a week, an hour and a second, so the clock time shifts along with the date.
    for (std::int64_t t = 788886000; t < 7258000000; t += 86400 * 7 + 3601) {
        const Ps2Timestamp s = ps2_time_from_unix(t);
        EXPECT_EQ(ps2_time_to_unix(s.data()), t);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
