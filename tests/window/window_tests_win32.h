#pragma once

// What every dialog test starts from: a game folder with the profile Bob and its save, a card
// image holding a save of the Europe disc, and the real main window opened on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "ui/win32/main_window.h"
#include "window/window_driver.h"

namespace cardferry::test {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The main window on the game folder and these sources, shown.
    ui::MainWindow& open(const std::vector<std::filesystem::path>& sources);
    WindowDriver& driver() { return *driver_; }

    std::string status_text() const { return driver_->status(); }
    ui::StatusKind status_kind() { return driver_->window().status_kind(); }
    // Clicks the row of the save of this folder from this source; false if there is none.
    bool select_save(const std::string& folder, const std::filesystem::path& source);
    // Clicks the profile in the profiles list; true when Export is then on.
    bool select_profile(const std::string& name) { return select_profiles({name}); }
    // Selects these profiles together, as a click and Ctrl+clicks do; true when Export is on.
    bool select_profiles(const std::vector<std::string>& names);
    int save_row_count() const { return static_cast<int>(driver_->rows().size()); }
    void click(ui::MainControl c) { driver_->click(c); }

    ScopedEnv no_name{"CARDFERRY_NAME", nullptr};
    ScopedEnv no_shot{"CARDFERRY_SHOT", nullptr};
    TempFolder tmp;
    std::filesystem::path game;
    std::filesystem::path card;
    Bytes bob_save;
    Bytes card_save;

  private:
    std::unique_ptr<WindowDriver> driver_;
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

// A window of another program beside the main window, counting the times the system makes it
// the active window: where the activation goes when a window over the main window closes.
class Bystander {
  public:
    Bystander();
    ~Bystander();
    Bystander(const Bystander&) = delete;
    Bystander& operator=(const Bystander&) = delete;
    HWND hwnd() const { return hwnd_; }
    int activations() const;

  private:
    HWND hwnd_ = nullptr;
};

}  // namespace cardferry::test
