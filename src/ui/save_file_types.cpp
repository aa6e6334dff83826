#include "ui/save_file_types.h"

#include <string>
#include <utility>

#include "base/ascii_lower.h"
#include "os/text.h"
#include "sources/file_extension.h"
#include "write/safe_write.h"

namespace cardferry::ui {

namespace {

template <std::size_t N>
SaveFileRequest request_of(const char* title, const SaveFileType (&types)[N],
                           const char* default_extension, std::string file_name) {
    SaveFileRequest request;
    request.title = title;
    for (const SaveFileType& type : types)
        request.types.push_back({type.name, type.pattern});
    request.default_extension = default_extension;
    request.file_name = std::move(file_name);
    return request;
}

// The typed path with the chosen type's extension appended (a type index out of range counts
// as the first type).
template <std::size_t N>
std::filesystem::path with_chosen_extension(const std::filesystem::path& typed,
                                            const SaveFileType (&types)[N], int type_index) {
    const int chosen = type_index >= 1 && type_index <= static_cast<int>(N) ? type_index : 1;
    return with_suffix(typed, types[chosen - 1].extension);
}

}  // namespace

SaveFileRequest save_file_request(const DiscRow& disc) {
    return request_of(save_dialog_title, save_file_types, default_save_extension, disc.folder);
}

SaveFileRequest new_card_request(const DiscRow& disc) {
    SaveFileRequest request =
        request_of(new_card_dialog_title, new_card_types, "ps2", disc.serial + "-1");
    request.ask_before_replacing = false;
    return request;
}

std::filesystem::path with_new_card_extension(const std::filesystem::path& typed, int type_index) {
    if (is_card_extension(lowered_extension(typed))) return typed;
    return with_chosen_extension(typed, new_card_types, type_index);
}

std::filesystem::path with_save_file_extension(const std::filesystem::path& typed, int type_index) {
    // From the last dot of the whole path, as the dialog's own extension test does: a dot in a
    // folder's name then gives a "extension" with a separator in it, which matches no type.
    const std::string text = utf8_from_path(typed);
    const std::size_t dot = text.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : ascii_lower(text.substr(dot));
    for (const SaveFileType& type : save_file_types) {
        if (extension == type.extension) return typed;
    }
    return with_chosen_extension(typed, save_file_types, type_index);
}

}  // namespace cardferry::ui
