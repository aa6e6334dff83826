#include "sources/file_extension.h"

#include <gtest/gtest.h>

#include "os/text.h"

namespace cardferry {
namespace {

TEST(FileExtension, IsThePartFromTheLastDotLowerCased) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mcd001.PS2", ".ps2"},
        {"mcd001.ps2.bak", ".bak"},
        {"save.Psu", ".psu"},
        {"noext", ""},
        {".ps2", ""},
        {".hidden.MAX", ".max"},
        {"trailing.", "."},
        {"a.b.c", ".c"},
        {"\xc3\x89t\xc3\xa9.MC2", ".mc2"},
        {"\xc3\x89T\xc3\x89", ""},
    };
    for (const auto& [name, ext] : cases)
        EXPECT_EQ(lowered_extension(std::filesystem::path("cards") / path_from_utf8(name)), ext)
            << name;
    // Only the last component counts: a dot in a folder's name is no extension.
    EXPECT_EQ(lowered_extension(std::filesystem::path("cards.ps2") / "readme"), "");
}

}  // namespace
}  // namespace cardferry
