#pragma once

#include <cstdint>
#include <string>

// Every way reading or changing a card image fails, in the user's words, for the reader, the
// writer and the card change alike.
namespace cardferry::card_messages {

// The image itself.
constexpr const char* not_a_card = "not a PS2 memory card image";
constexpr const char* superblock_damaged = "the card's superblock is damaged";
constexpr const char* cut_short = "the card image is cut short";
// Its file system.
constexpr const char* fat_damaged = "the card's FAT is damaged";
constexpr const char* root_damaged = "the card's root directory is damaged";
constexpr const char* directory_damaged = "the card's directory is damaged";
constexpr const char* file_cut_short = "a file on the card is cut short";
// A page of a save's file whose ECC cannot set it right: that save cannot be read, the card can.
constexpr const char* data_uncorrectable =
    "its data on the card is damaged and cannot be corrected";
// A save folder on the card holding a folder of its own, which no PS2 save does.
constexpr const char* holds_folder = "the save holds a folder, which a PS2 save does not";
// A save folder to remove.
constexpr const char* folder_damaged = "the save's folder on the card is damaged";
constexpr const char* has_subfolder = "the save's folder has a folder in it; it is left as it is";
// Room for a save to write.
constexpr const char* card_full = "the card is full";

inline std::string already_there(const std::string& name) {
    return "the card has a save of the game in " + name + " already";
}
inline std::string too_little_space(std::uint64_t free_kb, std::uint64_t needed_kb) {
    return "the card has " + std::to_string(free_kb) + " KB free, the save needs " +
           std::to_string(needed_kb) + " KB";
}

}  // namespace cardferry::card_messages
