#pragma once

// What the export dialog and its questions say, and the status line after an export. Plain
// text in UTF-8; the window shows it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "actions/device_export.h"
#include "base/catalogue.h"
#include "game/game_discs.h"
#include "ui/choice.h"
#include "ui/question.h"

namespace cardferry::ui {

constexpr const char* export_title = en("Export - Cardferry");
constexpr const char* export_content =
    en("The save goes on the card as the game itself saves it, with its icon. The profile's name "
       "stays in the port.\nA game reads its saves from the folder of its own disc: choose the "
       "disc the card is played with.");
// The command links' texts, their first line the target; the kinds of file they name are
// taken from the table of file kinds.
std::string card_image_link();
constexpr const char* folder_link =
    en("Into a PCSX2 folder card\nOr any folder: the save's folder is made in it.");
std::string save_file_link();
std::string new_card_link();
constexpr const char* device_link =
    en("Onto a memory card device\nThe game's card, without ECC, where an SD2PSX-style device, "
       "MemCard PRO2 or Open PS2 Loader looks for it.");
constexpr const char* card_picker_title = en("The memory card image to write the save on");
constexpr const char* folder_picker_title =
    en("The folder card (or folder) to put the save's folder in");

std::string export_instruction(const std::string& profile);
std::string disc_radio_text(const GameDisc& disc);

// The export dialog's command links (in the order of the targets: card image, folder, save
// file, new card, device) and its disc radio buttons (in the disc table's order), as the dialog
// takes them: each with an access key, every letter once in the dialog; Cancel has none.
struct ExportDialogTexts {
    std::array<std::string, 5> links;
    std::vector<std::string> radios;
};
ExportDialogTexts export_dialog_texts();

// The question before writing on a card image: about the save of the disc already on it
// (`saved` is its time; `backup` the copy the change will keep), or about PCSX2 running; none
// when neither applies.
std::optional<Question> card_question(const std::string& profile, const GameDisc& disc,
                                      const std::filesystem::path& backup,
                                      std::optional<std::int64_t> saved, bool pcsx2_running);

// The question before writing into a folder that has the disc's save folder already.
Question folder_question(const std::string& profile, const GameDisc& disc);

// The question before a save file replaces a file of its name that the save dialog did not ask
// about: the dialog asks about the name it hands back, and the file written may have another
// (the chosen type's extension added to what was typed).
Question file_question(const std::string& profile, const std::filesystem::path& file);

// The choice of the device's drive: the removable drives laid out as a device's, each with the
// layouts on it, then another folder, picked with `device_folder_picker_title`.
constexpr const char* device_choice_title = en("Memory card device - Cardferry");
ChoiceRequest device_drive_choice(const std::vector<DeviceDrive>& drives);
constexpr const char* device_folder_picker_title =
    en("The device's SD card or USB drive (or a folder laid out as one)");
// The choice of one of the layouts on a drive that holds two or more, each with its card.
ChoiceRequest device_layout_choice(const std::filesystem::path& root,
                                   const std::vector<DeviceLayout>& layouts,
                                   const std::vector<std::filesystem::path>& cards);

std::string no_save_yet_message(const std::string& profile);
std::string not_a_card_image_message(const std::filesystem::path& target);
std::string exported_message(const std::string& profile, const GameDisc& disc,
                             const std::filesystem::path& target, const std::string& note);
std::string not_exported_message(const std::string& error);
// The card or folder chosen holds exactly the save the export would write: nothing was.
std::string nothing_written_message(const GameDisc& disc);
// `note`: what was made with the card (the loader's settings that link it), or empty.
std::string new_card_message(const std::string& profile, const GameDisc& disc,
                             const std::filesystem::path& card, const std::string& note = "");

}  // namespace cardferry::ui
