// The part of an export onto a card that is the program's own work, without the disk: the
// card writer's change, the ECC of the written pages and the reading back of the result.
#include <benchmark/benchmark.h>

#include <utility>

#include "bench_inputs.h"
#include "card/card_reader.h"
#include "card/card_writer.h"
#include "write/card_export.h"
#include "write/export.h"

namespace cardferry::bench {
namespace {

// An export for Europe with --overwrite onto a card already holding ten saves, Europe's among
// them: the old folder is removed and the new one written where it was. Each round starts from
// a fresh copy of the card, made outside the timing, as the program reads the file afresh.
void BM_ExportOntoCardInMemory(benchmark::State& state) {
    const Bytes card = card_with_ten_saves(true);
    const OutSave save = europe_out_save(900);
    if (read_card(export_to_card_image(card, save, true)).size() != bench_folder_names().size()) {
        state.SkipWithError("the export did not leave ten saves on the card");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Bytes image = card;
        state.ResumeTiming();
        Bytes changed = export_to_card_image(std::move(image), save, true);
        benchmark::DoNotOptimize(changed.data());
    }
}
BENCHMARK(BM_ExportOntoCardInMemory)->Unit(benchmark::kMicrosecond);

// The card writer's part of the same export alone: no ECC, no reading back.
void BM_CardWriterRemoveAndAdd(benchmark::State& state) {
    const Bytes card = card_with_ten_saves(true);
    const OutSave save = europe_out_save(900);
    for (auto _ : state) {
        state.PauseTiming();
        Bytes image = card;
        state.ResumeTiming();
        CardWriter writer = make_card_writer(std::move(image));
        writer.remove_folder(save.name);
        writer.add_folder(save);
        benchmark::DoNotOptimize(writer.image().data());
    }
}
BENCHMARK(BM_CardWriterRemoveAndAdd)->Unit(benchmark::kMicrosecond);

// What the copy that each round starts from costs, for comparison with the two above.
void BM_CopyCardImage(benchmark::State& state) {
    const Bytes card = card_with_ten_saves(true);
    for (auto _ : state) {
        Bytes image = card;
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * card.size()));
}
BENCHMARK(BM_CopyCardImage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cardferry::bench
