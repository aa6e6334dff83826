// Every changing operation, failed at every step of the OS layer in turn: afterwards the card,
// the profiles and every other file are as they were, no temporary file is left, and the
// message is the operation's own.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/game_discs.h"
#include "os/faults.h"
#include "os/os.h"
#include "os/text.h"
#include "port/profiles.h"
#include "support/card_builder.h"
#include "support/found_in.h"
#include "support/outcome_calls.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "write/card_restore.h"
#include "write/delete_save.h"
#include "write/export.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Every file and folder under a root: its relative path and its content ("/" for a folder).
using Tree = std::map<std::string, std::string>;

// Gives the state of a root as a value, so that two moments can be compared with ==. Keys are
// relative to the root, which lets a scenario name an entry simply as card.ps2.
Tree snapshot(const fs::path& root) {
    Tree tree;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        const std::string key = utf8_from_path(fs::relative(e.path(), root));
        // Folders get an entry too, so an empty one left behind counts as a difference: a failed
        // export that left cards/BASLUS-29174NR2 with nothing in it would be seen.
        if (e.is_directory()) {
            tree[key] = "/";
        } else {
            const Bytes b = test::read_file(e.path());
            tree[key] = std::string(b.begin(), b.end());
        }
    }
    return tree;
}

// The steps the test walks. Step::list has a name in step_name but is not failed here.
const os::Step every_step[] = {os::Step::create,  os::Step::write,       os::Step::flush,
                               os::Step::close,   os::Step::move,        os::Step::copy,
                               os::Step::recycle, os::Step::open_to_read};

const char* step_name(os::Step s) {
    switch (s) {
        case os::Step::create:
            return "create";
        case os::Step::write:
            return "write";
        case os::Step::flush:
            return "flush";
        case os::Step::close:
            return "close";
        case os::Step::move:
            return "move";
        case os::Step::copy:
            return "copy";
        case os::Step::recycle:
            return "recycle";
        case os::Step::list:
            return "list";
        case os::Step::open_to_read:
            return "open to read";
    }
    // Reached only for a value outside the enumerators above. With no default in the switch, a
    // compiler can warn when a new step has no name.
    return "?";
}

// One operation and what its failures must look like. set_up works before the snapshot is taken
// and before the fault is armed; only the function it returns runs with the fault. Work that must
// not be failed, or files that belong to the state before, go in the outer part.
struct Scenario {
    std::string name;
    // Makes the scene under the root and returns what to run on it.
    std::function<std::function<bool(std::string&)>(const fs::path&)> set_up;
    // The message a failure of `step`, at its `occurrence`-th use, must give.
    std::function<std::string(const fs::path&, os::Step, int)> message;
    // Turns the files as they were into what a failure of `step` may leave: the card's new
    // backup beside it, for instance.
    std::function<void(os::Step, Tree&)> allowed = [](os::Step, Tree&) {};
};

// Builds the shared scene: a game folder with the profile Bob, a card image with another
// game's save and a USA save, and a folder card with a USA save.
void make_scene(const fs::path& root) {
    // The saves get different numbers, 2 for Bob, 1 on the card and 3 in the folder card, so
    // content put in the wrong place does not pass for the right one.
    test::make_game_folder(root / "game", {{"Bob", test::game_save(2)}});
    test::CardBuilder card(test::layout_for(1024));  // a small card: the scene is made often
    card.add_folder("BESCES-50501REZ", {{"BESCES-50501REZ", Bytes(3072, 9)}}, 1000000000);
    card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, 1000000000);
    test::write_file(root / "card.ps2", card.image(true));
    fs::create_directories(root / "cards" / "BESLES-58246NR2");
    test::write_file(root / "cards" / "BESLES-58246NR2" / "BESLES-58246NR2", test::game_save(3));
    test::write_text(root / "cards" / "BESLES-58246NR2" / "icon.sys", "icon");
}

// The message expected when a card image cannot be changed. Only copy and move have their own
// texts; every other step falls through to the last one, which names the card's folder and not the
// card.
std::string card_message(const fs::path& card, os::Step step) {
    const std::string c = utf8_from_path(card);
    if (step == os::Step::copy) return "cannot make the backup " + c + ".bak (nothing was changed)";
    if (step == os::Step::move) return "cannot put " + c + " in place (is it open in an emulator?)";
    return "cannot write in " + utf8_from_path(card.parent_path()) + ": " +
           os::system_message(os::unexplained_write_error());
}

// Once the backup is made, a failed replacement leaves the card as it was with the backup
// beside it.
void backup_may_stay(os::Step step, Tree& before) {
    // The trees are compared for equality, so after any step but copy the backup must be there,
    // with the old card's bytes. This also fixes the order: a failed create already finds
    // card.ps2.bak made, so the copy comes before the new card is written. A failed copy must
    // leave no backup at all.
    if (step != os::Step::copy) before["card.ps2.bak"] = before["card.ps2"];
}

// Root is captured by value in the functions to run, because they are called after set_up has
// returned. A scenario that gives no fourth member keeps the default, which allows no difference.
std::vector<Scenario> scenarios() {
    std::vector<Scenario> all;
    // Kim is not in the scene, so a failure at any step must take the new profile folder away
    // again, and the message is the same for all of them.
    all.push_back({"import",
                   [](const fs::path& root) {
                       return [root](std::string& error) {
                           const Found save = test::found_in(root / "card.ps2", "BASLUS-29174NR2");
                           return make_profile(root / "game" / "saves", "Kim", save, error);
                       };
                   },
                   [](const fs::path& root, os::Step, int) {
                       return "the save could not be written in " +
                              utf8_from_path(root / "game" / "saves" / "Kim");
                   }});
    all.push_back({"export onto a card",
                   [](const fs::path& root) {
                       return [root](std::string& error) {
                           std::string note;
                           // Disc 0 saves under BASLUS-29174NR2, which the card already holds, so
                           // this goes over a save. The last flag is true in the two scenarios
                           // where the target has that save and false in the other exports.
                           return test::export_save({root / "game", "Bob", game_discs()[0],
                                                     root / "card.ps2", false, true},
                                                    note, error);
                       };
                   },
                   [](const fs::path& root, os::Step step, int) {
                       return card_message(root / "card.ps2", step);
                   },
                   backup_may_stay});
    all.push_back({"export into a folder",
                   [](const fs::path& root) {
                       return [root](std::string& error) {
                           std::string note;
                           return test::export_save({root / "game", "Bob", game_discs()[0],
                                                     root / "cards", false, false},
                                                    note, error);
                       };
                   },
                   [](const fs::path& root, os::Step, int occurrence) {
                       // The three files are written in this order, each using a step once, so the
                       // occurrence picks the name: the second failed write expects icon.sys. If
                       // the export came to write a fourth file, it would need a name here, or the
                       // index would run past the array.
                       const char* files[] = {"BASLUS-29174NR2", "icon.sys", "rvx6.ico"};
                       return "cannot write " + utf8_from_path(root / "cards" / "BASLUS-29174NR2" /
                                                               files[occurrence - 1]);
                   }});
    all.push_back({"export over a folder's save",
                   [](const fs::path& root) {
                       return [root](std::string& error) {
                           std::string note;
                           return test::export_save(
                               {root / "game", "Bob", game_discs()[1], root / "cards", false, true},
                               note, error);
                       };
                   },
                   [](const fs::path& root, os::Step step, int occurrence) {
                       const fs::path folder = root / "cards" / "BESLES-58246NR2";
                       // The old folder goes to the Recycle Bin before any new file is written. A
                       // failure here therefore names the folder, and nothing may have changed.
                       if (step == os::Step::recycle) {
                           return "cannot move " + utf8_from_path(folder) + " to the Recycle Bin";
                       }
                       const char* files[] = {"BESLES-58246NR2", "icon.sys", "rvx6.ico"};
                       return "cannot write " + utf8_from_path(folder / files[occurrence - 1]);
                   },
                   [](os::Step step, Tree& before) {
                       // Once the old folder is in the Recycle Bin, a failure to write the new
                       // one leaves neither in the folder card.
                       if (step == os::Step::recycle) return;
                       // Built with the path operator so that its separator is the one the
                       // snapshot's keys have on this platform.
                       const std::string old =
                           utf8_from_path(fs::path("cards") / "BESLES-58246NR2");
                       // Drops each key that starts with the old folder's path: the folder itself
                       // and its two files. The entry for cards stays. The loop goes on from what
                       // erase returns, since the erased iterator is no longer valid.
                       for (auto it = before.begin(); it != before.end();) {
                           it = it->first.rfind(old, 0) == 0 ? before.erase(it) : std::next(it);
                       }
                   }});
    for (const char* file : {"bob.psu", "bob.max", "bob.cbs"}) {
        // Capturing the bare pointer is enough, as it points to a string literal, which lives as
        // long as the program.
        all.push_back({std::string("export as ") + file,
                       [file](const fs::path& root) {
                           return [root, file](std::string& error) {
                               std::string note;
                               return test::export_save({root / "game", "Bob", game_discs()[2],
                                                         root / file, false, false},
                                                        note, error);
                           };
                       },
                       [file](const fs::path& root, os::Step step, int) {
                           const std::string t = utf8_from_path(root / file);
                           // No file of that name is there: the move failed otherwise.
                           if (step == os::Step::move) return "cannot put " + t + " in place";
                           return "cannot write in " + utf8_from_path(root) + ": " +
                                  os::system_message(os::unexplained_write_error());
                       }});
    }
    // With no card there before, there is nothing to back up, so the default applies: new.ps2 must
    // not exist after a failure.
    all.push_back({"export onto a new card",
                   [](const fs::path& root) {
                       return [root](std::string& error) {
                           std::string note;
                           return test::export_save({root / "game", "Bob", game_discs()[3],
                                                     root / "new.ps2", false, false},
                                                    note, error);
                       };
                   },
                   [](const fs::path& root, os::Step step, int) {
                       const std::string c = utf8_from_path(root / "new.ps2");
                       // Nothing is there: the move failed otherwise.
                       if (step == os::Step::move) return "cannot put " + c + " in place";
                       return "cannot write in " + utf8_from_path(root) + ": " +
                              os::system_message(os::unexplained_write_error());
                   }});
    all.push_back({"delete from a card",
                   [](const fs::path& root) {
                       // The save is looked up here, before the fault is armed, so that reading
                       // the card for it is not among the steps failed.
                       const Found save = test::found_in(root / "card.ps2", "BASLUS-29174NR2");
                       return [save](std::string& error) {
                           std::string note;
                           return test::delete_save(save, note, error);
                       };
                   },
                   [](const fs::path& root, os::Step step, int) {
                       return card_message(root / "card.ps2", step);
                   },
                   backup_may_stay});
    // A restore leaves every copy as it was too: the copy of the card it makes goes again
    // when the card cannot be replaced.
    all.push_back({"restore a card",
                   [](const fs::path& root) {
                       // The copy to restore is made in set_up and so belongs to the state before.
                       // Its save has number 5 where the card has 1, so a card replaced in spite
                       // of the failure would differ.
                       test::CardBuilder earlier(test::layout_for(1024));
                       earlier.add_folder("BASLUS-29174NR2",
                                          {{"BASLUS-29174NR2", test::game_save(5)}}, 1000000000);
                       test::write_file(root / "card.ps2.bak", earlier.image(true));
                       return [root](std::string& error) {
                           std::string note;
                           return restore_card(root / "card.ps2", root / "card.ps2.bak", note,
                                               error);
                       };
                   },
                   [](const fs::path& root, os::Step step, int occurrence) {
                       const std::string c = utf8_from_path(root / "card.ps2");
                       // The card is read first and the copy second: occurrence 1 expects the
                       // message to end in card.ps2, occurrence 2 in card.ps2.bak.
                       if (step == os::Step::open_to_read)
                           return "cannot read " + c + (occurrence == 2 ? ".bak" : "");
                       // The name card.ps2.bak is taken by the copy being restored, so the new
                       // backup is .bak2. This has to come before card_message, which would name
                       // .bak.
                       if (step == os::Step::copy)
                           return "cannot make the backup " + c + ".bak2 (nothing was changed)";
                       return card_message(root / "card.ps2", step);
                   }});
    all.push_back({"delete from a folder card",
                   [](const fs::path& root) {
                       const Found save = test::found_in(root / "cards", "BESLES-58246NR2");
                       return [save](std::string& error) {
                           std::string note;
                           return test::delete_save(save, note, error);
                       };
                   },
                   [](const fs::path& root, os::Step, int) {
                       return "cannot move " + utf8_from_path(root / "cards" / "BESLES-58246NR2") +
                              " to the Recycle Bin";
                   }});
    return all;
}

// For each scenario and step, fails the first use, then the second and so on, until the operation
// ends without reaching the fault. An operation that writes three times is run four times for
// write: three must fail, the fourth must succeed and ends the loop. A step it does not use takes
// one run.
TEST(FaultRuns, EveryStepOfEveryChangeFailsCleanly) {
    // A folder outside the scene, so that what is recycled does not show up in the snapshots.
    test::TempFolder trash;
    test::ScopedEnv trash_home("XDG_DATA_HOME", utf8_from_path(trash.path()).c_str());
    int failures_walked = 0;
    for (const Scenario& s : scenarios()) {
        for (const os::Step step : every_step) {
            for (int occurrence = 1;; ++occurrence) {
                test::TempFolder tmp;
                make_scene(tmp.path());
                const std::function<bool(std::string&)> run = s.set_up(tmp.path());
                // Taken after set_up, which may add files, and before the fault is armed.
                Tree before = snapshot(tmp.path());
                std::string error;
                os::fail_step(step, occurrence);
                const bool ok = run(error);
                // Has to be asked before the faults are cleared. Clearing them then keeps an
                // unreached fault from striking the snapshot or the next run.
                const bool reached = !os::fault_pending();
                os::clear_faults();
                const std::string where =
                    s.name + ", " + step_name(step) + " #" + std::to_string(occurrence);
                if (!reached) {
                    EXPECT_TRUE(ok) << where << ": " << error;
                    break;
                }
                ++failures_walked;
                EXPECT_FALSE(ok) << where;
                EXPECT_EQ(error, s.message(tmp.path(), step, occurrence)) << where;
                Tree after = snapshot(tmp.path());
                for (const auto& [path, content] : after) {
                    EXPECT_EQ(path.find(".cardferry-unfinished"), std::string::npos)
                        << where << " left " << path;
                }
                s.allowed(step, before);
                // Compared inside EXPECT_TRUE because EXPECT_EQ would print both trees, whole card
                // images included.
                EXPECT_TRUE(after == before) << where << ": the files differ from before";
            }
        }
    }
    std::cout << "[ fault runs ] " << failures_walked << " injected failures walked\n";
    // If faults were no longer injected, every loop would end at its first run with a success and
    // the test would pass. This count makes that fail.
    EXPECT_GT(failures_walked, 40);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
