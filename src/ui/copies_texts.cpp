#include "ui/copies_texts.h"

#include "actions/outcome_sentences.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "ui/access_keys.h"
#include "ui/question.h"

namespace cardferry::ui {

CopiesKeyedTexts copies_keyed_texts() {
    return {with_access_key(copies_menu_item, 'E'), with_access_key(show_in_folder_menu_item, 'F'),
            with_access_key(put_back_button, 'P'), with_access_key(recycle_copy_button, 'M')};
}

namespace fs = std::filesystem;

CopiesRequest copies_request(const fs::path& card, const std::vector<CopyLook>& looks) {
    CopiesRequest request;
    request.instruction = "Earlier copies of " + utf8_from_path(card.filename());
    std::uintmax_t total = 0;
    for (const CopyLook& look : looks) {
        total += look.size;
        std::string text =
            look.name + ", " + format_saved_time(look.time) + ", " + kilobytes(look.size);
        for (const Found& f : look.saves)
            text += "\n" + f.title + ", saved " + format_saved_time(f.saved);
        if (!look.no_save.empty()) text += "\n" + look.no_save;
        request.copies.push_back(std::move(text));
    }
    request.content = "Newest first: " + std::to_string(looks.size()) +
                      (looks.size() == 1 ? " copy, " : " copies, ") + kilobytes(total) +
                      " in all. Put back puts the copy chosen in the card's place and keeps the "
                      "card as it is now as one more copy.";
    return request;
}

Question broken_card_question(const fs::path& card, const std::string& reason, std::size_t copies) {
    const std::string name = utf8_from_path(card.filename());
    return {"Put back an earlier copy of " + name + "?",
            name + " cannot be read as it is: " + reason + ". It has " + std::to_string(copies) +
                (copies == 1 ? " earlier copy" : " earlier copies") +
                "; the one you choose takes its place, and the card as it is now is kept as one "
                "more copy.",
            see_copies_button};
}

std::string no_copies_message(const fs::path& card) {
    return sentences::no_copies(utf8_from_path(card.filename()));
}

std::string copy_recycled_message(const fs::path& copy) {
    return utf8_from_path(copy.filename()) + " is in the Recycle Bin, which can restore it.";
}

std::string copy_not_recycled_message(const std::string& error) {
    return "Not moved: " + error + ".";
}

}  // namespace cardferry::ui
