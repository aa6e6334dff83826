/*
 * Turns a card's path, the details of its copies and the reason of a failure into finished texts
 * for the window. Each pattern goes through `tr` before `fill` puts the values in, so a
 * translation may place them in its own order. Nothing is kept between calls. Reasons and errors
 * are translated here too, so callers hand them over untranslated.
 */
#include "ui/copies_texts.h"

#include "actions/outcome_sentences.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "ui/access_keys.h"
#include "ui/question.h"

namespace cardferry::ui {

CopiesKeyedTexts copies_keyed_texts() {
    return {keyed_text({copies_menu_item, 'E'}), keyed_text({show_in_folder_menu_item, 'F'}),
            keyed_text({put_back_button, 'P'}), keyed_text({recycle_copy_button, 'M'})};
}

namespace fs = std::filesystem;

// The choices keep the order of `looks`, so a position in the answer is also a position in
// `looks`. Nothing is sorted here: the caller passes the newest first, as the text claims.
CopiesRequest copies_request(const fs::path& card, const std::vector<CopyLook>& looks) {
    CopiesRequest request;
    request.instruction = fill(tr(en("Earlier copies of %1")), {utf8_from_path(card.filename())});
    std::uintmax_t total = 0;
    for (const CopyLook& look : looks) {
        // Summed from the exact sizes and formatted once after the loop, not added up from the
        // sizes shown.
        total += look.size;
        std::string text =
            look.name + ", " + format_saved_time(look.time) + ", " + kilobytes(look.size);
        // The copy's own line comes first; every save in it adds one line below.
        for (const Found& f : look.saves)
            text += "\n" + fill(tr(en("%1, saved %2")), {f.title, format_saved_time(f.saved)});
        if (!look.no_save.empty()) text += "\n" + look.no_save;
        request.copies.push_back(std::move(text));
    }
    // Only exactly 1 takes the singular; an empty list would read "0 copies". Both are whole
    // sentences, so each can be translated by itself.
    request.content =
        fill(looks.size() == 1
                 ? tr(en("Newest first: %1 copy, %2 in all. Put back puts the copy chosen in the "
                         "card's place and keeps the card as it is now as one more copy."))
                 : tr(en("Newest first: %1 copies, %2 in all. Put back puts the copy chosen in "
                         "the card's place and keeps the card as it is now as one more copy.")),
             {std::to_string(looks.size()), kilobytes(total)});
    return request;
}

Question broken_card_question(const fs::path& card, const std::string& reason, std::size_t copies) {
    const std::string name = utf8_from_path(card.filename());
    return {fill(tr(en("Put back an earlier copy of %1?")), {name}),
            fill(copies == 1 ? tr(en("%1 cannot be read as it is: %2. It has %3 earlier copy; the "
                                     "one you choose takes its place, and the card as it is now "
                                     "is kept as one more copy."))
                             : tr(en("%1 cannot be read as it is: %2. It has %3 earlier copies; "
                                     "the one you choose takes its place, and the card as it is "
                                     "now is kept as one more copy.")),
                 {name, tr(reason), std::to_string(copies)}),
            tr(see_copies_button)};
}

std::string no_copies_message(const fs::path& card) {
    return sentences::no_copies(utf8_from_path(card.filename()));
}

std::string copy_recycled_message(const fs::path& copy) {
    return fill(tr(en("%1 is in the Recycle Bin, which can restore it.")),
                {utf8_from_path(copy.filename())});
}

std::string copy_not_recycled_message(const std::string& error) {
    return fill(tr(en("Not moved: %1.")), {tr(error)});
}

}  // namespace cardferry::ui
