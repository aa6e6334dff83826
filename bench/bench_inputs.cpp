/*
 * Builds the saves and card images that the benchmarks use as input. A folder name and a seed
 * become a three-file save through one shared helper, which serves both card makers and the Europe
 * export. Each card maker fills its own builder folder by folder, then asks it for the image, so
 * no state passes between calls.
 */
#include "bench_inputs.h"

#include <iterator>

#include "formats/icon_sys.h"
#include "game/game_discs.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::bench {

std::vector<std::string> bench_folder_names() {
    std::vector<std::string> names;
    for (const GameDisc& row : game_discs())
        names.push_back(row.folder);
    // Gives BASLUS-29180NR2 to BASLUS-29185NR2, which follow the disc folders in the list.
    for (char d = '0'; d <= '5'; ++d)
        names.push_back(std::string("BASLUS-2918") + d + "NR2");
    return names;
}

namespace {
// The main file comes first and bears the folder's name; the seed changes only that file.
OutSave save_in(const std::string& folder, std::uint32_t seed) {
    return {folder,
            bench_saved,
            {{folder, test::game_save(seed)},
             {"icon.sys", build_icon_sys()},
             {"rvx6.ico", test::game_icon()}}};
}
}  // namespace

OutSave europe_out_save(std::uint32_t seed) {
    return save_in(game_discs().at(1).folder, seed);
}

Bytes card_with_ten_saves(bool ecc) {
    test::CardBuilder card;
    // Seeds run from 100 to 109 here, so a save exported with seed 900 is built from a different
    // one.
    std::uint32_t seed = 100;
    for (const std::string& name : bench_folder_names()) {
        const OutSave save = save_in(name, seed++);
        card.add_folder(save.name, save.files, save.saved);
    }
    return card.image(ecc);
}

Bytes card_with_mixed_saves(bool ecc) {
    struct Other {
        const char* name;
        std::size_t len;
    };
    constexpr Other others[] = {
        {"BASLUS-20062GT3", 150000},  {"BESCES-50501REZ", 40000}, {"BASLES-51234SAVE", 8000},
        {"BASLUS-21050DATA", 250000}, {"BISLPM-65115SYS", 96000}, {"BESLES-52000PROF", 12000},
    };
    test::CardBuilder card;
    const auto add_other = [&card](const Other& other, std::uint8_t fill) {
        card.add_folder(other.name,
                        {{other.name, Bytes(other.len, fill)},
                         {"icon.sys", Bytes(icon_sys_len, 1)},
                         {"view.ico", Bytes(30000, static_cast<std::uint8_t>(fill + 16))}},
                        bench_saved);
    };
    // The game's saves and the others' in turn, the last two others at the end.
    std::uint32_t seed = 200;
    // Carried from the first loop into the second: four discs use up others 0 to 3, leaving 4 and
    // 5. The table must have at least as many entries as there are discs.
    std::size_t k = 0;
    for (const GameDisc& row : game_discs()) {
        const OutSave save = save_in(row.folder, seed++);
        card.add_folder(save.name, save.files, save.saved);
        add_other(others[k], static_cast<std::uint8_t>(k));
        ++k;
    }
    for (; k < std::size(others); ++k)
        add_other(others[k], static_cast<std::uint8_t>(k));
    return card.image(ecc);
}

}  // namespace cardferry::bench
