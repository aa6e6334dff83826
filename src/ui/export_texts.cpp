/*
 * Builds what the export dialog, its questions and the status line say, filling catalogue texts
 * with the profile, the disc, file names and lists of extensions. No state is kept and nothing is
 * shown here: a caller gets back strings, a Question or a ChoiceRequest. The extensions are taken
 * from the table of file kinds, so the links and the message refusing a card follow that table. A
 * request's options stand in the order of the vectors passed in, so the place chosen leads back to
 * its drive or layout.
 */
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
    return fill(tr(en("Export the profile %1")), {profile});
}

std::string disc_radio_text(const GameDisc& disc) {
    return fill(tr(en("For the disc %1  (folder %2)")), {disc.label, disc.folder});
}

namespace {

// The last separator differs from the others: three kinds read as ".a, .b or .c".
std::string or_list(const std::vector<const FileKind*>& kinds) {
    return joined_extensions(kinds, ", ", tr(en(" or ")));
}

}  // namespace

std::string card_image_link() {
    return fill(tr(en("Into a memory card image\n%1 of PCSX2, AetherSX2, NetherSX2. The card's "
                      "copy as it was is kept beside it (.bak).")),
                {or_list(emulator_card_kinds())});
}

std::string save_file_link() {
    return fill(tr(en("As a save file\n%1.")),
                {extensions_with_makers(kinds_of(FileRole::save_file, Which::writable), ", ",
                                        tr(en(" or ")))});
}

std::string new_card_link() {
    return fill(tr(en("Onto a new memory card image\nA fresh card with the save on it: %1 for "
                      "PCSX2, %2 without ECC for SD-card devices and loaders.")),
                {or_list(new_card_kinds(true)), or_list(new_card_kinds(false))});
}

ExportDialogTexts export_dialog_texts() {
    // A link's letter starts a word of its first line; a disc's is its name's first letter.
    // A translation marks its own.
    const std::string card_image = card_image_link();
    const std::string save_file = save_file_link();
    const std::string new_card = new_card_link();
    const std::string folder = tr(folder_link);
    const std::string device = tr(device_link);
    // These rows hold pointers into the strings above, which must stay alive until the loop below
    // is done. There must be as many rows as texts.links has places, five, since the loop counts
    // by that array.
    const KeyedText links[] = {{card_image.c_str(), 'I'},
                               {folder.c_str(), 'F'},
                               {save_file.c_str(), 'S'},
                               {new_card.c_str(), 'N'},
                               {device.c_str(), 'D'}};
    ExportDialogTexts texts;
    for (std::size_t i = 0; i < texts.links.size(); ++i)
        texts.links[i] = marked_or_keyed(links[i].text, links[i].key);
    // The key is the first letter of the disc's label, so a label that begins with I, F, S, N or
    // D, or like another disc's, would use a letter of the dialog twice.
    for (const GameDisc& disc : game_discs())
        texts.radios.push_back(marked_or_keyed(disc_radio_text(disc), disc.label[0]));
    return texts;
}

// The save on the card is looked at first and its question takes in the PCSX2 notice, so the user
// answers one question, not two. With a save and PCSX2 running, the notice is a last paragraph
// above "Write over it"; with PCSX2 alone the button is "Write anyway".
std::optional<Question> card_question(const std::string& profile, const GameDisc& disc,
                                      const fs::path& backup, std::optional<std::int64_t> saved,
                                      bool pcsx2_running) {
    // Tests that there is a time, not its value: a save whose time is 0 still raises the question.
    if (saved) {
        std::string content = fill(
            tr(en("In %1, saved %2.\n\nWrite the profile %3's save over it? The card's copy "
                  "as it was is kept beside it (%4).")),
            {disc.folder, format_saved_time(*saved), profile, utf8_from_path(backup.filename())});
        if (pcsx2_running) content += std::string("\n\n") + tr(pcsx2_running_notice);
        return Question{tr(en("The card has a save for this disc already")), content,
                        tr(en("Write over it"))};
    }
    if (pcsx2_running)
        return Question{tr(en("PCSX2 is running")), tr(pcsx2_running_notice),
                        tr(en("Write anyway"))};
    return std::nullopt;
}

Question folder_question(const std::string& profile, const GameDisc& disc) {
    return Question{tr(en("There is a save for this disc there already")),
                    fill(tr(en("The folder %1 is there.\n\nWrite the profile %2's save over it? "
                               "The save there now goes to the Recycle Bin.")),
                         {disc.folder, profile}),
                    tr(en("Write over it"))};
}

// Only the file's name is shown, not its path. The user is told of a replacement here, where the
// folder's question promises the Recycle Bin.
Question file_question(const std::string& profile, const fs::path& file) {
    return Question{tr(en("There is a file of that name there already")),
                    fill(tr(en("%1 is there.\n\nWrite the profile %2's save over it? The file "
                               "there now is replaced.")),
                         {utf8_from_path(file.filename()), profile}),
                    tr(en("Write over it"))};
}

ChoiceRequest device_drive_choice(const std::vector<DeviceDrive>& drives) {
    ChoiceRequest request;
    request.title = tr(device_choice_title);
    request.instruction = tr(en("The memory card device to put the save on"));
    request.content =
        drives.empty() ? tr(en("No removable drive here is laid out as a memory card device's SD "
                               "card or Open PS2 Loader's drive."))
                       : tr(en("The removable drives laid out as a memory card device's SD card or "
                               "Open PS2 Loader's drive. The card for the disc is the one the "
                               "device looks for."));
    // Option i is drives[i]: its root on the first line, its layouts on the next.
    for (const DeviceDrive& drive : drives)
        request.options.push_back(utf8_from_path(drive.root) + "\n" +
                                  layout_names(drive.layouts, " and "));
    // Added last whatever the list holds, so its place is drives.size(): 2 after two drives, and
    // 0, the only option, when there are none.
    request.options.emplace_back(
        tr(en("Another folder...\nA copy of a device's SD card on this computer, or a drive not "
              "listed.")));
    return request;
}

ChoiceRequest device_layout_choice(const fs::path& root, const std::vector<DeviceLayout>& layouts,
                                   const std::vector<fs::path>& cards) {
    ChoiceRequest request;
    request.title = tr(device_choice_title);
    request.instruction = tr(en("The drive holds the folders of more than one device"));
    request.content = fill(tr(en("%1 holds the folders of %2. Choose the device the card is for.")),
                           {utf8_from_path(root), layout_names(layouts, tr(en(" and ")))});
    for (std::size_t i = 0; i < layouts.size() && i < cards.size(); ++i)
        request.options.push_back(std::string(layout_name(layouts[i]).name) + "\n" +
                                  utf8_from_path(cards[i].lexically_relative(root)));
    return request;
}

std::string no_save_yet_message(const std::string& profile) {
    return fill(tr(en("The profile %1 has no save yet: play and save once, then export it.")),
                {profile});
}

std::string not_a_card_image_message(const fs::path& target) {
    return fill(tr(en("%1 is not a PS2 memory card image (a formatted %2).")),
                {utf8_from_path(target.filename()), or_list(emulator_card_kinds())});
}

std::string exported_message(const std::string& profile, const GameDisc& disc,
                             const fs::path& target, const std::string& note) {
    const std::string file = utf8_from_path(target.filename());
    if (note.empty()) return fill(tr(en("Exported %1 for %2 to %3.")), {profile, disc.label, file});
    // The note is translated before it is capitalised, as it stands here as a sentence of its own.
    // The format adds the full stop, so a note is passed without one.
    return fill(tr(en("Exported %1 for %2 to %3. %4.")),
                {profile, disc.label, file, capitalised(tr(note))});
}

std::string nothing_written_message(const GameDisc& disc) {
    return sentences::nothing_written(disc);
}

std::string not_exported_message(const std::string& error) {
    return sentences::not_exported(error);
}

std::string new_card_message(const std::string& profile, const GameDisc& disc, const fs::path& card,
                             const std::string& note) {
    const std::string file = utf8_from_path(card.filename());
    if (note.empty()) return sentences::made_new_card(file, profile, disc);
    // Here the note follows a semicolon inside the sentence, so it is not capitalised.
    return fill(tr(en("Made the new card %1 with the profile %2 for %3; %4.")),
                {file, profile, disc.label, tr(note)});
}

}  // namespace cardferry::ui
