#include "ui/file_types.h"

namespace cardferry::ui {

std::vector<FileType> source_file_types() {
    return {{"Memory cards and save files",
             "*.ps2;*.mcd;*.mc2;*.bin;*.vmc;*.vm2;*.psu;*.max;*.cbs;*.sps;*.xps;*.psv"},
            {"All files", "*.*"}};
}

std::vector<FileType> card_image_file_types() {
    return {{"Memory card images", "*.ps2;*.mcd;*.mc2;*.bin;*.vmc;*.vm2"}, {"All files", "*.*"}};
}

}  // namespace cardferry::ui
