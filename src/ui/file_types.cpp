#include "ui/file_types.h"

namespace cardferry::ui {

std::vector<FileType> source_file_types() {
    return {
        {"Memory cards and save files", "*.ps2;*.mcd;*.mc2;*.psu;*.max;*.cbs;*.sps;*.xps;*.psv"},
        {"All files", "*.*"}};
}

std::vector<FileType> card_image_file_types() {
    return source_file_types();
}

}  // namespace cardferry::ui
