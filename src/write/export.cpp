#include "write/export.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "base/ascii_lower.h"
#include "card/card_format.h"
#include "card/card_formatter.h"
#include "card/card_reader.h"
#include "formats/icon_sys.h"
#include "game/game_save.h"
#include "os/file_reading.h"
#include "os/os.h"
#include "os/path_status.h"
#include "os/text.h"
#include "port/profiles.h"
#include "sources/file_extension.h"
#include "sources/file_kinds.h"
#include "write/card_export.h"
#include "write/new_card.h"
#include "write/recycle_bin.h"
#include "write/write_and_replace.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t ps2_icon_magic = 0x00010000;
constexpr std::size_t min_icon_len = 20;

// A file to make is told by the part of its name from the last dot, even in a dot-file: a
// target named ".psu" alone is a .psu file to make, though no source would be taken for one.
std::string target_extension(const fs::path& target) {
    std::string ext = lowered_extension(target);
    if (ext.empty()) {
        const std::string name = utf8_from_path(target.filename());
        if (name.rfind('.') == 0) ext = ascii_lower(name);
    }
    return ext;
}

// The format a save file of this extension is made in; none where the program makes none.
const SaveFormat* save_file_format(const std::string& ext) {
    const FileKind* kind = file_kind(ext);
    if (kind == nullptr || kind->role != FileRole::save_file || !kind->writable) return nullptr;
    return kind->format;
}

// The files of a save folder on disk, each read whole (a folder in it as a file of its name and
// "/" with no bytes); none when it is no folder or a file cannot be read.
std::optional<SaveFolder> read_folder_files(const fs::path& folder) {
    if (!is_folder(folder)) return std::nullopt;
    SaveFolder result;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = utf8_from_path(it->path().filename());
        if (is_folder(it->path())) {
            result.files.push_back({name + "/", {}});
            continue;
        }
        Bytes data;
        if (!read_whole_file(it->path(), data)) return std::nullopt;
        result.files.push_back({name, std::move(data)});
    }
    if (ec) return std::nullopt;
    return result;
}

}  // namespace

bool export_to_folder(const fs::path& target, const OutSave& save, bool overwrite,
                      std::string& note, std::string& error) {
    const fs::path folder = target / path_from_utf8(save.name);
    const bool replaced = overwrite && path_exists(folder);
    if (replaced && !move_to_recycle_bin(folder, error)) return false;
    std::error_code ec;
    if (!fs::create_directory(folder, ec)) {
        error = !ec && is_folder(folder)
                    ? "there is a save of the game in " + utf8_from_path(folder) + " already"
                    : "cannot make " + utf8_from_path(folder) + ": " + ec.message();
        return false;
    }
    for (const SaveFile& file : save.files) {
        const fs::path path = folder / path_from_utf8(file.name);
        if (!os::write_file(path, file.data)) {
            error = "cannot write " + utf8_from_path(path);
            // Nothing half made stays: every file of the save goes, then the folder.
            for (const SaveFile& f : save.files)
                fs::remove(folder / path_from_utf8(f.name), ec);
            fs::remove(folder, ec);
            return false;
        }
        os::set_file_times(path, save.saved);
    }
    if (replaced) note = "the save that was there is in the Recycle Bin, which can restore it";
    return true;
}

// The caller has refused a file there already that may not be replaced; one that appears
// meanwhile is refused by the move.
bool export_to_file(const fs::path& target, const SaveFormat& format, const OutSave& save,
                    bool replace_file, std::string& error) {
    const Bytes bytes = format.write(save);
    if (!write_and_replace(target, bytes, replace_file, error)) return false;
    os::set_file_times(target, save.saved);
    return true;
}

TargetLook look_at_target(const fs::path& target) {
    TargetLook look;
    const std::string ext = target_extension(target);
    look.save_file_format = save_file_format(ext);
    look.new_card_ecc = new_card_ecc_for(ext);
    look.folder = is_folder(target);
    if (look.folder) return look;
    if (look.save_file_format != nullptr) {
        look.exists = path_exists(target);
        return look;
    }
    if (is_regular(target)) {
        // Read whole, once: a card's bytes are what the export changes.
        look.stamp = os::file_stamp(target);
        Bytes image;
        if (read_whole_file(target, image)) {
            // A card never formatted, as an emulator makes a new one: an export formats it first.
            look.card =
                ByteView(image, "").starts_with(card_format::magic, card_format::magic_len) ||
                erased_card_form(image).has_value();
            if (look.card) look.card_bytes = std::move(image);
        } else {
            // One that cannot be read whole is a card by its first bytes; the change says why it
            // cannot be read.
            Bytes head;
            look.card = read_file_start(target, card_format::magic_len, head) &&
                        ByteView(head, "").starts_with(card_format::magic, card_format::magic_len);
        }
        if (look.card) return look;
    }
    // Only where nothing at all is, not even a dangling link: a new card never replaces anything.
    // (A status that cannot be read for another reason is not "not found".)
    std::error_code ec;
    look.nothing_there = fs::symlink_status(target, ec).type() == fs::file_type::not_found;
    if (look.nothing_there && look.new_card_ecc) return look;
    // What cannot be read cannot be told to be a card: the system's reason, not a guess.
    std::string reason;
    if (os::read_access(target, reason) == os::ReadAccess::refused)
        look.unreadable = utf8_from_path(target.filename()) + " cannot be read: " + reason;
    return look;
}

bool make_out_save(const fs::path& game, const std::string& profile, const GameDisc& disc,
                   OutSave& out, std::string& error) {
    const fs::path save_dat = profile_save_file(saves_folder(game), profile);
    Bytes save;
    if (!read_whole_file(save_dat, save)) {
        error = "the profile " + profile + " has no save yet (play and save once)";
        return false;
    }
    if (save.size() != game_save_len) {
        error = "the profile's save.dat is " + std::to_string(save.size()) +
                " bytes, not the game's " + std::to_string(game_save_len);
        return false;
    }
    if (!is_game_save(save)) {
        error = "the profile's save.dat does not begin as the game's saves do";
        return false;
    }
    const fs::path icon_path = game / "data" / "RVX6.ICO";
    Bytes icon;
    if (!read_whole_file(icon_path, icon) || icon.size() < min_icon_len ||
        ByteView(icon, "").u32(0) != ps2_icon_magic) {
        error = "the game's icon " + utf8_from_path(icon_path) + " is missing or damaged";
        return false;
    }
    std::int64_t saved = file_time(save_dat);
    if (saved <= 0) saved = static_cast<std::int64_t>(std::time(nullptr));
    out = OutSave{disc.folder,
                  saved,
                  {{disc.folder, std::move(save)},
                   {"icon.sys", build_icon_sys()},
                   {"rvx6.ico", std::move(icon)}}};
    return true;
}

SaveThere read_folder_target(const fs::path& folder, const std::string& name) {
    SaveThere there;
    there.folder = read_folder_files(folder / path_from_utf8(name));
    return there;
}

SaveThere read_card_target(const fs::path& target, const std::string& name, TargetLook* look) {
    SaveThere there;
    // The bytes the look read, where it read the card whole.
    CardOnDisk card = look != nullptr && look->card_bytes
                          ? card_for_change(target, std::move(*look->card_bytes), look->stamp)
                          : read_card_for_change(target);
    // A card that does not read holds nothing to compare and no save to ask about.
    if (card.check) {
        try {
            there.folder = read_card_folder(card.image, *card.check, name);
        } catch (const Bad&) {
            there.folder.reset();
        }
        there.card_save_time = game_save_time(*card.check, name);
    }
    there.card = std::move(card);
    return there;
}

}  // namespace cardferry
