#include "sources/default_sources.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "formats/psv.h"
#include "os/folder_listing.h"
#include "os/host.h"
#include "os/known_paths.h"
#include "os/os.h"
#include "os/path_status.h"
#include "os/text.h"
#include "sources/channel_names.h"
#include "sources/file_extension.h"
#include "sources/file_kinds.h"
#include "sources/pcsx2_folders.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

bool is_source_extension(const std::string& ext) {
    return is_card_extension(ext) || is_save_file_extension(ext);
}

// The files a PS3 exports PS2 saves as: the kinds of its format.
bool is_psv_extension(const std::string& ext) {
    const FileKind* kind = file_kind(ext);
    return kind != nullptr && kind->format == &psv_file_format;
}

// Step one: the card images and save files lying beside the program.
void add_files_beside_program(const fs::path& program, std::vector<fs::path>& sources) {
    if (program.empty()) return;
    for (const fs::directory_entry& entry : list_folder(program)) {
        std::error_code ec;
        if (entry.is_regular_file(ec) && is_source_extension(lowered_extension(entry.path())))
            sources.push_back(entry.path());
    }
}

// Step two: PCSX2's memory-card folders, each once, in the order PCSX2's folders and their
// settings name them.
std::vector<fs::path> pcsx2_card_folders(const std::vector<fs::path>& pcsx2s,
                                         KnownPaths& looked_in) {
    std::vector<fs::path> candidates;
    for (const fs::path& base : pcsx2s) {
        candidates.push_back(base / "memcards");
        add_memory_card_settings(base / "inis" / "PCSX2.ini", base, candidates);
        add_memory_card_settings(base / "inis" / "PCSX2_ui.ini", base, candidates);
    }
    std::vector<fs::path> kept;
    for (const fs::path& candidate : candidates) {
        if (is_folder(candidate) && looked_in.add_if_new(candidate)) kept.push_back(candidate);
    }
    return kept;
}

std::string drive_short_label(const fs::path& drive) {
    const fs::path name = without_trailing_separators(drive).filename();
    if (!name.empty()) return utf8_from_path(name);
    // A drive letter's root, R:\, is called R: in a sentence.
    return utf8_from_path(drive.has_root_name() ? drive.root_name() : drive);
}

bool absent(const std::error_code& ec) {
    return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

// One removable drive being looked through: the sources found so far, the folders that could
// not be read, and the cards of each folder, in order.
class DriveLook {
  public:
    DriveLook(const fs::path& drive, KnownPaths& looked_in)
        : drive_(drive), label_(drive_short_label(drive)), looked_in_(looked_in) {}

    // The files of the drive's folder `parts` (below the drive) whose extension `wanted` takes,
    // and with `one_deeper` those of each folder in it too, each folder's after those of the
    // folder above it. A folder that is not there gives nothing; one that is there but cannot
    // be entered or listed is noted with the system's reason, and the look goes on without it.
    // A listing that breaks off half way raises its error.
    void add(const std::vector<const char*>& parts, bool (*wanted)(const std::string&),
             bool one_deeper, bool cards) {
        if (cannot_enter_) return;
        fs::path folder = drive_;
        for (const char* part : parts) {
            const fs::path next = folder / part;
            std::error_code ec;
            const fs::file_status status = fs::status(next, ec);
            if (ec && !absent(ec)) {
                // What cannot be looked into is the folder above the one asked for.
                note(folder, ec);
                return;
            }
            if (!fs::is_directory(status)) {
                // Windows' C runtime says "not there" of what is in a folder that may not be
                // opened: the folder itself tells.
                if (!fs::exists(status)) {
                    const std::error_code refused = folder_open_error(folder);
                    if (refused && !absent(refused)) note(folder, refused);
                }
                return;
            }
            folder = next;
        }
        add_folder(folder, wanted, one_deeper, cards);
    }

    bool cannot_enter() const { return cannot_enter_; }
    std::vector<fs::path> found;
    std::vector<LookedAt> notes;
    std::vector<DriveFolderCards> folders;  // `first` counts from the drive's first source

  private:
    void note(const fs::path& folder, const std::error_code& ec) {
        const std::string reason = " (" + ec.message() + ")";
        if (folder == drive_) {
            cannot_enter_ = true;
            notes.push_back(
                {utf8_from_path(drive_), "the drive cannot be opened" + reason, label_});
            return;
        }
        const std::string text = utf8_from_path(folder.lexically_relative(drive_)) + " on " +
                                 label_ + " cannot be read" + reason;
        notes.push_back({text, "", text});
    }

    void add_folder(const fs::path& folder, bool (*wanted)(const std::string&), bool one_deeper,
                    bool cards) {
        if (!looked_in_.add_if_new(folder)) return;
        std::error_code cannot_open;
        const std::vector<fs::directory_entry> entries = list_folder(folder, cannot_open);
        if (cannot_open) {
            note(folder, cannot_open);
            return;
        }
        const std::size_t first = found.size();
        std::vector<fs::path> deeper;
        for (const fs::directory_entry& entry : entries) {
            std::error_code ec;
            if (entry.is_regular_file(ec)) {
                if (wanted(lowered_extension(entry.path()))) found.push_back(entry.path());
            } else if (one_deeper && entry.is_directory(ec)) {
                deeper.push_back(entry.path());
            }
        }
        if (cards && found.size() > first) {
            std::vector<std::string> names;
            for (std::size_t i = first; i < found.size(); ++i)
                names.push_back(channel_name(found[i]));
            folders.push_back({label_, utf8_from_path(folder.lexically_relative(drive_)), first,
                               found.size() - first, std::move(names)});
        }
        for (const fs::path& sub : deeper)
            add_folder(sub, wanted, false, cards);
    }

    const fs::path& drive_;
    const std::string label_;
    KnownPaths& looked_in_;
    bool cannot_enter_ = false;
};

// Step three: one removable drive. The folders are those where the players' devices keep their
// cards, and no deeper than these devices go. A folder of it that cannot be read is one note and
// the rest of the drive is listed; a drive that fails or goes away during the look gives none
// of its cards, only its one record.
void look_on_drive(const fs::path& drive, KnownPaths& looked_in, DefaultSources& out) {
    const KnownPaths before = looked_in;
    DriveLook look(drive, looked_in);
    std::string reason;
    try {
        // Open PS2 Loader's virtual memory cards.
        look.add({"VMC"}, is_card_extension, false, true);
        // Memory-card emulators: loose cards, and one folder per card or per game.
        look.add({"MemoryCards", "PS2"}, is_card_extension, true, true);
        // MemCard PRO2: PS2/MemoryCard1 for ordinary cards, PS2/<game ID> for a game's.
        look.add({"PS2"}, is_card_extension, true, true);
        // A PS3's exported PS2 saves.
        look.add({"PS3", "EXPORT", "PSV"}, is_psv_extension, false, false);
    } catch (const fs::filesystem_error& error) {
        reason = "the drive failed while it was looked through (" + error.code().message() + ")";
    }
    // A drive pulled out during the look shows its folders as not there, as a drive without
    // cards does: the drive itself gone tells the two apart (its cards found before the pull
    // would only fail to be read).
    if (reason.empty() && !look.cannot_enter() && !is_folder(drive))
        reason = "the drive went away while it was looked through";
    if (!reason.empty()) {
        // Its folders count as not looked in: the same drive met again elsewhere (mounted
        // twice) is looked through anew.
        looked_in = before;
        out.looked_at.push_back({utf8_from_path(drive), reason, drive_short_label(drive)});
        return;
    }
    const std::size_t first = out.sources.size();
    out.sources.insert(out.sources.end(), look.found.begin(), look.found.end());
    for (DriveFolderCards& folder : look.folders) {
        folder.first += first;
        out.card_folders.push_back(std::move(folder));
    }
    out.looked_at.insert(out.looked_at.end(), look.notes.begin(), look.notes.end());
}

}  // namespace

DefaultSources find_default_sources(const DefaultPlaces& places) {
    DefaultSources out;
    add_files_beside_program(places.program, out.sources);
    KnownPaths looked_in;
    for (const fs::path& folder : pcsx2_card_folders(places.pcsx2s, looked_in))
        add_pcsx2_sources(folder, out.sources);
    // The program's own folder counts as looked in only now: a PCSX2 folder is listed even when
    // it holds the program, but a drive's folder that is one of these is not listed again.
    if (!places.program.empty()) looked_in.add_if_new(places.program);
    for (const fs::path& drive : places.drives)
        look_on_drive(drive, looked_in, out);
    return out;
}

DefaultPlaces default_places() {
    DefaultPlaces places;
    // The folder that holds the running program (the game folder's own program_folder).
    places.program = os::executable_path().parent_path();
    // A PCSX2 from Flathub keeps its own folder beside the one a packaged PCSX2 uses; a
    // player may have both, or point one at the other.
    for (const std::optional<fs::path>& place : {os::pcsx2_folder(), os::pcsx2_flathub_folder()}) {
        if (place) places.pcsx2s.push_back(*place);
    }
    // Under wine, the host's PCSX2 too, after the program's own: each folder is still looked
    // in once, whichever way it was reached.
    for (const fs::path& place : os::host_pcsx2_folders())
        places.pcsx2s.push_back(place);
    places.drives = os::removable_drives();
    // Under wine, the host's too: an SD card in a Steam Deck has no letter of wine's. A drive
    // reached both ways is looked through once.
    for (const fs::path& drive : os::host_removable_drives())
        places.drives.push_back(drive);
    return places;
}

DefaultSources find_default_sources() {
    return find_default_sources(default_places());
}

std::vector<fs::path> default_sources_in(const fs::path& program,
                                         const std::vector<fs::path>& pcsx2s) {
    return find_default_sources(DefaultPlaces{program, pcsx2s, {}}).sources;
}

std::vector<fs::path> default_sources_in(const fs::path& program,
                                         const std::optional<fs::path>& pcsx2) {
    return default_sources_in(program,
                              pcsx2 ? std::vector<fs::path>{*pcsx2} : std::vector<fs::path>{});
}

}  // namespace cardferry
