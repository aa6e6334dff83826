// The codecs of the save files: LZARI both ways (the .max body) on a save of the game (the test
// save, which barely compresses, and a compressible one of the same length) and on a long text, and
// inflate (the .cbs body) on a 1 MiB stream of zlib's best compression.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/bytes.h"
#include "formats/lzari.h"
#include "formats/zlib.h"
#include "support/test_files.h"

namespace cardferry::bench {
namespace {

namespace fs = std::filesystem;

// Inputs the reference LZARI program was run on, among the shared fixtures; the benchmarks of
// them skip, saying why, when a clone of the project alone has none.
bool read_fixture(benchmark::State& state, const std::string& name, Bytes& bytes) {
    const fs::path path = test::fixture(name);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        state.SkipWithError(("the shared fixture " + path.string() + " is not there").c_str());
        return false;
    }
    bytes = test::read_file(path);
    return true;
}

void lzari_encode_of(benchmark::State& state, const Bytes& input) {
    for (auto _ : state) {
        Bytes coded = lzari_encode(input);
        benchmark::DoNotOptimize(coded.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    state.counters["coded_bytes"] = static_cast<double>(lzari_encode(input).size());
}

void lzari_decode_of(benchmark::State& state, const Bytes& input) {
    const Bytes coded = lzari_encode(input);
    if (lzari_decode(coded, input.size()) != input) {
        state.SkipWithError("the LZARI stream does not decode to its input");
        return;
    }
    for (auto _ : state) {
        Bytes plain = lzari_decode(coded, input.size());
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void BM_LzariEncodeSave(benchmark::State& state) {
    lzari_encode_of(state, test::game_save(5));
}
BENCHMARK(BM_LzariEncodeSave)->Unit(benchmark::kMillisecond);

void BM_LzariDecodeSave(benchmark::State& state) {
    lzari_decode_of(state, test::game_save(5));
}
BENCHMARK(BM_LzariDecodeSave)->Unit(benchmark::kMillisecond);

// A save of the kind the reference program was given: as long as the game's, but compressible.
void BM_LzariEncodeSaveLike(benchmark::State& state) {
    Bytes save;
    if (read_fixture(state, "lzari/save-like-70880.in", save)) lzari_encode_of(state, save);
}
BENCHMARK(BM_LzariEncodeSaveLike)->Unit(benchmark::kMillisecond);

void BM_LzariDecodeSaveLike(benchmark::State& state) {
    Bytes save;
    if (read_fixture(state, "lzari/save-like-70880.in", save)) lzari_decode_of(state, save);
}
BENCHMARK(BM_LzariDecodeSaveLike)->Unit(benchmark::kMillisecond);

void BM_LzariEncodeText(benchmark::State& state) {
    Bytes text;
    if (read_fixture(state, "lzari/text-rescale.in", text)) lzari_encode_of(state, text);
}
BENCHMARK(BM_LzariEncodeText)->Unit(benchmark::kMillisecond);

void BM_LzariDecodeText(benchmark::State& state) {
    Bytes text;
    if (read_fixture(state, "lzari/text-rescale.in", text)) lzari_decode_of(state, text);
}
BENCHMARK(BM_LzariDecodeText)->Unit(benchmark::kMillisecond);

// 1 MiB of text; the stream is made while building, by bench/make_zlib_stream.py.
void BM_InflateZlib(benchmark::State& state) {
    constexpr std::size_t plain_len = std::size_t{1} << 20;
    const fs::path path = CARDFERRY_ZLIB_STREAM;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        state.SkipWithError(
            ("the zlib stream " + path.string() + " is not there (python3 makes it while building)")
                .c_str());
        return;
    }
    const Bytes stream = test::read_file(path);
    if (inflate_zlib(stream, plain_len + 1).size() != plain_len) {
        state.SkipWithError("the zlib stream does not inflate to 1 MiB");
        return;
    }
    for (auto _ : state) {
        Bytes plain = inflate_zlib(stream, plain_len);
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain_len));
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(BM_InflateZlib)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardferry::bench
