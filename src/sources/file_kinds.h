#pragma once

// The kinds of file the program knows by their extension, written once: which are memory-card
// images and which save files of which format (whose module reads them and, where the program
// makes them, writes them), which cards carry the ECC spare area, and how the save dialogs name
// the kinds they offer. The opening of a file, the pickers, the export's judgement of its
// target, the new card's forms, the usage text and the help text are all taken from this
// table.
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/catalogue.h"
#include "formats/cbs.h"
#include "formats/max.h"
#include "formats/psu.h"
#include "formats/psv.h"
#include "formats/save_format.h"
#include "formats/sps.h"

namespace cardferry {

enum class FileRole { card_image, save_file };

struct FileKind {
    constexpr FileKind(const char* extension_, FileRole role_, const SaveFormat* format_, bool ecc_,
                       const char* offered_as_, const char* made_by_)
        : extension(extension_),
          role(role_),
          format(format_),
          readable(format_ == nullptr || format_->read != nullptr),
          writable(format_ == nullptr || format_->write != nullptr),
          ecc(ecc_),
          offered_as(offered_as_),
          made_by(made_by_) {}

    const char* extension;  // lower case, the dot included
    FileRole role;
    // A save file's format, which reads it and makes it; none for a card, which has one
    // layout, told by its content.
    const SaveFormat* format;
    bool readable;  // saves are read from it: every card, every save file of a format read
    bool writable;  // an export writes it: a card changed or made, a save file its format makes
    bool ecc;       // a new card of the kind carries the ECC spare area after every page
    // The save dialog's entry that offers the kind to write (kinds of one entry share it), ""
    // where no dialog offers it; and the programs the help text names for a save file.
    const char* offered_as;
    const char* made_by;
};

// In the order every list of them is given.
// Cards: PCSX2's .ps2, the .mcd and .mc2 of emulators and memory-card emulators on SD cards,
// Open PS2 Loader's .bin, the .vmc some tools write, the PS3's .vm2; PCSX2's cards and the
// PS3's keep the spare area, the loaders' and devices' do not. Save files: uLaunchELF's and
// EMS's .psu, Max Drive's .max, CodeBreaker's .cbs, SharkPort's .sps, X-Port's .xps (the same
// layout), the PS3's .psv.
inline constexpr FileKind file_kinds[] = {
    {".ps2", FileRole::card_image, nullptr, true, en("New memory card image for PCSX2"), ""},
    {".mcd", FileRole::card_image, nullptr, false, en("New memory card image without ECC"), ""},
    {".mc2", FileRole::card_image, nullptr, false, "", ""},
    {".bin", FileRole::card_image, nullptr, false, en("New memory card image without ECC"), ""},
    {".vmc", FileRole::card_image, nullptr, false, "", ""},
    {".vm2", FileRole::card_image, nullptr, true, "", ""},
    {".psu", FileRole::save_file, &psu_file_format, false, en("EMS / uLaunchELF save"),
     "uLaunchELF, EMS"},
    {".max", FileRole::save_file, &max_file_format, false, en("Max Drive save"), "Max Drive"},
    {".cbs", FileRole::save_file, &cbs_file_format, false, en("CodeBreaker save"), "CodeBreaker"},
    {".sps", FileRole::save_file, &sharkport_file_format, false, "", "SharkPort, X-Port"},
    {".xps", FileRole::save_file, &sharkport_file_format, false, "", "SharkPort, X-Port"},
    {".psv", FileRole::save_file, &psv_file_format, false, "", "PS3"},
};

// The kind of a lowered extension (see lowered_extension), or none.
const FileKind* file_kind(const std::string& extension);

// Whether a lowered extension is one that memory-card images go by. The card reader goes by
// content; this only says which files are worth offering or looking at by themselves.
bool is_card_extension(const std::string& extension);

// Whether a lowered extension is one of the save files the program reads.
bool is_save_file_extension(const std::string& extension);

// The format of the save-file kinds whose test the file's content passes, whatever its name;
// none when it passes none of them (a card image passes none).
const SaveFormat* save_format_of(ByteSpan file);

// The kinds of a role, in the table's order: all of them, the readable or the writable ones.
enum class Which { all, readable, writable };
std::vector<const FileKind*> kinds_of(FileRole role, Which which);

// The extensions of `kinds` joined by `between`, `last` before the last one (".psu, .max or
// .cbs"), each with `prefix` in front of its dot ("*" gives "*.psu").
std::string joined_extensions(const std::vector<const FileKind*>& kinds, const std::string& between,
                              const std::string& last, const std::string& prefix = "");

// The extensions of `kinds` with the programs that make them in brackets, the kinds of one
// maker together: ".psu (uLaunchELF, EMS), .max (Max Drive), .sps and .xps (SharkPort, X-Port)"
// (`between` ", ", `last` ", "), `last` before the last maker's.
std::string extensions_with_makers(const std::vector<const FileKind*>& kinds,
                                   const std::string& between, const std::string& last);

// One entry of a save dialog: the kinds that share its name, in the table's order.
struct OfferedKinds {
    std::string name;
    std::vector<const FileKind*> kinds;
};
// The entries that offer the writable kinds of a role to write, in the table's order.
std::vector<OfferedKinds> offered_kinds(FileRole role);

// The card kinds a new card is offered as, those that carry the ECC spare area or those
// without it: for ".ps2 for PCSX2, .mcd or .bin for SD-card devices and loaders".
std::vector<const FileKind*> new_card_kinds(bool ecc);
// The first kind of each form a new card is offered in, the cards the emulators make (".ps2 or
// .mcd").
std::vector<const FileKind*> emulator_card_kinds();

}  // namespace cardferry
