#include "ui/export_texts.h"
#include "actions/outcome_sentences.h"

#include "actions/device_export.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "sources/file_kinds.h"
#include "ui/access_keys.h"
#include "ui/pcsx2_notice.h"
#include "ui/sentences.h"

namespace cardferry::ui {

namespace fs = std::filesystem;

std::string export_instruction(const std::string& profile) {
    return "Export the profile " + profile;
}

std::string disc_radio_text(const GameDisc& disc) {
    return std::string("For the disc ") + disc.label + "  (folder " + disc.folder + ")";
}

std::string card_image_link() {
    return "Into a memory card image\n" + joined_extensions(emulator_card_kinds(), ", ", " or ") +
           " of PCSX2, AetherSX2, NetherSX2. The card's copy as it was is kept beside it (.bak).";
}

std::string save_file_link() {
    return "As a save file\n" +
           extensions_with_makers(kinds_of(FileRole::save_file, Which::writable), ", ", " or ") +
           ".";
}

std::string new_card_link() {
    return "Onto a new memory card image\nA fresh card with the save on it: " +
           joined_extensions(new_card_kinds(true), ", ", " or ") + " for PCSX2, " +
           joined_extensions(new_card_kinds(false), ", ", " or ") +
           " without ECC for SD-card devices and loaders.";
}

ExportDialogTexts export_dialog_texts() {
    // A link's letter starts a word of its first line; a disc's is its name's first letter.
    const std::string card_image = card_image_link();
    const std::string save_file = save_file_link();
    const std::string new_card = new_card_link();
    const KeyedText links[] = {{card_image.c_str(), 'I'},
                               {folder_link, 'F'},
                               {save_file.c_str(), 'S'},
                               {new_card.c_str(), 'N'},
                               {device_link, 'D'}};
    ExportDialogTexts texts;
    for (std::size_t i = 0; i < texts.links.size(); ++i)
        texts.links[i] = with_access_key(links[i].text, links[i].key);
    for (const GameDisc& disc : game_discs())
        texts.radios.push_back(with_access_key(disc_radio_text(disc), disc.label[0]));
    return texts;
}

std::optional<Question> card_question(const std::string& profile, const GameDisc& disc,
                                      const fs::path& backup, std::optional<std::int64_t> saved,
                                      bool pcsx2_running) {
    if (saved) {
        std::string content = std::string("In ") + disc.folder + ", saved " +
                              format_saved_time(*saved) + ".\n\nWrite the profile " + profile +
                              "'s save over it? The card's copy as it was is kept beside it (" +
                              utf8_from_path(backup.filename()) + ").";
        if (pcsx2_running) content += std::string("\n\n") + pcsx2_running_notice;
        return Question{"The card has a save for this disc already", content, "Write over it"};
    }
    if (pcsx2_running) return Question{"PCSX2 is running", pcsx2_running_notice, "Write anyway"};
    return std::nullopt;
}

Question folder_question(const std::string& profile, const GameDisc& disc) {
    return Question{"There is a save for this disc there already",
                    std::string("The folder ") + disc.folder + " is there.\n\nWrite the profile " +
                        profile + "'s save over it? The save there now goes to the Recycle Bin.",
                    "Write over it"};
}

Question file_question(const std::string& profile, const fs::path& file) {
    return Question{"There is a file of that name there already",
                    utf8_from_path(file.filename()) + " is there.\n\nWrite the profile " + profile +
                        "'s save over it? The file there now is replaced.",
                    "Write over it"};
}

ChoiceRequest device_drive_choice(const std::vector<DeviceDrive>& drives) {
    ChoiceRequest request;
    request.title = device_choice_title;
    request.instruction = "The memory card device to put the save on";
    request.content = drives.empty()
                          ? "No removable drive here is laid out as a memory card device's SD card "
                            "or Open PS2 Loader's drive."
                          : "The removable drives laid out as a memory card device's SD card or "
                            "Open PS2 Loader's drive. The card for the disc is the one the device "
                            "looks for.";
    for (const DeviceDrive& drive : drives)
        request.options.push_back(utf8_from_path(drive.root) + "\n" +
                                  layout_names(drive.layouts, " and "));
    request.options.emplace_back(
        "Another folder...\nA copy of a device's SD card on this computer, or a drive not listed.");
    return request;
}

ChoiceRequest device_layout_choice(const fs::path& root, const std::vector<DeviceLayout>& layouts,
                                   const std::vector<fs::path>& cards) {
    ChoiceRequest request;
    request.title = device_choice_title;
    request.instruction = "The drive holds the folders of more than one device";
    request.content = utf8_from_path(root) + " holds the folders of " +
                      layout_names(layouts, " and ") + ". Choose the device the card is for.";
    for (std::size_t i = 0; i < layouts.size() && i < cards.size(); ++i)
        request.options.push_back(std::string(layout_name(layouts[i]).name) + "\n" +
                                  utf8_from_path(cards[i].lexically_relative(root)));
    return request;
}

std::string no_save_yet_message(const std::string& profile) {
    return "The profile " + profile + " has no save yet: play and save once, then export it.";
}

std::string not_a_card_image_message(const fs::path& target) {
    return utf8_from_path(target.filename()) + " is not a PS2 memory card image (a formatted " +
           joined_extensions(emulator_card_kinds(), ", ", " or ") + ").";
}

std::string exported_message(const std::string& profile, const GameDisc& disc,
                             const fs::path& target, const std::string& note) {
    const std::string done =
        "Exported " + profile + " for " + disc.label + " to " + utf8_from_path(target.filename());
    return note.empty() ? done + "." : join_sentences(done, note);
}

std::string nothing_written_message(const GameDisc& disc) {
    return sentences::nothing_written(disc);
}

std::string not_exported_message(const std::string& error) {
    return sentences::not_exported(error);
}

std::string new_card_message(const std::string& profile, const GameDisc& disc, const fs::path& card,
                             const std::string& note) {
    std::string made = sentences::made_new_card(utf8_from_path(card.filename()), profile, disc);
    if (!note.empty()) made.insert(made.size() - 1, "; " + note);
    return made;
}

}  // namespace cardferry::ui
