// Paths as the program shows them, whatever form another program's file wrote them in.
#include "os/path_form.h"

#include <gtest/gtest.h>

#include "os/text.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// The cases depend on the system because a backslash separates names only on Windows. Each ".."
// removes the name before it: in /home/deck/PCSX2/../../ps2data the two take away PCSX2 and deck,
// leaving /home/ps2data. A root keeps its separator.
TEST(PathForm, OneSeparatorOfTheSystemsNoDotsAndNoSeparatorAtTheEnd) {
    struct Case {
        const char* written;
        const char* shown;
    } cases[] = {
#ifdef _WIN32
        {"Z:/run/media/mmcblk0p1/ps2cards\\Mcd002.ps2",
         "Z:\\run\\media\\mmcblk0p1\\ps2cards\\Mcd002.ps2"},
        {"C:\\Users\\Bob\\PCSX2\\../../ps2data\\memcards\\", "C:\\Users\\ps2data\\memcards"},
        {"C:\\PCSX2\\.\\memcards\\\\Mcd001.ps2", "C:\\PCSX2\\memcards\\Mcd001.ps2"},
        {"C:\\", "C:\\"},
#else
        {"//run/media/mmcblk0p1/steamapps", "/run/media/mmcblk0p1/steamapps"},
        {"/home/deck/PCSX2/../../ps2data/memcards/", "/home/ps2data/memcards"},
        {"/home/deck/./PCSX2//memcards/Mcd001.ps2", "/home/deck/PCSX2/memcards/Mcd001.ps2"},
        {"/", "/"},
#endif
        {"cards/../other/", "other"},
    };
    // Compared as text, since path equality goes name by name and would let a doubled or different
    // separator pass.
    for (const Case& c : cases)
        EXPECT_EQ(utf8_from_path(normal_form(path_from_utf8(c.written))), c.shown) << c.written;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
