// The planning step of an export: what the window asks and both front ends refuse before
// anything is written, told from the target alone.
#include "actions/export_plan.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "actions/export_profile.h"
#include "formats/cbs.h"
#include "formats/max.h"
#include "formats/psu.h"
#include "os/faults.h"
#include "os/os.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr std::int64_t usa_time = 1041292800;

class ExportPlanning : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(3), usa_time}});
        test::write_file(tmp / "empty.ps2", test::CardBuilder().image(true));
        test::write_file(
            tmp / "usa.ps2",
            test::card_with(
                {{"BASLUS-29174NR2", usa_time, {{"BASLUS-29174NR2", test::game_save(1)}}}}, true));
        fs::create_directories(tmp / "cards" / "BASLUS-29174NR2");
        fs::create_directories(tmp / "other cards");
        test::write_text(tmp / "there.psu", "an old save file");
        test::write_text(tmp / "notes.txt", "not a card");
    }
    ExportRequest request(const fs::path& target, bool replace_file = false) const {
        return {game, "Bob", game_discs()[0], target, replace_file, false};
    }
    ExportJudgement judge(const fs::path& target, bool replace_file = false) {
        return judge_export(request(target, replace_file), [this] {
            ++pcsx2_asked;
            return pcsx2;
        });
    }
    ExportPlan plan(const fs::path& target, bool replace_file = false) {
        return judge(target, replace_file).plan;
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    bool pcsx2 = true;
    int pcsx2_asked = 0;
};

TEST_F(ExportPlanning, TellsWhatEachTargetHolds) {
    struct Case {
        const char* target;
        bool replace_file;
        TargetKind kind;
        const SaveFormat* format;  // a save file's
        std::optional<std::int64_t> card_save_time;
        bool folder_has_save;
        const char* backup;  // beside the target; none for other kinds
    };
    const TargetKind card = TargetKind::kind_card_image;
    const TargetKind folder = TargetKind::kind_folder;
    const TargetKind file = TargetKind::kind_save_file;
    const Case cases[] = {
        {"empty.ps2", false, card, nullptr, std::nullopt, false, "empty.ps2.bak"},
        {"usa.ps2", false, card, nullptr, usa_time, false, "usa.ps2.bak"},
        {"cards", false, folder, nullptr, std::nullopt, true, nullptr},
        {"other cards", false, folder, nullptr, std::nullopt, false, nullptr},
        {"new.psu", false, file, &psu_file_format, std::nullopt, false, nullptr},
        {"there.psu", true, file, &psu_file_format, std::nullopt, false, nullptr},
        {"new.MAX", false, file, &max_file_format, std::nullopt, false, nullptr},
        {"new.cbs", false, file, &cbs_file_format, std::nullopt, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        pcsx2_asked = 0;
        const ExportPlan p = plan(tmp / c.target, c.replace_file);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.save_file_format, c.format);
        EXPECT_EQ(p.refusal, "");
        EXPECT_EQ(p.card_save_time, c.card_save_time);
        EXPECT_EQ(p.folder_has_save, c.folder_has_save);
        const bool is_card = c.kind == card;
        EXPECT_EQ(p.backup, c.backup ? tmp / c.backup : fs::path());
        // PCSX2 may hold a card, not a folder or a file to make: only cards ask.
        EXPECT_EQ(pcsx2_asked, is_card ? 1 : 0);
        EXPECT_EQ(p.pcsx2_running, is_card);
    }
}

TEST_F(ExportPlanning, NamesTheNextFreeBackup) {
    test::write_text(tmp / "usa.ps2.bak", "an older backup");
    EXPECT_EQ(plan(tmp / "usa.ps2").backup, tmp / "usa.ps2.bak2");
}

// A card image's name where nothing is: a new card, whose form its extension tells. There is
// no card yet for PCSX2 to hold or to back up.
TEST_F(ExportPlanning, TellsANewCardAndItsForm) {
    struct Case {
        const char* target;
        bool ecc;
    };
    const Case cases[] = {{"new.ps2", true},  {"NEW.VM2", true},  {"new.mcd", false},
                          {"new.bin", false}, {"new.vmc", false}, {"new.mc2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        pcsx2_asked = 0;
        const ExportPlan p = plan(tmp / c.target);
        EXPECT_EQ(p.kind, TargetKind::kind_new_card);
        EXPECT_EQ(p.refusal, "");
        EXPECT_EQ(p.new_card_ecc, c.ecc);
        EXPECT_EQ(p.backup, fs::path());
        EXPECT_FALSE(p.card_save_time);
        EXPECT_EQ(pcsx2_asked, 0);
    }
    // Made, the card is one to change like any other.
    ASSERT_TRUE(export_profile(request(tmp / "new.ps2")).done);
    const ExportPlan now = plan(tmp / "new.ps2");
    EXPECT_EQ(now.kind, TargetKind::kind_card_image);
    EXPECT_EQ(now.card_save_time, usa_time);
    EXPECT_EQ(now.backup, tmp / "new.ps2.bak");
}

// Every refusal of the plan is the export's own, word for word, and the export, asked anyway,
// writes nothing.
TEST_F(ExportPlanning, RefusesAsTheExportDoes) {
    struct Case {
        const char* target;
        TargetKind kind;
        std::string refusal;
    };
    const Case cases[] = {
        {"there.psu", TargetKind::kind_save_file,
         utf8_from_path(tmp / "there.psu") + " is there already"},
        {"notes.txt", TargetKind::kind_refused,
         utf8_from_path(tmp / "notes.txt") + " is neither a PS2 memory card image, a folder, nor a "
                                             ".psu, .max or .cbs file to make"},
        {"missing.txt", TargetKind::kind_refused,
         utf8_from_path(tmp / "missing.txt") + " is neither a PS2 memory card image, a folder, nor "
                                               "a .psu, .max or .cbs file to make"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        pcsx2_asked = 0;
        const ExportPlan p = plan(tmp / c.target);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.refusal, c.refusal);
        EXPECT_EQ(pcsx2_asked, 0);
        const Outcome o = export_profile(request(tmp / c.target));
        EXPECT_FALSE(o.done);
        EXPECT_EQ(o.error, c.refusal);
    }
    EXPECT_EQ(test::read_file(tmp / "there.psu"), test::text_bytes("an old save file"));
    EXPECT_FALSE(fs::exists(tmp / "missing.txt"));
}

// The console's export takes the plan's judgement of the target over: what the plan refuses
// is refused in its words with nothing written, every other target is written as the export
// that judges afresh writes it, and a target then holds the save, so that a second export
// writes nothing.
TEST_F(ExportPlanning, AnExportTakesThePlansJudgementOver) {
    struct Case {
        const char* target;
        bool written;
    };
    const Case cases[] = {{"empty.ps2", true},   {"other cards", true}, {"new.mcd", true},
                          {"new.psu", true},     {"there.psu", false},  {"notes.txt", false},
                          {"missing.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const fs::path target = tmp / c.target;
        const bool was_there = fs::exists(target);
        const Bytes before =
            was_there && fs::is_regular_file(target) ? test::read_file(target) : Bytes();
        ExportJudgement judged = judge(target);
        const ExportPlan p = judged.plan;
        const Outcome o = commit_export(std::move(judged));
        EXPECT_EQ(o.done, c.written);
        if (!c.written) {
            EXPECT_EQ(o.error, p.refusal);
            EXPECT_EQ(fs::exists(target), was_there);
            if (was_there) {
                EXPECT_EQ(test::read_file(target), before);
            }
            continue;
        }
        EXPECT_EQ(o.error, "");
        ExportJudgement judged_after = judge(target);
        const ExportPlan after = judged_after.plan;
        EXPECT_EQ(after.refusal, c.target == std::string("new.psu")
                                     ? utf8_from_path(target) + " is there already"
                                     : "");
        if (after.kind == TargetKind::kind_card_image || after.kind == TargetKind::kind_folder) {
            ASSERT_TRUE(after.holds_save);
            const Bytes kept = fs::is_regular_file(target) ? test::read_file(target) : Bytes();
            const Outcome again = commit_export(std::move(judged_after));
            EXPECT_TRUE(again.done);
            EXPECT_EQ(again.note, nothing_written);
            if (fs::is_regular_file(target)) {
                EXPECT_EQ(test::read_file(target), kept);
            }
        }
    }
    // A save file written so is the one an export that judges afresh writes.
    ASSERT_TRUE(export_profile(request(tmp / "judged again.psu")).done);
    EXPECT_EQ(test::read_file(tmp / "new.psu"), test::read_file(tmp / "judged again.psu"));
    EXPECT_TRUE(fs::exists(tmp / "empty.ps2.bak"));
    EXPECT_TRUE(fs::is_directory(tmp / "other cards" / "BASLUS-29174NR2"));
}

// A card its owner marked read-only is refused before any question is asked.
TEST_F(ExportPlanning, RefusesAReadOnlyCard) {
    const fs::path card = tmp / "usa.ps2";
    const Bytes before = test::read_file(card);
    constexpr fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(card, write, fs::perm_options::remove);
    const ExportPlan p = plan(card);
    EXPECT_EQ(p.kind, TargetKind::kind_card_image);
    EXPECT_EQ(p.refusal, "usa.ps2 is read-only (nothing was changed)");
    EXPECT_EQ(pcsx2_asked, 0);
    ExportRequest over = request(card);
    over.overwrite = true;
    const Outcome o = export_profile(over);
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.error, p.refusal);
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_FALSE(fs::exists(tmp / "usa.ps2.bak"));
    fs::permissions(card, write, fs::perm_options::add);
}

// A file the system will not open is not called "no card": it may be a card another program
// holds. The plan says it cannot be read, with the system's reason, as the export does.
TEST_F(ExportPlanning, SaysWhatCannotBeReadAndWhy) {
    for (const char* target : {"notes.txt", "usa.ps2"}) {
        SCOPED_TRACE(target);
        std::string reason;
        ASSERT_EQ(os::read_access(tmp / target, reason), os::ReadAccess::opens);
        os::fail_step(os::Step::open_to_read);
        ASSERT_EQ(os::read_access(tmp / target, reason), os::ReadAccess::refused);
        os::clear_faults();
#ifdef _WIN32
        EXPECT_EQ(reason, os::system_message(ERROR_SHARING_VIOLATION));
#else
        EXPECT_EQ(reason, "Permission denied");
#endif
    }
    std::string reason;
    EXPECT_EQ(os::read_access(tmp / "missing.ps2", reason), os::ReadAccess::not_there);
    EXPECT_EQ(os::read_access(tmp / "missing" / "new.ps2", reason), os::ReadAccess::not_there);

    // A file that will not open, as one another program holds without sharing it: made so
    // here by the OS layer's failure injection.
    os::fail_step(os::Step::open_to_read);
    const ExportPlan p = plan(tmp / "notes.txt");
    os::clear_faults();
    EXPECT_EQ(p.kind, TargetKind::kind_refused);
    EXPECT_TRUE(p.unreadable);
    EXPECT_EQ(p.refusal.rfind("notes.txt cannot be read: ", 0), 0u) << p.refusal;
    EXPECT_GT(p.refusal.size(), std::string("notes.txt cannot be read: ").size());
    EXPECT_EQ(pcsx2_asked, 0);
    EXPECT_FALSE(plan(tmp / "notes.txt").unreadable);
    EXPECT_FALSE(plan(tmp / "missing.txt").unreadable);
}

#ifndef _WIN32
TEST_F(ExportPlanning, ACardWithoutReadPermissionCannotBeRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
    const fs::path card = tmp / "usa.ps2";
    fs::permissions(card, fs::perms::none);
    const ExportPlan p = plan(card);
    fs::permissions(card, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(p.kind, TargetKind::kind_refused);
    EXPECT_TRUE(p.unreadable);
    EXPECT_EQ(p.refusal, "usa.ps2 cannot be read: Permission denied");
}
#endif

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
