#include "ui/card_copy_texts.h"

#include "actions/outcome_sentences.h"
#include "os/path_status.h"
#include "os/text.h"
#include "sources/file_extension.h"
#include "ui/access_keys.h"
#include "ui/save_file_types.h"

namespace cardferry::ui {

namespace fs = std::filesystem;

namespace {

// The new card's form among those the new card's dialog offers: first PCSX2's, then the one
// without ECC.
const SaveFileType& form_of(bool for_device) {
    return new_card_types().at(for_device ? 1 : 0);
}

}  // namespace

CardCopyKeyedTexts card_copy_keyed_texts() {
    return {keyed_text({device_copy_menu_item, 'D'}), keyed_text({pcsx2_copy_menu_item, 'P'})};
}

SaveFileRequest card_copy_request(const fs::path& card, bool for_device) {
    const SaveFileType& form = form_of(for_device);
    SaveFileRequest request;
    request.title = for_device ? tr(en("Copy the card as a card for a device"))
                               : tr(en("Copy the card as a card for PCSX2"));
    request.types = {{form.name, form.pattern}};  // named in the language already
    request.file_name = utf8_from_path(card.stem());
    // A name there already is refused by the copy: it is made only where nothing is.
    request.ask_before_replacing = false;
    return request;
}

fs::path with_card_copy_extension(const fs::path& typed, bool for_device) {
    if (is_card_extension(lowered_extension(typed))) return typed;
    return with_suffix(typed, form_of(for_device).extension);
}

std::string card_copied_message(const fs::path& copy, const fs::path& card, bool with_ecc,
                                std::uintmax_t size, std::size_t folders) {
    return sentences::converted(utf8_from_path(copy.filename()), utf8_from_path(card.filename()),
                                with_ecc, size, folders);
}

std::string card_not_copied_message(const std::string& error) {
    return sentences::not_converted(error);
}

}  // namespace cardferry::ui
