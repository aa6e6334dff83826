/*
 * Checks name_before, the order in which names are listed, against lists written down already
 * sorted. Each list is tested pair by pair in both directions and then sorted again from its
 * reverse, so a new rule needs only a new row in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/name_order.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

struct Sorting {
    const char* what;
    std::vector<std::string> sorted;  // in the order every listing shows them
};

// Each row must be in strictly rising order, without equal names. The large numbers have 20 and 21
// digits, more than 64 bits can hold, so digits cannot simply be read into an integer.
const Sorting sortings[] = {
    {"numbers as numbers", {"Card1-1.mcd", "Card1-2.mcd", "Card1-8.mcd", "Card1-10.mcd"}},
    {"the device's eight channels", {"Card1", "Card2", "Card3", "Card8", "Card10", "Card11"}},
    {"letters without case", {"a.ps2", "B.ps2", "c.ps2", "Mcd001.ps2", "mcd002.PS2"}},
    {"a shorter name first", {"Card", "Card1", "Card1-1", "card1a"}},
    {"large numbers",
     {"x9", "x99999999999999999998", "x99999999999999999999", "x100000000000000000000"}},
    {"fewer leading zeros first, then the same value", {"Card1", "card01", "Card001", "Card2"}},
    {"case alone then bytes", {"CARD.mcd", "Card.mcd", "card.mcd"}},
    {"digits before letters, as their bytes", {"1.mcd", "9.mcd", "10.mcd", "A.mcd", "z.mcd"}},
    {"the disc folders", {"SLES-58246", "SLPM-64410", "SLPM-69023", "SLUS-29174"}},
    {"beyond ASCII, as bytes", {"z", "\xc3\xa9t\xc3\xa9"}},
};

TEST(NameOrder, SortsAsAPlayerCounts) {
    for (const Sorting& s : sortings) {
        SCOPED_TRACE(s.what);
        // Every name before every later one, never after: a strict order.
        for (std::size_t i = 0; i < s.sorted.size(); ++i) {
            // std::sort needs an order in which no name comes before itself; one that breaks this
            // makes the sort's behaviour undefined.
            EXPECT_FALSE(name_before(s.sorted[i], s.sorted[i])) << s.sorted[i];
            for (std::size_t k = i + 1; k < s.sorted.size(); ++k) {
                EXPECT_TRUE(name_before(s.sorted[i], s.sorted[k]))
                    << s.sorted[i] << " before " << s.sorted[k];
                EXPECT_FALSE(name_before(s.sorted[k], s.sorted[i]))
                    << s.sorted[k] << " not before " << s.sorted[i];
            }
        }
        // Sorted from the reverse order, whatever the sort started from.
        std::vector<std::string> names(s.sorted.rbegin(), s.sorted.rend());
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return name_before(a, b); });
        EXPECT_EQ(names, s.sorted);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
