/*
 * Checks the reader that takes one string value out of the text of wine's user.reg. The helper
 * user_reg sets the port's key between two others, and install_dir asks for the value InstallDir
 * under it. The tests keep two outcomes apart: a sound file without a plain string there gives no
 * value, while damaged text raises an error whose message is compared.
 */
#include "port/registry_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/bad_message.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// The start of a prefix's user.reg as wine writes it, then the port's key among others.
std::string user_reg(const std::string& port_values,
                     const std::string& key_line = "[Software\\\\RVXNR2Port] 1735689600") {
    // Four backslashes in this source are two in the file, which stand for one in the name. The
    // Wine key above the port's has an InstallDir too, so a reader that ignored keys would return
    // C:\not\this.
    return "WINE REGISTRY Version 2\n"
           ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
           "\n"
           "#arch=win64\n"
           "\n"
           "[Software\\\\Microsoft\\\\Wine] 1735689600\n"
           "#time=1db5b7e0c2a4b6e\n"
           "\"InstallDir\"=\"C:\\\\not\\\\this\"\n"
           "\n" +
           key_line +
           "\n"
           "#time=1db5b7e0c2a4b6e\n" +
           port_values +
           "\n"
           "[Software\\\\Wine] 1735689600\n"
           "\"Version\"=\"win10\"\n";
}

// The key is asked for with single backslashes, as the registry names it and not as the file
// escapes it.
std::optional<std::string> install_dir(const std::string& text) {
    return registry_text_string(text, "Software\\RVXNR2Port", "InstallDir");
}

TEST(RegistryText, ThePortsPlainString) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> value;
    };
    // In the row of escapes, \x00e9 becomes the UTF-8 bytes C3 A9. The pair \xd83c\xdfce is two
    // UTF-16 halves of one character, U+1F3CE, and becomes F0 9F 8F 8E. \101 is octal for 65, the
    // letter A. The key Software\RVXNR2Port\Old must not match, though it begins with the port's
    // key.
    const Case cases[] = {
        {"a plain string", user_reg("\"InstallDir\"=\"C:\\\\Games\\\\Roadvex Nightrun 2\""),
         "C:\\Games\\Roadvex Nightrun 2"},
        {"among other values, names in other cases",
         user_reg("@=\"default\"\n\"Version\"=dword:00000002\n\"installdir\"=\"Z:\\\\opt\\\\rvx\""),
         "Z:\\opt\\rvx"},
        {"the key's name in other cases",
         user_reg("\"InstallDir\"=\"D:\\\\rvx\"", "[software\\\\rvxnr2port] 1735689600"),
         "D:\\rvx"},
        {"wine's escapes of other characters",
         user_reg(
             "\"InstallDir\"=\"C:\\\\Spiele\\\\R\\x00e9gion \\\"2\\\" \\xd83c\\xdfce\\t\\101\""),
         "C:\\Spiele\\R\xC3\xA9gion \"2\" \xF0\x9F\x8F\x8E\tA"},
        {"CR LF line ends",
         "WINE REGISTRY Version 2\r\n[Software\\\\RVXNR2Port] 1\r\n"
         "\"InstallDir\"=\"C:\\\\rvx\"\r\n",
         "C:\\rvx"},
        {"an expandable string", user_reg("\"InstallDir\"=str(2):\"C:\\\\Games\\\\rvx\""),
         std::nullopt},
        {"a number", user_reg("\"InstallDir\"=dword:00000001"), std::nullopt},
        {"bytes", user_reg("\"InstallDir\"=hex:43,00,3a,00"), std::nullopt},
        {"no such value", user_reg("\"Other\"=\"C:\\\\rvx\""), std::nullopt},
        {"the value under a key of a longer name",
         user_reg("\"InstallDir\"=\"C:\\\\rvx\"", "[Software\\\\RVXNR2Port\\\\Old] 1"),
         std::nullopt},
        {"no such key",
         "WINE REGISTRY Version 2\n[Software\\\\Wine] 1\n\"InstallDir\"=\"C:\\\\x\"\n",
         std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<std::string> value;
        // The text "no error" means that nothing was thrown; without this check, a refusal would
        // look the same as a missing value.
        EXPECT_EQ(test::bad_message([&] { value = install_dir(c.text); }), "no error") << c.what;
        EXPECT_EQ(value, c.value) << c.what;
    }
}

TEST(RegistryText, RefusesWhatIsNotSuchText) {
    struct Case {
        const char* what;
        std::string text;
        const char* refusal;
    };
    // The row of bytes gives its length, 10, because the text holds zeros that would otherwise end
    // it early. The oversized text has no header either, yet its refusal names the size, so the
    // size is tested before the header.
    const Case cases[] = {
        {"an empty file", "", "the file is not a registry file of wine"},
        {"another header", "REGEDIT4\n[Software\\\\RVXNR2Port]\n",
         "the file is not a registry file of wine"},
        {"bytes",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "the file is not a registry file of wine"},
        {"a key's name without its end", "WINE REGISTRY Version 2\n[Software\\\\RVXNR2Port 1\n",
         "a key's name is not closed"},
        {"a value without its end", user_reg("\"InstallDir\"=\"C:\\\\rvx"),
         "a quoted string is not closed"},
        {"a value without its equals sign", user_reg("\"InstallDir\" \"C:\\\\rvx\""),
         "a value line is damaged"},
        {"text after the value", user_reg("\"InstallDir\"=\"C:\\\\rvx\" junk"),
         "a value line is damaged"},
        {"half a character", user_reg("\"InstallDir\"=\"C:\\\\\\xd83c\""),
         "a quoted string holds half of a UTF-16 character"},
        {"the second half alone", user_reg("\"InstallDir\"=\"C:\\\\\\xdfce\""),
         "a quoted string holds half of a UTF-16 character"},
        {"larger than any", std::string(max_registry_text_size + 1, 'x'),
         "the file is larger than a registry file of wine can be"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::bad_message([&] { install_dir(c.text); }), c.refusal) << c.what;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
