#pragma once

#include "card/card_messages.h"

// Every way reading a save file (.psu, .max, .cbs, .sps and .xps, .psv) or its compressed data
// fails, in the user's words, for all the readers alike. (A card image's are card_messages'.)
namespace cardferry::reader_messages {

// The file itself.
constexpr const char* file_cut_short = "the file is cut short";
constexpr const char* header_damaged = "the file's header is damaged";
constexpr const char* file_damaged = "the file is damaged";
constexpr const char* checksum_differs = "the file is damaged (its checksum does not match)";
constexpr const char* longer_than_declared =
    "the file is damaged (it holds more than its header says)";
// The save in it.
constexpr const char* data_cut_short = "the save's data is cut short";
constexpr const char* holds_folder = card_messages::holds_folder;
// Its compressed data (LZARI, zlib).
constexpr const char* not_zlib = "not zlib data";
constexpr const char* compressed_ends_early = "the compressed data ends too early";
constexpr const char* compressed_damaged = "the compressed data is damaged";

}  // namespace cardferry::reader_messages
