#include "ui/restore_texts.h"
#include "actions/outcome_sentences.h"

#include "os/text.h"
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
    return "as it was before " + change;
}

Question restore_question(const std::filesystem::path& card, const std::filesystem::path& copy,
                          bool card_there) {
    const std::string name = utf8_from_path(card.filename());
    return {"Put back " + utf8_from_path(copy.filename()) + "?",
            std::string(pcsx2_running_notice) + "\n\n" +
                (card_there ? "The card " + name + " as it is now is kept as one more copy."
                            : "There is no card " + name + " now; the copy takes its place."),
            "Put back"};
}

}  // namespace cardferry::ui
