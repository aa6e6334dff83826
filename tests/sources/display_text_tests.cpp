/*
 * Checks text made for display: a path is cut to its last component, even when it ends in a
 * separator, and a saved time of zero or less reads as unknown.
 */
#include "sources/display_text.h"

#include <gtest/gtest.h>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(DisplayText, ANameShownIsItsLastComponent) {
    EXPECT_EQ(last_component(std::filesystem::path("cards") / "Mcd001.ps2"), "Mcd001.ps2");
    EXPECT_EQ(last_component(std::filesystem::path("cards") / "BASLUS-29174NR2" / ""),
              "BASLUS-29174NR2");
    EXPECT_EQ(format_saved_time(0), "time unknown");
    EXPECT_EQ(format_saved_time(-5), "time unknown");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
