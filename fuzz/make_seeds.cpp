// Writes the seed corpora of the fuzz targets: cards made by the test card builder (small ones,
// which fuzz fast, and full 8 MiB ones with and without ECC), .psu, .max and .cbs files made by
// the program's writers, SharkPort and .psv files made by the tests' builder of them, LZARI
// and zlib streams with their caps in front, and, when their folders are given, the files
// other tools made (the shared fixtures) and the project's zlib test data. Nothing is written
// into the project: every seed goes under the output folder, one folder per target.
//
//   make_seeds OUT_FOLDER [FIXTURES_FOLDER [ZLIB_DATA_FOLDER]]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "card/card_format.h"
#include "card/card_writer.h"
#include "card/save_folder.h"
#include "formats/cbs.h"
#include "formats/cbs_cipher.h"
#include "formats/cbs_format.h"
#include "formats/icon_sys.h"
#include "formats/lzari.h"
#include "formats/max.h"
#include "formats/psu.h"
#include "formats/zlib.h"
#include "support/card_builder.h"
#include "support/sharkport_and_psv_files.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using cardferry::Bytes;
using cardferry::OutSave;
using cardferry::SaveFile;
using cardferry::test::CardBuilder;
using cardferry::test::CardLayout;

constexpr std::int64_t saved_time = 1041292800;  // 2002-12-31 09:00 in Japan
constexpr std::size_t cap_prefix_len = 3;        // as the decoders' targets read it

class Seeds {
  public:
    explicit Seeds(fs::path out) : out_(std::move(out)) {}

    void put(const std::string& target, const std::string& name, const Bytes& bytes) {
        const fs::path folder = out_ / target;
        fs::create_directories(folder);
        cardferry::test::write_file(folder / name, bytes);
        ++count_;
    }
    // A decoder's seed: the cap in the target's three little-endian bytes, then the stream.
    void put_stream(const std::string& target, const std::string& name, std::size_t cap,
                    const Bytes& stream) {
        Bytes seed;
        for (std::size_t i = 0; i < cap_prefix_len; ++i)
            seed.push_back(static_cast<std::uint8_t>(cap >> (8 * i)));
        seed.insert(seed.end(), stream.begin(), stream.end());
        put(target, name, seed);
    }
    // A card writer's seed: the byte that chooses the change, then the image.
    void put_change(const std::string& name, bool add, const Bytes& image) {
        Bytes seed{static_cast<std::uint8_t>(add ? 0 : 1)};
        seed.insert(seed.end(), image.begin(), image.end());
        put("card_writer", name, seed);
    }
    int count() const { return count_; }

  private:
    fs::path out_;
    int count_ = 0;
};

Bytes pattern(std::size_t size, std::uint32_t seed) {
    Bytes b(size);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& byte : b) {
        x = x * 1103515245u + 12345;
        byte = static_cast<std::uint8_t>(x >> 16);
    }
    return b;
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The game's save as an export writes it: the save, icon.sys and the icon.
OutSave game_save_folder(const std::string& name) {
    return {name,
            saved_time,
            {{name, cardferry::test::game_save()},
             {"icon.sys", cardferry::build_icon_sys()},
             {"rvx6.ico", cardferry::test::game_icon()}}};
}

// Small folders that fuzz fast: a main file of 101 bytes (so padding follows it), an empty
// file and one of exactly 1024 bytes.
OutSave small_folder(const std::string& name) {
    return {name, saved_time, {{name, pattern(101, 7)}, {"empty", {}}, {"k", pattern(1024, 8)}}};
}

std::vector<OutSave> saves() {
    return {game_save_folder("BASLUS-29174NR2"),
            small_folder("BESLES-58246NR2"),
            small_folder("BESLES-58246RVX6"),
            small_folder("BESCES-50501REZ"),
            {"BISLPM-69023NR2", 0, {}}};
}

// A card of 128 clusters: the FAT in one cluster, the allocatable area from cluster 10, the
// backup blocks 14 and 15 leaving 102 usable clusters, enough for one game save.
CardLayout small_layout() {
    CardLayout l;
    l.clusters_per_card = 128;
    l.alloc_offset = 10;
    l.alloc_end = 118;
    l.backup_block1 = 15;
    l.backup_block2 = 14;
    return l;
}

CardBuilder card_of(const CardLayout& layout, const std::vector<OutSave>& folders) {
    CardBuilder card(layout);
    for (const OutSave& s : folders)
        card.add_folder(s.name, s.files, s.saved);
    return card;
}

void card_seeds(Seeds& seeds) {
    const std::vector<OutSave> all = saves();
    const OutSave& game = all[0];
    const OutSave& small = all[1];
    const OutSave& pre_release = all[2];
    const OutSave& other = all[3];
    const OutSave& empty = all[4];

    struct Card {
        std::string name;
        Bytes image;
    };
    std::vector<Card> cards;
    const CardLayout tiny = small_layout();
    cards.push_back({"small-empty", card_of(tiny, {}).image()});
    cards.push_back({"small-game", card_of(tiny, {game}).image()});
    cards.push_back({"small-game-ecc", card_of(tiny, {game}).image(true)});
    cards.push_back({"small-three", card_of(tiny, {small, pre_release, empty}).image()});
    cards.push_back({"small-three-ecc", card_of(tiny, {small, pre_release, empty}).image(true)});
    cards.push_back({"small-other-game", card_of(tiny, {other}).image()});
    {
        // A save taken off again, leaving a deleted entry for the next folder written.
        CardBuilder card = card_of(tiny, {small, other});
        cardferry::CardWriter writer = cardferry::make_card_writer(card.image());
        writer.remove_folder(small.name);
        cards.push_back({"small-deleted-entry", writer.take_image()});
    }
    {
        // Loop the small save's main file onto itself, for the readers' chain bounds.
        CardBuilder card(tiny);
        const CardBuilder::Placed placed = card.add_folder(small.name, small.files, saved_time);
        card.set_fat(placed.file_clusters[2],
                     cardferry::card_format::fat_in_use | placed.file_clusters[2]);
        cards.push_back({"small-looping-chain", card.image()});
    }
    cards.push_back({"full-game", card_of({}, {game}).image()});
    cards.push_back({"full-game-ecc", card_of({}, {game, small}).image(true)});

    for (const Card& c : cards) {
        seeds.put("read_card", c.name, c.image);
        if (c.name.rfind("small-", 0) == 0) seeds.put("open_file", c.name, c.image);
        seeds.put_change(c.name + "-add", true, c.image);
        seeds.put_change(c.name + "-remove", false, c.image);
    }
    // Pages and their spare areas for the ECC's correction: sound, one flipped bit, two.
    {
        const Bytes image = card_of(tiny, {game}).image(true);
        constexpr std::size_t raw = CardBuilder::page_len + 16;
        for (const std::size_t page : {std::size_t{0}, std::size_t{16}, std::size_t{18}}) {
            Bytes one(image.begin() + static_cast<std::ptrdiff_t>(page * raw),
                      image.begin() + static_cast<std::ptrdiff_t>((page + 1) * raw));
            seeds.put("correct_page", "page" + std::to_string(page), one);
            one[100] ^= 0x10;
            seeds.put("correct_page", "page" + std::to_string(page) + "-one-bit", one);
            one[101] ^= 0x01;
            seeds.put("correct_page", "page" + std::to_string(page) + "-two-bits", one);
        }
    }
    // Too full for the game's save: the KB refusal.
    seeds.put_change("small-full-add", true,
                     card_of(tiny, {small, game_save_folder("BKSLPM-64410NR2")}).image());
}

void file_seeds(Seeds& seeds) {
    int n = 0;
    for (const OutSave& s : saves()) {
        const std::string stem = std::to_string(n++) + "-" + s.name;
        const Bytes psu = cardferry::write_psu(s);
        const Bytes max = cardferry::write_max(s);
        const Bytes cbs = cardferry::write_cbs(s);
        seeds.put("read_psu", stem + ".psu", psu);
        seeds.put("read_max", stem + ".max", max);
        seeds.put("read_cbs", stem + ".cbs", cbs);
        seeds.put("open_file", stem + ".psu", psu);
        seeds.put("open_file", stem + ".max", max);
        seeds.put("open_file", stem + ".cbs", cbs);
        const Bytes sps = cardferry::test::make_sps(s);
        const Bytes sps_short = cardferry::test::make_sps(s, 98);
        const Bytes psv = cardferry::test::make_psv(s);
        seeds.put("read_sps", stem + ".sps", sps);
        seeds.put("read_sps", stem + "-98.sps", sps_short);
        seeds.put("read_psv", stem + ".psv", psv);
        seeds.put("open_file", stem + ".sps", sps);
        seeds.put("open_file", stem + ".psv", psv);

        // The bodies inside: the LZARI stream of the .max, the zlib stream of the .cbs.
        namespace cbs_f = cardferry::cbs_format;
        const std::size_t body_size = cardferry::ByteView(cbs, "").u32(cbs_f::hd_body_size);
        Bytes zlib(cbs.begin() + cbs_f::header_len, cbs.end());
        cardferry::cbs_crypt(zlib);
        seeds.put_stream("inflate_zlib", stem + ".zlib", body_size, zlib);
    }
    // A PS1 save exported by a PS3: no folder table to read.
    const Bytes ps1 = cardferry::test::make_psv(saves()[1], 1);
    seeds.put("read_psv", "ps1.psv", ps1);
    seeds.put("open_file", "ps1.psv", ps1);
    seeds.put("open_file", "text.txt", text("Roadvex: Nightrun 2\n"));
    seeds.put("open_file", "ff-512", Bytes(512, 0xFF));
    seeds.put("open_file", "erased-card", Bytes(0x800000, 0xFF));
}

void stream_seeds(Seeds& seeds) {
    const std::vector<Bytes> inputs = {
        {},
        text("abc"),
        Bytes(1000, ' '),
        Bytes(5000, 0),
        pattern(300, 3),
        cardferry::test::game_save(),
    };
    int n = 0;
    for (const Bytes& in : inputs) {
        const std::string stem = "in-" + std::to_string(n++);
        seeds.put_stream("lzari_decode", stem, in.size(), cardferry::lzari_encode(in));
        seeds.put_stream("inflate_zlib", stem + "-stored", in.size(), cardferry::zlib_stored(in));
    }
    // A cap above what the stream holds: the decoders read on past its end.
    seeds.put_stream("lzari_decode", "cap-beyond", 200, cardferry::lzari_encode(text("abc")));
    seeds.put_stream("inflate_zlib", "cap-beyond", 200, cardferry::zlib_stored(text("abc")));
}

// The files other tools made, where they are there: the real save files as themselves and
// the reference LZARI streams with the length of their input as the cap.
void fixture_seeds(Seeds& seeds, const fs::path& fixtures) {
    std::error_code ec;
    if (!fs::is_directory(fixtures, ec)) return;
    for (const fs::directory_entry& e : fs::directory_iterator(fixtures / "real", ec)) {
        const std::string ext = e.path().extension().string();
        const Bytes bytes = cardferry::test::read_file(e.path());
        const std::string name = "real-" + e.path().filename().string();
        seeds.put("open_file", name, bytes);
        if (ext == ".psu") seeds.put("read_psu", name, bytes);
        if (ext == ".max") seeds.put("read_max", name, bytes);
        if (ext == ".sps") seeds.put("read_sps", name, bytes);
        if (ext == ".psv") seeds.put("read_psv", name, bytes);
        if (ext == ".cbs") {
            seeds.put("read_cbs", name, bytes);
            namespace cbs_f = cardferry::cbs_format;
            const cardferry::ByteView v(bytes, "");
            const std::size_t offset = v.u32(cbs_f::hd_data_offset);
            Bytes zlib = v.copy(offset, v.u32(cbs_f::hd_compressed_size));
            cardferry::cbs_crypt(zlib);
            seeds.put_stream("inflate_zlib", name + ".zlib", v.u32(cbs_f::hd_body_size), zlib);
        }
    }
    for (const fs::directory_entry& e : fs::directory_iterator(fixtures / "lzari", ec)) {
        if (e.path().extension() != ".lzari") continue;
        fs::path in = e.path();
        in.replace_extension(".in");
        const std::uintmax_t cap = fs::file_size(in, ec);
        if (ec || cap > (std::uintmax_t{1} << 20)) continue;
        seeds.put_stream("lzari_decode", "ref-" + e.path().stem().string(),
                         static_cast<std::size_t>(cap), cardferry::test::read_file(e.path()));
    }
}

// The project's zlib test data: streams of zlib itself at several levels (fixed and dynamic
// blocks), each with the length its manifest gives as the cap.
void zlib_data_seeds(Seeds& seeds, const fs::path& folder) {
    std::ifstream manifest(folder / "manifest.txt");
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string name;
        std::size_t size = 0;
        if (!(fields >> name >> size)) continue;
        const fs::path file = folder / (name + ".zlib");
        std::error_code ec;
        if (!fs::is_regular_file(file, ec) || size > (std::size_t{1} << 20)) continue;
        seeds.put_stream("inflate_zlib", "data-" + name, size, cardferry::test::read_file(file));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_seeds OUT_FOLDER [FIXTURES_FOLDER [ZLIB_DATA_FOLDER]]\n");
        return 2;
    }
    try {
        Seeds seeds{fs::path(argv[1])};
        card_seeds(seeds);
        file_seeds(seeds);
        stream_seeds(seeds);
        if (argc > 2) fixture_seeds(seeds, argv[2]);
        if (argc > 3) zlib_data_seeds(seeds, argv[3]);
        std::printf("%d seeds in %s\n", seeds.count(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
