#include "actions/outcome_sentences.h"

#include "os/text.h"

namespace cardferry::sentences {

std::string made_profile(const std::string& name) {
    return "Made the profile " + name + ".";
}

std::string not_imported(const std::string& reason) {
    return "Not imported: " + reason + ".";
}

std::string not_exported(const std::string& reason) {
    return "Not exported: " + reason + ".";
}

std::string nothing_written(const GameDisc& disc) {
    return "The card already holds this save for " + std::string(disc.region) +
           "; nothing was written.";
}

std::string made_new_card(const std::string& card, const std::string& profile,
                          const GameDisc& disc) {
    return "Made the new card " + card + " with the profile " + profile + " for " + disc.label +
           ".";
}

std::string converted(const std::string& target, const std::string& source, bool with_ecc,
                      std::uintmax_t size, std::size_t folders) {
    return "Made " + target + " from " + source + (with_ecc ? ", with" : ", without") +
           " the ECC area (" + std::to_string(size) + " bytes); read back, it holds the card's " +
           std::to_string(folders) + (folders == 1 ? " folder" : " folders") + " byte for byte.";
}

std::string not_converted(const std::string& reason) {
    return "Not converted: " + reason + ".";
}

std::string deleted(const std::string& save, const std::string& from, const std::string& note) {
    return "Deleted " + save + " from " + from + "; " + note + ".";
}

std::string not_deleted(const std::string& reason) {
    return "Not deleted: " + reason + ".";
}

std::string put_back(const std::string& card, const std::string& how, const std::string& note) {
    return "Put back " + card + " " + how + "; " + note + ".";
}

std::string from_copy(const std::filesystem::path& copy) {
    return "from " + utf8_from_path(copy.filename());
}

std::string not_restored(const std::string& reason) {
    return "Not restored: " + reason + ".";
}

std::string no_copies(const std::string& card) {
    return card + " has no earlier copies.";
}

}  // namespace cardferry::sentences
