// Makes the files that scripts/bench-processes.sh times the program on. Usage:
// make_bench_inputs FOLDER [CARDS] (the folder is made anew; what was in it is removed first):
//   FOLDER/Roadvex Nightrun 2   a game folder of the PC port with the profile Bench
//   FOLDER/cards/card-NNN.ps2   CARDS card images of 8 MiB (default 100), ten saves of the
//                               game on each
//   FOLDER/mixed/card-NNN.ps2   as many, each with the game's four and six other games' saves
//   FOLDER/cards-ecc/card-NNN.ps2  as many of the ten-save card with ECC (8.25 MiB), as PCSX2
//                               keeps its cards, every page read through its ECC
//   FOLDER/export-card.ps2      an 8 MiB card with ECC holding the same ten saves
//   FOLDER/card-256mib.ps2      that card without ECC, followed by erased flash up to 256 MiB,
//                               the largest file the program reads
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "base/bytes.h"
#include "bench_inputs.h"
#include "os/text.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace cardferry;

namespace {

constexpr int default_cards = 100;
constexpr std::size_t big_file_len = std::size_t{256} << 20;
constexpr std::uint8_t erased = 0xFF;

std::string card_name(int n) {
    std::string digits = std::to_string(n);
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    return "card-" + digits + ".ps2";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make_bench_inputs FOLDER [CARDS]\n";
        return 2;
    }
    const int cards = argc == 3 ? std::atoi(argv[2]) : default_cards;
    if (cards < 1 || cards > 999) {
        std::cerr << "make_bench_inputs: CARDS is 1 to 999\n";
        return 2;
    }
    const fs::path root = path_from_utf8(argv[1]);
    fs::remove_all(root);

    const fs::path game = root / "Roadvex Nightrun 2";
    test::make_game_folder(game);
    test::make_profile_save(game, "Bench", test::game_save(77), bench::bench_saved);

    const Bytes plain = bench::card_with_ten_saves(false);
    const Bytes mixed = bench::card_with_mixed_saves(false);
    fs::create_directories(root / "cards");
    fs::create_directories(root / "mixed");
    fs::create_directories(root / "cards-ecc");
    const Bytes with_ecc = bench::card_with_ten_saves(true);
    for (int n = 1; n <= cards; ++n) {
        test::write_file(root / "cards" / card_name(n), plain);
        test::write_file(root / "mixed" / card_name(n), mixed);
        test::write_file(root / "cards-ecc" / card_name(n), with_ecc);
    }

    test::write_file(root / "export-card.ps2", with_ecc);

    Bytes big = plain;
    big.resize(big_file_len, erased);
    test::write_file(root / "card-256mib.ps2", big);

    std::cout << utf8_from_path(root) << "\n";
    return 0;
}
