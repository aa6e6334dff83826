#pragma once

#include <map>
#include <string>

#include "base/bytes.h"

namespace cardferry::test {

// Every folder and file reachable from a card's root as the tests' own reading finds it, with
// none of the program's card code: the superblock, the indirect FAT and the FAT read here, each
// chain followed as far as its entry's length needs (or until it leaves the card, meets a free
// entry or a cluster it passed before). A folder is listed as "NAME/" with its 512-byte entry,
// a file as "FOLDER/NAME" with its entry and then its bytes, so that a rewritten entry shows as
// well as rewritten data. The spare areas of a card with them are left out.
std::map<std::string, Bytes> card_files(const Bytes& image);

// The same, without the folders and files under `left_out` (a root folder's name).
std::map<std::string, Bytes> card_files_but(const Bytes& image, const std::string& left_out);

}  // namespace cardferry::test
