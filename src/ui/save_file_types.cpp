#include "ui/save_file_types.h"

#include <string>

#include "base/ascii_lower.h"
#include "os/text.h"
#include "sources/file_extension.h"
#include "write/safe_write.h"

namespace cardferry::ui {

SaveFileRequest save_file_request(const DiscRow& disc) {
    SaveFileRequest request;
    request.title = save_dialog_title;
    for (const SaveFileType& type : save_file_types)
        request.types.push_back({type.name, type.pattern});
    request.default_extension = default_save_extension;
    request.file_name = disc.folder;
    return request;
}

SaveFileRequest new_card_request(const DiscRow& disc) {
    SaveFileRequest request;
    request.title = new_card_dialog_title;
    for (const SaveFileType& type : new_card_types)
        request.types.push_back({type.name, type.pattern});
    request.default_extension = "ps2";
    request.file_name = disc.serial + "-1";
    request.ask_before_replacing = false;
    return request;
}

std::filesystem::path with_new_card_extension(const std::filesystem::path& typed, int type_index) {
    if (is_card_extension(lowered_extension(typed))) return typed;
    const int count = static_cast<int>(std::size(new_card_types));
    const int chosen = type_index >= 1 && type_index <= count ? type_index : 1;
    return with_suffix(typed, new_card_types[chosen - 1].extension);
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
    const int count = static_cast<int>(std::size(save_file_types));
    const int chosen = type_index >= 1 && type_index <= count ? type_index : 1;
    return with_suffix(typed, save_file_types[chosen - 1].extension);
}

}  // namespace cardferry::ui
