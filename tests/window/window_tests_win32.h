#pragma once

// What every window test starts from: a game folder with the profile Bob and its save, and a
// card image holding a save of the Europe disc.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "card/bytes.h"
#include "support/test_files.h"
#include "ui/main_window_win32.h"

namespace cardferry::test {

// What the user types into the save dialog, and the save folder it was preset to.
struct TypedName {
    std::filesystem::path path;  // empty: the dialog is cancelled
    int type_index = 1;
    std::string asked_for;
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    ui::MainWindow& open(const std::vector<std::filesystem::path>& sources);

    TempFolder tmp;
    std::filesystem::path game;
    std::filesystem::path card;
    Bytes bob_save;
    Bytes card_save;
};

// A program that only waits, started as pcsx2-qt.exe for the test's duration.
class FakePcsx2 {
  public:
    explicit FakePcsx2(const std::filesystem::path& folder);
    ~FakePcsx2();
    FakePcsx2(const FakePcsx2&) = delete;
    FakePcsx2& operator=(const FakePcsx2&) = delete;
    bool started() const { return started_; }

  private:
    bool started_ = false;
    void* process_ = nullptr;
};

}  // namespace cardferry::test
