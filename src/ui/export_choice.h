#pragma once

// What the export dialog hands back: where the save goes, and for which disc.
namespace cardferry::ui {

// The dialog's command links; the numbers are the buttons' ids.
enum class ExportTarget {
    card_image_target = 201,
    folder_target = 202,
    save_file_target = 203,
    new_card_target = 204,
    device_target = 205,
};

struct ExportChoice {
    ExportTarget target = ExportTarget::card_image_target;
    int disc = 0;  // the row of the disc table
};

// The disc radio buttons are numbered from this id in the order of the disc table.
constexpr int first_disc_radio = 100;

// The disc row's index for the radio button id the dialog returned, kept within the table.
int disc_index_for_radio(int radio_id);

}  // namespace cardferry::ui
