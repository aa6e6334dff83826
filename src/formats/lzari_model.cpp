#include "formats/lzari_model.h"

namespace cardferry::lzari {

namespace {

struct PositionTable {
    std::uint32_t cum[ring_size + 1];
};

// Okumura's "quite tentative" distribution of match distances, fixed for the format.
constexpr PositionTable make_position_table() {
    PositionTable table{};
    table.cum[ring_size] = 0;
    for (int i = ring_size; i >= 1; --i) {
        table.cum[i - 1] = table.cum[i] + static_cast<std::uint32_t>(10000 / (i + 200));
    }
    return table;
}

constexpr PositionTable position_table = make_position_table();

// The coder only narrows intervals wider than a quarter of its registers; a table whose whole
// stays below that leaves every position a share of at least one.
static_assert(position_table.cum[0] <= max_cum, "the position table outgrows the coder");

}  // namespace

CharModel::CharModel() {
    cum_[char_count] = 0;
    for (int sym = char_count; sym >= 1; --sym) {
        const auto s = static_cast<std::size_t>(sym);
        char_to_sym_[s - 1] = sym;
        sym_to_char_[s] = sym - 1;
        freq_[s] = 1;
        cum_[s - 1] = cum_[s] + freq_[s];
    }
    freq_[0] = 0;
}

int CharModel::find(std::uint32_t x) const {
    int i = 1;
    int j = char_count;
    while (i < j) {
        const int k = (i + j) / 2;
        if (cum_[static_cast<std::size_t>(k)] > x) {
            i = k + 1;
        } else {
            j = k;
        }
    }
    return i;
}

void CharModel::update(int sym) {
    if (cum_[0] >= max_cum) {
        std::uint32_t running = 0;
        for (std::size_t k = char_count; k > 0; --k) {
            cum_[k] = running;
            freq_[k] = (freq_[k] + 1) / 2;
            running += freq_[k];
        }
        cum_[0] = running;
    }
    // Move the symbol in front of the others of the same frequency, so that counting it keeps
    // the table sorted; freq_[0] = 0 differs from every real count and ends the walk.
    auto i = static_cast<std::size_t>(sym);
    const auto s = i;
    while (freq_[i] == freq_[i - 1])
        --i;
    if (i < s) {
        const int ch_i = sym_to_char_[i];
        const int ch_s = sym_to_char_[s];
        sym_to_char_[i] = ch_s;
        sym_to_char_[s] = ch_i;
        char_to_sym_[static_cast<std::size_t>(ch_i)] = sym;
        char_to_sym_[static_cast<std::size_t>(ch_s)] = static_cast<int>(i);
    }
    ++freq_[i];
    while (i > 0)
        ++cum_[--i];
}

std::uint32_t position_cum(int i) {
    return position_table.cum[static_cast<std::size_t>(i)];
}

int find_position(std::uint32_t x) {
    int i = 1;
    int j = ring_size;
    while (i < j) {
        const int k = (i + j) / 2;
        if (position_table.cum[k] > x) {
            i = k + 1;
        } else {
            j = k;
        }
    }
    return i - 1;
}

}  // namespace cardferry::lzari
