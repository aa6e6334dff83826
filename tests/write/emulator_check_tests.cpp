#include "write/emulator_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// The emulator check judges the list of running programs it is given, so what it sees does
// not depend on what else runs on the machine.
TEST(Pcsx2Running, IsSeenInAnyCaseAnywhereInAProgramsName) {
    const struct {
        std::vector<std::string> names;
        bool running;
    } cases[] = {
        {{}, false},
        {{"systemd", "bash", "sleep"}, false},
        {{"pcsx", "pcs-x2", "ps2"}, false},
        {{"bash", "pcsx2-qt"}, true},
        {{"PCSX2.exe"}, true},
        {{"PcSx2-Qt.EXE", "explorer.exe"}, true},
        {{"my-emulator-frontend-pcsx2"}, true},  // past the 15 letters of Linux's short name
        {{"pcsx2"}, true},
    };
    for (const auto& c : cases) {
        std::string list;
        for (const std::string& name : c.names)
            list += name + " ";
        EXPECT_EQ(names_pcsx2(c.names), c.running) << list;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
