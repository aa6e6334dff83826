// The card format's reading side: a whole card read as a listing reads it, and the ECC of one
// page as every written page needs it.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_inputs.h"
#include "card/card_reader.h"
#include "card/file_system_check.h"
#include "card/page_ecc.h"
#include "support/test_files.h"

namespace cardferry::bench {
namespace {

void read_card_of(benchmark::State& state, const Bytes& image, std::size_t saves) {
    const std::vector<SaveFolder> expected = read_card(image);
    if (expected.size() != saves) {
        state.SkipWithError("the benchmark card does not read back as it was made");
        return;
    }
    std::size_t save_bytes = 0;
    for (const SaveFolder& folder : expected)
        save_bytes += folder.files.at(0).data.size();
    for (auto _ : state) {
        std::vector<SaveFolder> folders = read_card(image);
        benchmark::DoNotOptimize(folders.data());
    }
    // What a listing takes out of the card: the main files of the game's saves.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * save_bytes));
}

void BM_ReadCard(benchmark::State& state) {
    read_card_of(state, card_with_ten_saves(true), bench_folder_names().size());
}
BENCHMARK(BM_ReadCard)->Unit(benchmark::kMicrosecond);

// The game's four saves among six of other games, whose folders are passed over.
void BM_ReadCardMixed(benchmark::State& state) {
    read_card_of(state, card_with_mixed_saves(true), 4);
}
BENCHMARK(BM_ReadCardMixed)->Unit(benchmark::kMicrosecond);

// The file system's check alone, as the listing runs it on every card before it reads one: every
// chain of every entry walked, on the ten-save card.
void BM_CheckFileSystem(benchmark::State& state) {
    const Bytes image = card_with_ten_saves(true);
    for (auto _ : state) {
        CardReader reader(image);
        reader.parse_superblock();
        const FileSystemCheck check = check_file_system(reader);
        if (check.damage_in(0) != CardNode::none)
            state.SkipWithError("the benchmark card is damaged");
        benchmark::DoNotOptimize(check.nodes.data());
    }
}
BENCHMARK(BM_CheckFileSystem)->Unit(benchmark::kMicrosecond);

// One page checked against its ECC, as every page read from a card with ECC is.
void BM_CorrectPage(benchmark::State& state) {
    constexpr std::uint32_t page_len = 512;
    const Bytes save = test::game_save(3);
    Bytes page(save.begin(), save.begin() + page_len);
    const Bytes spare = page_ecc(page.data(), page_len);
    for (auto _ : state) {
        benchmark::DoNotOptimize(correct_page(page.data(), page_len, spare.data()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page_len));
}
BENCHMARK(BM_CorrectPage);

void BM_PageEcc(benchmark::State& state) {
    constexpr std::uint32_t page_len = 512;
    const Bytes save = test::game_save(3);
    const Bytes page(save.begin(), save.begin() + page_len);
    for (auto _ : state) {
        Bytes spare = page_ecc(page.data(), page_len);
        benchmark::DoNotOptimize(spare.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page_len));
}
BENCHMARK(BM_PageEcc);

}  // namespace
}  // namespace cardferry::bench
