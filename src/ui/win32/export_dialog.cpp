// The export dialog: which disc and which kind of target, then the target and the question
// before anything is written.
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "actions/export_profile.h"
#include "os/text.h"
#include "os/wide_text_win32.h"
#include "port/game_folder.h"
#include "ui/win32/question_dialog.h"
#include "ui/win32/dialogs.h"
#include "ui/export_texts.h"
#include "ui/win32/main_window.h"
#include "ui/win32/save_dialog.h"
#include "ui/win32/window_picture.h"
#include "write/export.h"
#include "write/safe_write.h"

namespace cardferry::ui {

namespace {

namespace fs = std::filesystem;

struct ExportChoice {
    ExportTarget target;
    int disc;
};

std::optional<std::wstring> selected_profile(HWND list) {
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return std::nullopt;
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return std::nullopt;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(text.data()));
    if (got == LB_ERR) return std::nullopt;
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::optional<ExportChoice> ask_export_target(MainWindow& window, const std::string& profile) {
    const std::wstring instruction = wide_from_utf8(export_instruction(profile));
    const std::wstring content = wide_from_utf8(export_content);
    const std::wstring title = wide_from_utf8(export_title);
    const std::array<std::wstring, 3> links{wide_from_utf8(card_image_link),
                                            wide_from_utf8(folder_link),
                                            wide_from_utf8(save_file_link)};
    const std::array<TASKDIALOG_BUTTON, 3> buttons{{
        {static_cast<int>(ExportTarget::card_image_target), links[0].c_str()},
        {static_cast<int>(ExportTarget::folder_target), links[1].c_str()},
        {static_cast<int>(ExportTarget::save_file_target), links[2].c_str()},
    }};
    std::vector<std::wstring> radio_texts;
    for (const DiscRow& disc : disc_table())
        radio_texts.push_back(wide_from_utf8(disc_radio_text(disc)));
    std::vector<TASKDIALOG_BUTTON> radios;
    for (std::size_t i = 0; i < radio_texts.size(); ++i)
        radios.push_back({first_disc_radio + static_cast<int>(i), radio_texts[i].c_str()});

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = window.hwnd();
    config.hInstance = window.instance();
    config.dwFlags =
        TDF_ALLOW_DIALOG_CANCELLATION | TDF_USE_COMMAND_LINKS | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_INFORMATION_ICON;
    config.pszMainInstruction = instruction.c_str();
    config.pszContent = content.c_str();
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.data();
    config.nDefaultButton = 0;  // the first command link
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.cRadioButtons = static_cast<UINT>(radios.size());
    config.pRadioButtons = radios.data();
    config.nDefaultRadioButton = first_disc_radio + window.state().last_export_disc;
    add_picture_timer(config);

    int pressed = 0;
    int radio = 0;
    if (FAILED(TaskDialogIndirect(&config, &pressed, &radio, nullptr))) return std::nullopt;
    for (ExportTarget target : {ExportTarget::card_image_target, ExportTarget::folder_target,
                                ExportTarget::save_file_target}) {
        if (pressed == static_cast<int>(target))
            return ExportChoice{target, disc_index_for_radio(radio)};
    }
    return std::nullopt;
}

struct Target {
    fs::path path;
    bool overwrite = false;
};

std::optional<Target> choose_folder(MainWindow& window, const std::string& profile,
                                    const DiscRow& disc) {
    const auto chosen = window.pick_paths(true, false, wide_from_utf8(folder_picker_title));
    if (chosen.empty()) return std::nullopt;
    Target target{chosen.front(), folder_has_save(chosen.front(), disc)};
    if (target.overwrite) {
        const Question q = folder_question(profile, disc);
        if (!ask_confirmation(window.hwnd(), q.instruction, q.content, q.action)) {
            return std::nullopt;
        }
    }
    return target;
}

std::optional<Target> choose_card(MainWindow& window, const std::string& profile,
                                  const DiscRow& disc) {
    const auto chosen = window.pick_paths(false, false, wide_from_utf8(card_picker_title));
    if (chosen.empty()) return std::nullopt;
    const fs::path& card = chosen.front();
    if (target_kind(card) != TargetKind::kind_card_image) {
        window.show_status(not_a_card_image_message(card), StatusKind::warning);
        return std::nullopt;
    }
    const bool pcsx2 = is_pcsx2_running();
    std::int64_t saved = 0;
    const bool has_save = find_card_save(card, disc.folder, saved);
    const auto q = card_question(
        profile, disc, card, has_save ? std::optional<std::int64_t>(saved) : std::nullopt, pcsx2);
    if (q && !ask_confirmation(window.hwnd(), q->instruction, q->content, q->action)) {
        return std::nullopt;
    }
    return Target{card, has_save};
}

class WaitCursor {
  public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    HCURSOR previous_;
};

}  // namespace

void show_export_dialog(MainWindow& window) {
    const std::optional<std::wstring> wide_profile = selected_profile(window.profiles_list());
    const fs::path game = window.state().game;
    if (!wide_profile || game.empty() || !is_game_folder(game)) return;
    const std::string profile = utf8_from_wide(*wide_profile);
    if (!profile_has_save(game, profile)) {
        window.show_status(no_save_yet_message(profile), StatusKind::warning);
        return;
    }

    const std::optional<ExportChoice> choice = ask_export_target(window, profile);
    if (!choice) return;
    window.state().last_export_disc = choice->disc;
    const DiscRow& disc = disc_table().at(static_cast<std::size_t>(choice->disc));

    std::optional<Target> target;
    switch (choice->target) {
        case ExportTarget::folder_target:
            target = choose_folder(window, profile, disc);
            break;
        case ExportTarget::card_image_target:
            target = choose_card(window, profile, disc);
            break;
        case ExportTarget::save_file_target:
            if (auto path = ask_save_file_path(window.hwnd(), disc)) target = Target{*path, false};
            break;
    }
    if (!target) return;

    ExportRequest request;
    request.game = game;
    request.profile = profile;
    request.disc = disc;
    request.target = target->path;
    request.replace_file = choice->target == ExportTarget::save_file_target;
    request.overwrite = target->overwrite;
    Outcome outcome;
    {
        const WaitCursor wait;
        outcome = export_profile(request);
    }
    if (outcome.done) {
        window.refresh_saves();
        window.show_status(exported_message(profile, disc, target->path, outcome.note),
                           StatusKind::success);
    } else {
        window.show_status(not_exported_message(outcome.error), StatusKind::warning);
    }
}

}  // namespace cardferry::ui
