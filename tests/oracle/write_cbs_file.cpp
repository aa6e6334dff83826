// Writes a .cbs file with the program's own writer, for check_cbs.py to read with python's
// zlib: usage  write_cbs_file OUT FOLDER-NAME SAVED-UNIX-SECONDS FILE...
// Each FILE goes into the save under its own file name, in the order given.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "formats/cbs.h"
#include "os/text.h"
#include "support/test_files.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: write_cbs_file OUT FOLDER-NAME SAVED FILE...\n");
        return 2;
    }
    try {
        cardferry::OutSave save;
        save.name = argv[2];
        save.saved = std::stoll(argv[3]);
        for (int i = 4; i < argc; ++i) {
            const std::filesystem::path path = cardferry::path_from_utf8(argv[i]);
            save.files.push_back(
                {cardferry::utf8_from_path(path.filename()), cardferry::test::read_file(path)});
        }
        cardferry::test::write_file(cardferry::path_from_utf8(argv[1]), cardferry::write_cbs(save));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_cbs_file: %s\n", e.what());
        return 1;
    }
    return 0;
}
