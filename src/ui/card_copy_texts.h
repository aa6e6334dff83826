#pragma once

// What the window says when it copies a card in its other form: the save row's menu items, the
// save dialog of the new card and the status line after. Plain text in UTF-8.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/catalogue.h"
#include "ui/pick_request.h"

namespace cardferry::ui {

constexpr const char* device_copy_menu_item = en("Copy as a card for a device...");
constexpr const char* pcsx2_copy_menu_item = en("Copy as a card for PCSX2...");

// The two menu items as the menu takes them, with their access keys (letters no other item of
// the menu has).
struct CardCopyKeyedTexts {
    std::string for_device, for_pcsx2;
};
CardCopyKeyedTexts card_copy_keyed_texts();

// The save dialog of the copy of `card`: for a device, a card without ECC (.mcd, .bin); for
// PCSX2, one with it (.ps2); the card's own name proposed, without its extension.
SaveFileRequest card_copy_request(const std::filesystem::path& card, bool for_device);

// The path typed, or with the form's extension appended where it names no card image.
std::filesystem::path with_card_copy_extension(const std::filesystem::path& typed, bool for_device);

std::string card_copied_message(const std::filesystem::path& copy,
                                const std::filesystem::path& card, bool with_ecc,
                                std::uintmax_t size, std::size_t folders);
std::string card_not_copied_message(const std::string& error);

}  // namespace cardferry::ui
