/*
 * Answers questions about file extensions and contents by walking the constant table file_kinds,
 * keeping no state of its own. The pointers handed out lead into that table, so they stay valid
 * for the whole run and nobody frees them. Lists keep the table's order: kinds_of filters the
 * rows, offered_kinds groups them by dialog name, and the two card lists pick from those groups.
 * The joining functions turn such lists into text.
 */
#include "sources/file_kinds.h"

namespace cardferry {

const FileKind* file_kind(const std::string& extension) {
    for (const FileKind& kind : file_kinds) {
        // Compares the text exactly, so ".PS2" finds nothing unless lowered first.
        if (extension == kind.extension) return &kind;
    }
    return nullptr;
}

bool is_card_extension(const std::string& extension) {
    const FileKind* kind = file_kind(extension);
    return kind != nullptr && kind->role == FileRole::card_image;
}

bool is_save_file_extension(const std::string& extension) {
    const FileKind* kind = file_kind(extension);
    return kind != nullptr && kind->role == FileRole::save_file && kind->readable;
}

// The formats' tests exclude one another: their magics differ in their first byte, and the
// .psu test wants the top bit of the second byte set, which none of the magics (nor a card's)
// has. So the order they are tried in decides nothing, and the table's is taken.
const SaveFormat* save_format_of(ByteSpan file) {
    for (const FileKind& kind : file_kinds) {
        // Card rows have no format and are skipped; .sps and .xps share one, so the .sps row
        // answers for both.
        if (kind.format != nullptr && kind.format->recognises(file)) return kind.format;
    }
    return nullptr;
}

std::vector<const FileKind*> kinds_of(FileRole role, Which which) {
    std::vector<const FileKind*> kinds;
    for (const FileKind& kind : file_kinds) {
        if (kind.role != role) continue;
        if (which == Which::readable && !kind.readable) continue;
        if (which == Which::writable && !kind.writable) continue;
        kinds.push_back(&kind);
    }
    return kinds;
}

std::string joined_extensions(const std::vector<const FileKind*>& kinds, const std::string& between,
                              const std::string& last, const std::string& prefix) {
    std::string text;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Two kinds are joined by `last` alone; a single kind gets neither separator.
        if (i > 0) text += i + 1 == kinds.size() ? last : between;
        text += prefix + kinds[i]->extension;
    }
    return text;
}

std::string extensions_with_makers(const std::vector<const FileKind*>& kinds,
                                   const std::string& between, const std::string& last) {
    std::string text;
    std::vector<const FileKind*> group;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        group.push_back(kinds[i]);
        // Only neighbours are grouped, so rows of one maker must stay adjacent in the list. The
        // std::string makes this compare text, not addresses.
        const bool last_of_group =
            i + 1 == kinds.size() || std::string(kinds[i + 1]->made_by) != kinds[i]->made_by;
        if (!last_of_group) continue;
        if (!text.empty()) text += i + 1 == kinds.size() ? last : between;
        text += joined_extensions(group, ", ", " and ") + " (" + group.front()->made_by + ")";
        group.clear();
    }
    return text;
}

std::vector<OfferedKinds> offered_kinds(FileRole role) {
    std::vector<OfferedKinds> entries;
    for (const FileKind* kind : kinds_of(role, Which::writable)) {
        const std::string name = kind->offered_as;
        if (name.empty()) continue;
        bool placed = false;
        // Searches all entries because sharers need not be adjacent: .mcd and .bin form one entry
        // although .mc2, which has no name, stands between them.
        for (OfferedKinds& entry : entries) {
            if (entry.name != name) continue;
            entry.kinds.push_back(kind);
            placed = true;
        }
        if (!placed) entries.push_back({name, {kind}});
    }
    return entries;
}

std::vector<const FileKind*> new_card_kinds(bool ecc) {
    std::vector<const FileKind*> kinds;
    for (const OfferedKinds& form : offered_kinds(FileRole::card_image)) {
        for (const FileKind* kind : form.kinds) {
            // With `ecc` true this gives .ps2 but not .vm2, which no dialog offers.
            if (kind->ecc == ecc) kinds.push_back(kind);
        }
    }
    return kinds;
}

std::vector<const FileKind*> emulator_card_kinds() {
    std::vector<const FileKind*> kinds;
    for (const OfferedKinds& form : offered_kinds(FileRole::card_image))
        kinds.push_back(form.kinds.front());
    return kinds;
}

}  // namespace cardferry
