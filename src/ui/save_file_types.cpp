#include "ui/save_file_types.h"

#include <string>
#include <utility>

#include "base/ascii_lower.h"
#include "base/catalogue.h"
#include "os/path_status.h"
#include "os/text.h"
#include "sources/file_extension.h"
#include "sources/file_kinds.h"

namespace cardferry::ui {

namespace {

std::vector<SaveFileType> offered(FileRole role) {
    std::vector<SaveFileType> types;
    for (const OfferedKinds& entry : offered_kinds(role)) {
        const std::string patterns = joined_extensions(entry.kinds, ";", ";", "*");
        types.push_back(
            {tr(entry.name) + " (" + joined_extensions(entry.kinds, "; ", "; ", "*") + ")",
             patterns, entry.kinds.front()->extension});
    }
    return types;
}

SaveFileRequest request_of(const char* title, const std::vector<SaveFileType>& types,
                           std::string file_name) {
    SaveFileRequest request;
    request.title = tr(title);
    for (const SaveFileType& type : types)
        request.types.push_back({type.name, type.pattern});
    request.file_name = std::move(file_name);
    return request;
}

// The typed path with the chosen type's extension appended (a type index out of range counts
// as the first type).
std::filesystem::path with_chosen_extension(const std::filesystem::path& typed,
                                            const std::vector<SaveFileType>& types,
                                            int type_index) {
    const int chosen =
        type_index >= 1 && type_index <= static_cast<int>(types.size()) ? type_index : 1;
    return with_suffix(typed, types[static_cast<std::size_t>(chosen - 1)].extension);
}

}  // namespace

const std::vector<SaveFileType>& save_file_types() {
    static const std::vector<SaveFileType> types = offered(FileRole::save_file);
    return types;
}

const std::vector<SaveFileType>& new_card_types() {
    static const std::vector<SaveFileType> types = offered(FileRole::card_image);
    return types;
}

SaveFileRequest save_file_request(const GameDisc& disc) {
    return request_of(save_dialog_title, save_file_types(), disc.folder);
}

SaveFileRequest new_card_request(const GameDisc& disc) {
    SaveFileRequest request =
        request_of(new_card_dialog_title, new_card_types(), std::string(disc.serial) + "-1");
    request.ask_before_replacing = false;
    return request;
}

std::filesystem::path typed_path(const std::filesystem::path& handed_back,
                                 const std::string& name_field) {
    // The name field may hold a whole path: its name is what follows its last separator.
    const std::size_t separator = name_field.find_last_of("/\\");
    const std::string typed =
        separator == std::string::npos ? name_field : name_field.substr(separator + 1);
    const std::string handed = utf8_from_path(handed_back.filename());
    const bool added = !typed.empty() && handed.size() > typed.size() &&
                       handed.compare(0, typed.size(), typed) == 0 && handed[typed.size()] == '.';
    return added ? handed_back.parent_path() / path_from_utf8(typed) : handed_back;
}

std::filesystem::path with_new_card_extension(const std::filesystem::path& typed, int type_index) {
    if (is_card_extension(lowered_extension(typed))) return typed;
    return with_chosen_extension(typed, new_card_types(), type_index);
}

std::filesystem::path with_save_file_extension(const std::filesystem::path& typed, int type_index) {
    // From the last dot of the whole path, as the dialog's own extension test does: a dot in a
    // folder's name then gives a "extension" with a separator in it, which matches no type.
    const std::string text = utf8_from_path(typed);
    const std::size_t dot = text.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : ascii_lower(text.substr(dot));
    for (const SaveFileType& type : save_file_types()) {
        if (extension == type.extension) return typed;
    }
    return with_chosen_extension(typed, save_file_types(), type_index);
}

}  // namespace cardferry::ui
