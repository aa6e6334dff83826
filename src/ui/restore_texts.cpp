/*
 * Builds the restore's sentences from translated patterns, naming cards and copies by file name
 * alone, without their folders.
 */
#include "ui/restore_texts.h"
#include "actions/outcome_sentences.h"

#include "os/text.h"
#include "ui/copies_texts.h"
#include "ui/pcsx2_notice.h"

namespace cardferry::ui {

std::string put_back_message(const std::filesystem::path& card, const std::string& how,
                             const std::string& note) {
    return sentences::put_back(utf8_from_path(card.filename()), how, note);
}

std::string not_restored_message(const std::string& error) {
    return sentences::not_restored(error);
}

std::string before_change(const std::string& change) {
    // The change is translated on its own before it fills the pattern, so callers pass the
    // untranslated phrase.
    return fill(tr(en("as it was before %1")), {tr(change)});
}

Question restore_question(const std::filesystem::path& card, const std::filesystem::path& copy,
                          bool card_there) {
    const std::string name = utf8_from_path(card.filename());
    // In the order of Question's fields: instruction, content, button. The content is the PCSX2
    // notice, a blank line, then what becomes of the card; both of its patterns take the card's
    // name as %1, so one list fills either.
    return {fill(tr(en("Put back %1?")), {utf8_from_path(copy.filename())}),
            std::string(tr(pcsx2_running_notice)) + "\n\n" +
                fill(card_there ? tr(en("The card %1 as it is now is kept as one more copy."))
                                : tr(en("There is no card %1 now; the copy takes its place.")),
                     {name}),
            tr(put_back_button)};
}

}  // namespace cardferry::ui
