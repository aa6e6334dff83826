#include "ui/restore_texts.h"

#include "os/text.h"
#include "ui/pcsx2_notice.h"

namespace cardferry::ui {

std::string put_back_message(const std::filesystem::path& card, const std::string& how,
                             const std::string& note) {
    return "Put back " + utf8_from_path(card.filename()) + " " + how + "; " + note + ".";
}

std::string not_restored_message(const std::string& error) {
    return "Not restored: " + error + ".";
}

std::string before_change(const std::string& change) {
    return "as it was before " + change;
}

std::string from_copy(const std::filesystem::path& copy) {
    return "from " + utf8_from_path(copy.filename());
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
