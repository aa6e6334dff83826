#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_discs.h"

namespace cardferry {

// How a memory-card device or a loader lays out its cards on an SD card or USB drive.
enum class DeviceLayout {
    mmce,        // SD2PSX-style devices: MemoryCards/PS2/<ID>/<ID>-<N>.mcd
    memcardpro,  // MemCard PRO2: PS2/<ID>/<ID>-<N>.mc2, with name.txt beside the cards
    opl,         // Open PS2 Loader: VMC/<startup>_0.bin, linked in CFG/<startup>.cfg
};

// A layout's word for --layout and the name a sentence gives it.
struct DeviceLayoutName {
    DeviceLayout layout;
    const char* key;
    const char* name;
};
const std::array<DeviceLayoutName, 3>& device_layouts();
const DeviceLayoutName& layout_name(DeviceLayout layout);
// The layout of that --layout word, exactly as typed; none for another.
std::optional<DeviceLayout> find_layout(const std::string& key);
// The layouts' names joined, `last` before the last one ("MemoryCards/PS2 (SD2PSX-style
// devices), PS2 (MemCard PRO2) and VMC (Open PS2 Loader)"), and their keys.
std::string layout_names(const std::vector<DeviceLayout>& layouts, const std::string& last);
std::string layout_keys(const std::string& between);

// The channels a device keeps for one game's cards.
constexpr int first_channel = 1;
constexpr int last_channel = 8;

// The layouts whose folders are on the drive or folder `root`, in the order of
// device_layouts(): MemoryCards/PS2 for an SD2PSX-style device; PS2 holding MemoryCard1 or a
// folder named as a game's ID (SLUS-29174) for MemCard PRO2; VMC for Open PS2 Loader. Names are
// matched without case, as the devices' FAT file systems do.
std::vector<DeviceLayout> layouts_on(const std::filesystem::path& root);

// Whether a folder's name is a game's ID as the devices spell it: four letters A to Z, '-' and
// five digits.
bool is_device_game_id(const std::string& name);

// Whether a card at `card` lies in a folder where a device or a loader keeps its cards, whose
// firmware would put a blank card in the place of one of a size it does not expect: VMC;
// MemoryCards/PS2 and each folder in it; a folder of PS2 named MemoryCardN or as a game's ID.
// Told from the names on the way (without case), as the path is spelled.
bool in_device_folder(const std::filesystem::path& card);

// Where the game's card for that disc goes on a drive of that layout, and what goes with it.
struct DeviceCard {
    DeviceLayout layout = DeviceLayout::mmce;
    std::filesystem::path card;
    // The folders on the way to the card that are not there yet, the outermost first.
    std::vector<std::filesystem::path> folders_to_make;
    // MemCard PRO2: the name.txt to make in the game's folder when that folder is made.
    std::filesystem::path name_file;
    // Open PS2 Loader: the game's settings file, and its whole text with the line that links
    // the card added; empty when the settings link a card already (that line is followed).
    std::filesystem::path config;
    std::string config_text;
    // Why no card can be put there: the loader's settings link a card that is no file of VMC
    // or link none at all ("$VMC_0=" left empty turns the card off). Empty when one can.
    std::string refusal;
};

// The game's card for `disc` on the drive `root` in `layout`, channel `channel` of a device
// (Open PS2 Loader has none: its card is slot 0's). A folder or file already there under
// another case keeps its spelling. Reads Open PS2 Loader's settings of the game, if any.
DeviceCard device_card(const std::filesystem::path& root, DeviceLayout layout, const GameDisc& disc,
                       int channel);

// The card Open PS2 Loader's settings text links for slot 0 (the value of "$VMC_0="), or none.
std::optional<std::string> linked_card(const std::string& config_text);

}  // namespace cardferry
