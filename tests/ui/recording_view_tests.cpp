// The window tests' stand-in for the window answers only what a test queued: anything else it
// is asked fails the test, saying what was asked.
#include "ui/recording_view.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(RecordingView, WhatNoTestAnsweredFailsTheTest) {
    RecordingView view;
    const Question question{"Delete this save from the card?", "", "Delete"};
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(view.ask(question)),
                            "no answer was queued for the question \"Delete this save from the "
                            "card?\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(view.pick(PickRequest{false, true, "Cards", {}}).empty()),
                            "no answer was queued for the picker \"Cards\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(view.ask_export_target("Bob", 0)),
                            "no answer was queued for the export dialog of Bob");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(view.ask_copies(CopiesRequest{"Earlier copies", "", {}})),
                            "no answer was queued for the dialog \"Earlier copies\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(view.ask_save_file(SaveFileRequest{"Save as", {}, ""})),
                            "no answer was queued for the save dialog \"Save as\"");
}

TEST(RecordingView, AnswersWhatWasQueuedInTurn) {
    RecordingView view;
    const Question question{"Write over it?", "", "Write over it"};
    view.question_answers = {true, false};
    EXPECT_TRUE(view.ask(question));
    EXPECT_FALSE(view.ask(question));  // Cancel, as queued: no failure
    // One inner list answers one pick, so the empty first entry is itself a queued answer and
    // raises no failure.
    view.chosen = {{}, {"Mcd001.ps2"}};
    EXPECT_TRUE(view.pick(PickRequest{}).empty());
    EXPECT_EQ(view.pick(PickRequest{}), std::vector<std::filesystem::path>{"Mcd001.ps2"});
    view.export_answers = {std::nullopt};
    EXPECT_FALSE(view.ask_export_target("Bob", 0));
    // Two questions, two picks and one export dialog were answered: 2 + 2 + 1 = 5 events.
    EXPECT_EQ(view.events.size(), 5u);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
