#include "base/json_text.h"

#include <gtest/gtest.h>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(JsonText, EveryCharacterPastAsciiIsEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"", R"("")"},
        {"Bob", R"("Bob")"},
        {"C:\\Spiele\\Gr\xC3\xB6\xC3\x9F"
         "e",
         R"("C:\\Spiele\\Gr\u00f6\u00dfe")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\xE2\x82\xAC", R"("\u20ac")"},            // three bytes
        {"\xF0\x9F\x8E\xAE", R"("\ud83c\udfae")"},  // past U+FFFF: a surrogate pair
        {"\xFF"
         "a",
         R"("\ufffda")"},                             // no lead byte
        {"\xC3", R"("\ufffd")"},                      // cut short
        {"\xC0\xAF", R"("\ufffd\ufffd")"},            // overlong
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},  // a surrogate in UTF-8
        {"\xE2\x28\xA1", R"("\ufffd(\ufffd")"},       // a broken continuation
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(json_string(in), out) << in;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
