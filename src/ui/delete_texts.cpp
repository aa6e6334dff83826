/*
 * Words the delete question and the status lines after it. The question has one branch for a card
 * image, which names the backup, and one for every other kind of source, which names the Recycle
 * Bin. The status lines are passed on to the shared sentences.
 */
#include "ui/delete_texts.h"
#include "actions/outcome_sentences.h"

#include "os/text.h"
#include "sources/display_text.h"
#include "ui/pcsx2_notice.h"

namespace cardferry::ui {

std::string delete_content(const Found& save, const std::filesystem::path& backup,
                           bool pcsx2_running) {
    std::string text = fill(tr(en("%1, saved %2, in %3.")),
                            {save.title, format_saved_time(save.saved), save.from_short}) +
                       "\n\n";
    // `backup` and `pcsx2_running` are read in this branch only; for other kinds their values
    // don't matter.
    if (save.kind == SourceKind::card_image) {
        text += fill(tr(en("It is taken off the card. The card's copy as it was is kept beside "
                           "it (%1).")),
                     {utf8_from_path(backup.filename())});
        if (pcsx2_running) text += std::string("\n\n") + tr(pcsx2_running_notice);
    } else {
        text += tr(en("Its folder goes to the Recycle Bin, where it can be had back from."));
    }
    return text;
}

std::string deleted_message(const Found& save, const std::string& note) {
    return sentences::deleted(save.title, utf8_from_path(save.path.filename()), note);
}

std::string not_deleted_message(const std::string& error) {
    return sentences::not_deleted(error);
}

}  // namespace cardferry::ui
