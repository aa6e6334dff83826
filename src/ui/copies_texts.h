#pragma once

// What the window says about a card's earlier copies: the save row's menu, the copies dialog
// and the status line after a copy went to the Recycle Bin. Plain text in UTF-8.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "actions/card_copies.h"
#include "base/catalogue.h"

namespace cardferry::ui {

constexpr const char* copies_menu_item = en("Earlier copies of this card...");
constexpr const char* show_in_folder_menu_item = en("Show in folder");
constexpr const char* put_back_button = en("Put back");
constexpr const char* recycle_copy_button = en("Move to the Recycle Bin");
constexpr const char* copies_title = en("Earlier copies - Cardferry");

// The save row's menu and the copies dialog's two buttons as they take their texts, with their
// access keys: each letter once in the menu and once in the dialog (Close has none).
struct CopiesKeyedTexts {
    std::string copies_item, show_in_folder_item;  // the menu
    std::string put_back, recycle;                 // the dialog
};
CopiesKeyedTexts copies_keyed_texts();

// The copies dialog: its main instruction and content, and one choice per copy, newest first,
// as --backups lists them (its name, time and size, then the game's saves in it).
struct CopiesRequest {
    std::string instruction;
    std::string content;
    std::vector<std::string> copies;
};
CopiesRequest copies_request(const std::filesystem::path& card, const std::vector<CopyLook>& looks);

// What the user chose in it: the copy (its place in the list) and what to do with it.
struct CopiesAnswer {
    enum class Action { put_back, recycle };
    Action action = Action::put_back;
    std::size_t copy = 0;
};

// The question after an added card that cannot be read turned out to have earlier copies, which
// the copies dialog can put back in its place: `reason` is why it cannot be read.
struct Question;
Question broken_card_question(const std::filesystem::path& card, const std::string& reason,
                              std::size_t copies);
constexpr const char* see_copies_button = en("Earlier copies...");

std::string no_copies_message(const std::filesystem::path& card);
std::string copy_recycled_message(const std::filesystem::path& copy);
std::string copy_not_recycled_message(const std::string& error);

}  // namespace cardferry::ui
