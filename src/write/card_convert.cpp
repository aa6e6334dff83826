/*
 * Turns a card image into its other form, adding the ECC area when the image lacks it and dropping
 * it when it is there. The file entry point reads the source, settles everything about the target
 * that needs no conversion, converts in memory, and writes only once the result has been read back
 * and compared. Damage and read-back differences travel as Bad up to that entry point, which turns
 * them into its error text.
 */
#include "write/card_convert.h"

#include <optional>
#include <system_error>

#include "base/bad.h"
#include "card/card_forms.h"
#include "card/card_reader.h"
#include "card/file_system_check.h"
#include "card/save_folder.h"
#include "os/file_reading.h"
#include "os/text.h"
#include "sources/file_extension.h"
#include "write/new_card.h"
#include "write/write_and_replace.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

constexpr const char* differs = "the converted card does not read back as the card does";

// Two absent folders count as equal, one absent does not. Files are compared by position, so the
// same files in another order make the folders differ.
bool same_folder(const std::optional<SaveFolder>& a, const std::optional<SaveFolder>& b) {
    if (!a || !b) return !a && !b;
    if (a->name != b->name || a->saved != b->saved || a->files.size() != b->files.size())
        return false;
    for (std::size_t i = 0; i < a->files.size(); ++i) {
        if (a->files[i].name != b->files[i].name || a->files[i].data != b->files[i].data)
            return false;
    }
    return true;
}

// The names of the root's folders, as the file system check walks them.
std::vector<std::string> root_folders(const Bytes& image) {
    CardReader reader(image);
    reader.parse_superblock();
    const FileSystemCheck check = check_file_system(reader);
    const std::string damage = root_damage_reason(check);
    if (!damage.empty()) throw Bad(damage);
    std::vector<std::string> names;
    // Plain files lying in the root are passed over, so the comparison does not cover them.
    for (const std::size_t child : check.root().children) {
        const CardNode& node = check.nodes[child];
        if (node.directory) names.push_back(node.name);
    }
    return names;
}

}  // namespace

Bytes converted_card(const Bytes& image, Converted& made) {
    CardReader reader(image);
    reader.parse_superblock();
    const CardGeometry& geometry = reader.geometry();
    // Set before the checks that may throw, while size and folders are filled only after them: the
    // struct is complete only on a normal return.
    made.with_ecc = !geometry.has_ecc();
    Bytes converted = made.with_ecc ? card_with_ecc(image, geometry.page_len)
                                    : card_without_ecc(image, geometry.page_len);
    // Read back: the same folders of the root, each with the same files, byte for byte.
    const std::vector<std::string> names = root_folders(image);
    // Also compares the order of the names, and checks both images for damage on the way.
    if (root_folders(converted) != names) throw Bad(differs);
    for (const std::string& name : names) {
        if (!same_folder(read_card_folder(image, name), read_card_folder(converted, name)))
            throw Bad(differs);
    }
    made.size = converted.size();
    made.folders = names.size();
    return converted;
}

bool convert_card(const fs::path& source, const fs::path& target, Converted& made,
                  std::string& error) {
    Bytes image;
    if (!read_whole_file(source, image)) {
        error = "cannot read " + utf8_from_path(source);
        return false;
    }
    const std::optional<bool> target_ecc = new_card_ecc_for(lowered_extension(target));
    if (!target_ecc) {
        error = utf8_from_path(target.filename()) +
                " is not named as a card image (.ps2 or .vm2 with the ECC area, .mcd, .mc2, "
                ".bin or .vmc without)";
        return false;
    }
    std::error_code ec;
    // The link itself is looked at, not what it points to, so a dangling link also counts as
    // taking the name.
    if (fs::exists(fs::symlink_status(target, ec))) {
        error = utf8_from_path(target) + " is there already";
        return false;
    }
    Bytes converted;
    try {
        converted = converted_card(image, made);
    } catch (const Bad& bad) {
        error = utf8_from_path(source.filename()) + ": " + bad.what();
        return false;
    }
    // The form made depends on the source alone: a source with ECC gives one without, so a .ps2
    // target is refused here and a .mcd one accepted.
    if (*target_ecc != made.with_ecc) {
        error = utf8_from_path(target.filename()) + " is named as a card " +
                (*target_ecc ? "with" : "without") + " the ECC area, as " +
                utf8_from_path(source.filename()) + " is already";
        return false;
    }
    if (write_and_replace(target, converted, false, error)) return true;
    // Something may have taken the name since the first look, and then that is the reason given
    // instead of the writer's own.
    if (fs::exists(fs::symlink_status(target, ec)))
        error = utf8_from_path(target) + " is there already";
    return false;
}

}  // namespace cardferry
