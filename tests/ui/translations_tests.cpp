// The translations as a player meets them: every language holds every text, keeps the places
// English fills in, and gives each window's and dialog's controls access keys of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "base/catalogue.h"
#include "support/language_scope.h"
#include "ui/access_keys.h"
#include "ui/card_copy_texts.h"
#include "ui/copies_texts.h"
#include "ui/delete_texts.h"
#include "ui/export_texts.h"
#include "ui/import_names.h"
#include "ui/main_controls.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

std::vector<Language> translated_languages() {
    std::vector<Language> out;
    for (const LanguageInfo& info : languages())
        if (info.language != Language::en && info.language != Language::pseudo)
            out.push_back(info.language);
    return out;
}

// The numbered places (%1) and the help's named ones ({discs}) of a text, sorted.
std::vector<std::string> places_of(const std::string& text) {
    static const std::regex place(R"(%[1-9]|\{[a-z ]+\})");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), place);
         it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Translations, EveryLanguageHoldsEveryText) {
    for (const Language language : translated_languages()) {
        std::string lacking;
        for (const char* key : catalogue_keys())
            if (translation(language, key) == nullptr) lacking += std::string("\n  ") + key;
        EXPECT_TRUE(lacking.empty())
            << language_info(language).code << " lacks these texts:" << lacking;
    }
}

TEST(Translations, KeepEnglishsPlaces) {
    for (const LanguageInfo& info : languages()) {
        for (const char* key : catalogue_keys()) {
            const char* text = translation(info.language, key);
            if (text == nullptr) continue;
            EXPECT_EQ(places_of(text), places_of(key))
                << info.code << ": \"" << text << "\" for \"" << key << '"';
        }
    }
}

// The character after the one '&' that marks a text's key, in upper case where it has one
// (Latin, Cyrillic); empty when the text marks none.
std::string marked_key(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i + 1]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::string key = text.substr(i + 1, length);
        if (length == 1) {
            key[0] = static_cast<char>(std::toupper(lead));
        } else if (length == 2) {
            // Cyrillic а..я (U+0430..U+044F) to А..Я (U+0410..U+042F).
            const unsigned code =
                ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(key[1]) & 0x3Fu);
            if (code >= 0x430 && code <= 0x44F) {
                const unsigned upper = code - 0x20;
                key = {static_cast<char>(0xC0 | (upper >> 6)),
                       static_cast<char>(0x80 | (upper & 0x3F))};
            }
        }
        return key;
    }
    return {};
}

bool is_letter_key(const std::string& key) {
    if (key.empty()) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    return lead >= 0x80 || std::isalnum(lead) != 0;
}

// The controls of one window or dialog that have access keys, as they take their texts.
std::map<std::string, std::vector<std::string>> keyed_groups() {
    std::map<std::string, std::vector<std::string>> groups;
    for (const MainControlInfo& info : main_controls())
        if (info.text.key != 0) groups["the main window"].push_back(control_text(info));
    const ExportDialogTexts dialog = export_dialog_texts();
    for (const std::string& link : dialog.links)
        groups["the export dialog"].push_back(link);
    for (const std::string& radio : dialog.radios)
        groups["the export dialog"].push_back(radio);
    const CopiesKeyedTexts copies = copies_keyed_texts();
    const CardCopyKeyedTexts card_copies = card_copy_keyed_texts();
    groups["the save's menu"] = {copies.copies_item, copies.show_in_folder_item,
                                 card_copies.for_device, card_copies.for_pcsx2};
    groups["the copies dialog"] = {copies.put_back, copies.recycle};
    groups["the dialog of the imported saves' names"] = {keyed_text(import_names_label),
                                                         keyed_text(import_all_button)};
    // Each question has one button with a key beside Cancel.
    for (const char* action : {en("Write over it"), en("Write anyway"), delete_action,
                               put_back_button, see_copies_button})
        groups[std::string("the question with ") + action] = {action_button_text(tr(action))};
    return groups;
}

TEST(Translations, GiveEachControlAKeyOfItsOwnThatItsTextHolds) {
    for (const LanguageInfo& info : languages()) {
        LanguageScope scope(info.language);
        for (const auto& [group, texts] : keyed_groups()) {
            std::map<std::string, std::string> taken;
            for (const std::string& text : texts) {
                const std::string key = marked_key(text);
                EXPECT_TRUE(is_letter_key(key))
                    << info.code << ", " << group << ": \"" << text << "\" marks no letter";
                const auto [at, fresh] = taken.emplace(key, text);
                EXPECT_TRUE(fresh) << info.code << ", " << group << ": \"" << text << "\" and \""
                                   << at->second << "\" share the key " << key;
            }
        }
    }
}

TEST(Translations, EnglishKeysAreTheProgramsOwn) {
    // English is what it was: the letters the tables name, marked where they always were.
    EXPECT_EQ(control_text(main_control(MainControl::browse)), "&Browse...");
    EXPECT_EQ(control_text(main_control(MainControl::add_folder)), "Add a f&older...");
    EXPECT_EQ(control_text(main_control(MainControl::help)), " &Help");
    EXPECT_EQ(saves_column_text(2), "State");
}

TEST(Translations, AreShownInTheChosenLanguage) {
    LanguageScope scope(Language::de);
    EXPECT_EQ(control_text(main_control(MainControl::browse)), "&Durchsuchen...");
    EXPECT_EQ(saves_column_text(2), "Zustand");
    EXPECT_EQ(export_instruction("Bob"), "Das Profil Bob exportieren");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
