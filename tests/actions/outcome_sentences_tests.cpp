// The sentences both front ends say of how a change ended, as the user reads them.
#include "actions/outcome_sentences.h"

#include <gtest/gtest.h>

#include <string>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// The expected sentences are written out in full, so a change of wording has to be made here as
// well. The reasons passed in begin with a small letter and carry no full stop: the sentence puts
// its own words before them and the stop after them. A reason that ended in a stop would show two.
TEST(OutcomeSentences, SayWhatHappenedInTheWordsOfBothFrontEnds) {
    // The lookup gives a pointer, followed here without a check, so "asia" must stay a known disc.
    // Its label and its code, SLPM-69023, both appear in the sentences below.
    const GameDisc& asia = *find_disc("asia");
    const struct {
        std::string said;
        const char* expected;
    } cases[] = {
        {sentences::made_profile("Bob"), "Made the profile Bob."},
        {sentences::not_imported("there is a profile of that name"),
         "Not imported: there is a profile of that name."},
        {sentences::not_exported("name where with --to"), "Not exported: name where with --to."},
        {sentences::nothing_written(asia),
         "The card already holds this save for Asia; nothing was written."},
        {sentences::made_new_card("new.mcd", "Bob", asia),
         "Made the new card new.mcd with the profile Bob for Asia (SLPM-69023)."},
        {sentences::deleted("BASLUS-29174NR2", "Mcd001.ps2",
                            "the card's copy as it was is Mcd001.ps2.bak"),
         "Deleted BASLUS-29174NR2 from Mcd001.ps2; the card's copy as it was is Mcd001.ps2.bak."},
        {sentences::not_deleted("name the card with --from"),
         "Not deleted: name the card with --from."},
        {sentences::put_back("Mcd001.ps2",
                             sentences::from_copy(fs::path("cards") / "Mcd001.ps2.bak2"),
                             "the card as it was is Mcd001.ps2.bak3"),
         "Put back Mcd001.ps2 from Mcd001.ps2.bak2; the card as it was is Mcd001.ps2.bak3."},
        {sentences::not_restored("Mcd001.ps2 has no earlier copies"),
         "Not restored: Mcd001.ps2 has no earlier copies."},
        {sentences::no_copies("Mcd001.ps2"), "Mcd001.ps2 has no earlier copies."},
    };
    // One side is a std::string, so this compares the text and not the pointers.
    for (const auto& c : cases)
        EXPECT_EQ(c.said, c.expected);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
