/*
 * Builds the finished sentences that report how an action ended. Those for a single action take an
 * English template marked with en, have tr look it up and let fill put the values at %1, %2 and so
 * on; a reason or note goes through tr by itself first, so that the sentence and the phrase inside
 * it are both translated. The two lines for many saves or profiles take another path: counted
 * words each number, and many_done joins the parts in English without the catalogue.
 */
#include "actions/outcome_sentences.h"

#include "base/catalogue.h"
#include "os/text.h"

namespace cardferry::sentences {

// The phrases filled in (a reason, a note) are the operations' own; those the catalogue holds
// are said in the player's language too.
std::string made_profile(const std::string& name) {
    return fill(tr(en("Made the profile %1.")), {name});
}

// The template brings the full stop, so the reason has to be a phrase without one.
std::string not_imported(const std::string& reason) {
    return fill(tr(en("Not imported: %1.")), {tr(reason)});
}

namespace {

// Only exactly 1 takes the singular; 0 goes with the plural, as in "0 profiles".
std::string counted(std::size_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "Made 7 profiles; 2 saves were profiles already; 1 could not be imported (see above)."
std::string many_done(const std::string& done, const std::string& had, const std::string& failed,
                      std::size_t had_count, std::size_t failed_count,
                      const std::string& where_told) {
    // The done part stays even for a count of zero, while the others drop out: with 0 made, 2 had
    // and 0 failed the line is "Made 0 profiles; 2 saves were profiles already."
    std::string line = done;
    if (had_count > 0) line += "; " + had;
    if (failed_count > 0) line += "; " + failed + where_told;
    return line + ".";
}

}  // namespace

std::string made_profiles(std::size_t made, std::size_t had, std::size_t failed,
                          const std::string& where_told) {
    // The middle and last phrases are worded even for a count of zero; the bare counts go along so
    // that many_done can leave them out. "already" follows the singular and the plural alike, so
    // it is added once, after counted.
    return many_done("Made " + counted(made, "profile", "profiles"),
                     counted(had, "save was a profile", "saves were profiles") + " already",
                     std::to_string(failed) + " could not be imported", had, failed, where_told);
}

std::string profile_has_save(const std::string& profile) {
    return "The profile " + profile + " has this save.";
}

std::string exported_profiles(std::size_t exported, std::size_t had, std::size_t failed,
                              const std::string& where_told) {
    // Noun and possessive change together ("1 file held its save", "2 files held their saves"), so
    // counted is given each wording whole.
    return many_done("Exported " + counted(exported, "profile", "profiles"),
                     counted(had, "file held its save", "files held their saves") + " already",
                     std::to_string(failed) + " could not be exported", had, failed, where_told);
}

std::string file_has_save(const std::string& file) {
    return file + " holds this save already; nothing was written.";
}

std::string not_exported(const std::string& reason) {
    return fill(tr(en("Not exported: %1.")), {tr(reason)});
}

std::string nothing_written(const GameDisc& disc) {
    return fill(tr(en("The card already holds this save for %1; nothing was written.")),
                {disc.region});
}

std::string made_new_card(const std::string& card, const std::string& profile,
                          const GameDisc& disc) {
    return fill(tr(en("Made the new card %1 with the profile %2 for %3.")),
                {card, profile, disc.label});
}

// Two choices pick one of four texts: with_ecc true and 1 folder gives the first, with_ecc false
// and 3 folders the last. No folders at all takes the plural.
std::string converted(const std::string& target, const std::string& source, bool with_ecc,
                      std::uintmax_t size, std::size_t folders) {
    // One text for each form and count, so that a language words each whole.
    const char* text =
        with_ecc
            ? (folders == 1 ? en("Made %1 from %2, with the ECC area (%3 bytes); read back, it "
                                 "holds the card's %4 folder byte for byte.")
                            : en("Made %1 from %2, with the ECC area (%3 bytes); read back, it "
                                 "holds the card's %4 folders byte for byte."))
            : (folders == 1 ? en("Made %1 from %2, without the ECC area (%3 bytes); read back, "
                                 "it holds the card's %4 folder byte for byte.")
                            : en("Made %1 from %2, without the ECC area (%3 bytes); read back, "
                                 "it holds the card's %4 folders byte for byte."));
    // The values stand in the order of the placeholders, %1 to %4, which all four texts share; a
    // changed order here has to suit each of them.
    return fill(tr(text), {target, source, std::to_string(size), std::to_string(folders)});
}

std::string not_converted(const std::string& reason) {
    return fill(tr(en("Not converted: %1.")), {tr(reason)});
}

std::string deleted(const std::string& save, const std::string& from, const std::string& note) {
    return fill(tr(en("Deleted %1 from %2; %3.")), {save, from, tr(note)});
}

std::string not_deleted(const std::string& reason) {
    return fill(tr(en("Not deleted: %1.")), {tr(reason)});
}

// `how` goes in as it is, unlike `note`: a phrase made by from_copy has been through tr already.
std::string put_back(const std::string& card, const std::string& how, const std::string& note) {
    return fill(tr(en("Put back %1 %2; %3.")), {card, how, tr(note)});
}

std::string from_copy(const std::filesystem::path& copy) {
    // Only the file name is kept, so the copy's folder doesn't show in the sentence.
    return fill(tr(en("from %1")), {utf8_from_path(copy.filename())});
}

std::string not_restored(const std::string& reason) {
    return fill(tr(en("Not restored: %1.")), {tr(reason)});
}

std::string no_copies(const std::string& card) {
    return fill(tr(en("%1 has no earlier copies.")), {card});
}

}  // namespace cardferry::sentences
