// Makes the demo the README runs: a game folder of the PC port, a PCSX2 folder card holding
// one USA save of the game, and an 8 MiB card image holding another game's save. Usage:
// make_demo FOLDER (the folder is made anew; what was in it is removed first).
#include <filesystem>
#include <iostream>

#include "base/bytes.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace cardferry;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_demo FOLDER\n";
        return 2;
    }
    const fs::path root = path_from_utf8(argv[1]);
    fs::remove_all(root);
    const fs::path game = root / "Roadvex Nightrun 2";
    test::make_game_folder(game);

    // 2003-01-05 18:30 in Japan: the save's own time.
    const std::int64_t saved = 1041759000;
    const fs::path save = root / "Mcd001" / "BASLUS-29174NR2";
    fs::create_directories(save);
    test::write_file(save / "BASLUS-29174NR2", test::game_save(7));
    test::write_file(save / "icon.sys", Bytes(964, 0));
    test::set_mtime(save / "BASLUS-29174NR2", saved);

    test::CardBuilder card;
    card.add_folder("BESCES-50501REZ", {{"BESCES-50501REZ", Bytes(3072, 0x11)}}, saved);
    test::write_file(root / "Mcd002.ps2", card.image(true));

    std::cout << utf8_from_path(root) << "\n";
    return 0;
}
