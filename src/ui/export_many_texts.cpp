#include "ui/export_many_texts.h"

namespace cardferry::ui {

std::vector<const FileKind*> export_many_formats() {
    return kinds_of(FileRole::save_file, Which::writable);
}

std::string export_many_button(std::size_t profiles) {
    return "Export " + std::to_string(profiles) + " profiles...";
}

std::string export_many_instruction(std::size_t profiles) {
    return "Export " + std::to_string(profiles) + " profiles, one save file each";
}

std::string export_many_link(const FileKind& kind) {
    return std::string("As ") + kind.extension + " files\nFor " + kind.made_by + ".";
}

}  // namespace cardferry::ui
