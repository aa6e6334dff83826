#include "base/trim_text.h"

#include <gtest/gtest.h>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(TrimText, StripsBlanksTabsAndLineEnds) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"  abc", "abc"},
        {"\t abc", "abc"},
        {"abc \t\r\n", "abc"},
        {" a b ", "a b"},
        {"   ", ""},
        {"\r\nabc", "\r\nabc"},  // line ends are stripped at the end only
        {"MemoryCards = x\r", "MemoryCards = x"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(trim_text(in), out) << '"' << in << '"';
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
