/*
 * Lists a card's earlier copies, puts one back or recycles one. A restore takes two steps:
 * plan_restore settles which copy is meant, reads it together with the card and collects any
 * refusal; restore_copy then hands that same read to restore_card, so what goes back is what was
 * judged. A refused plan may still be passed on, as its refusal simply becomes the error.
 */
#include "actions/card_copies.h"

#include <memory>
#include <system_error>

#include "os/file_reading.h"
#include "os/text.h"
#include "sources/open_source.h"
#include "write/backup_name.h"
#include "write/card_copies.h"
#include "write/card_restore.h"
#include "write/card_transaction.h"
#include "write/recycle_bin.h"

namespace cardferry {

namespace fs = std::filesystem;

std::size_t count_copies(const fs::path& card) {
    return card_copies(card).size();
}

std::vector<CopyLook> look_at_copies(const fs::path& card) {
    std::vector<CopyLook> looks;
    for (CardCopy& copy : card_copies(card)) {
        CopyLook look;
        look.name = utf8_from_path(copy.path.filename());
        std::vector<LookedAt> looked_at;
        open_source(copy.path, look.saves, looked_at);
        for (Found& f : look.saves)
            f.data = Bytes();  // the listing shows them; nothing is imported from a copy here
        // The first record's reason stands for the whole copy; the fixed phrase covers a copy that
        // left neither a save nor a record.
        if (look.saves.empty())
            look.no_save = looked_at.empty() ? "no save of the game" : looked_at.front().reason;
        // Moved only now, because the name and open_source above still needed the path.
        look.path = std::move(copy.path);
        look.time = copy.time;
        look.size = copy.size;
        looks.push_back(std::move(look));
    }
    return looks;
}

RestorePlan plan_restore(const fs::path& card, const fs::path& from,
                         const std::function<bool()>& pcsx2_running) {
    RestorePlan plan;
    // The card's name is followed to its file once, for every step of the plan.
    const CardFile file = card_file(card);
    if (std::string refusal = card_change_refusal(card, file); !refusal.empty()) {
        plan.refusal = std::move(refusal);
        return plan;
    }
    const std::string card_name = utf8_from_path(card.filename());
    // With the card file at cards/a.ps2, a `from` of b.ps2 becomes cards/b.ps2, while old/b.ps2
    // has a parent path and is taken as given.
    if (from.empty()) {
        const std::vector<CardCopy> copies = card_copies(file);
        if (copies.empty()) {
            plan.refusal = card_name + " has no earlier copies";
            return plan;
        }
        plan.copy = copies.front().path;
    } else {
        // A name alone is a copy beside the card file itself.
        plan.copy = from.has_parent_path() ? from : file.path.parent_path() / from;
    }
    // With an error code passed, is_regular_file does not throw: a path that cannot be looked at
    // is refused like a missing one, and so is a folder.
    std::error_code ec;
    if (!fs::is_regular_file(plan.copy, ec)) {
        plan.refusal = "there is no copy " + utf8_from_path(plan.copy);
        return plan;
    }
    plan.read = std::make_shared<RestoreRead>(read_for_restore(card, file, plan.copy));
    plan.refusal = plan.read->refusal;
    if (!plan.refusal.empty()) return plan;
    if (!plan.read->missing) plan.kept = backup_path(file.path);
    plan.pcsx2_running = pcsx2_running();
    return plan;
}

Outcome restore_copy(RestorePlan plan) {
    Outcome outcome;
    if (!plan.refusal.empty()) {
        outcome.error = std::move(plan.refusal);
        return outcome;
    }
    if (!plan.read) {  // a plan that plan_restore did not make
        outcome.error = "there is no copy " + utf8_from_path(plan.copy);
        return outcome;
    }
    // The read is shared by every copy of the plan and is given away here, so a plan serves for
    // one restore.
    outcome.done = restore_card(std::move(*plan.read), outcome.note, outcome.error);
    return outcome;
}

Outcome recycle_copy(const fs::path& copy) {
    Outcome outcome;
    outcome.done = move_to_recycle_bin(copy, outcome.error);
    return outcome;
}

}  // namespace cardferry
