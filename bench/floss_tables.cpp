// Floss tables: reading the shipped DMC table, sorting it for display by number (stored in
// number order, and reversed) and by family, and writing it back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numeric>
#include <vector>

#include "colorkey/FlossTableFile.h"
#include "platform/Paths.h"

namespace {

std::vector<uint8_t> shippedDmc()
{
    std::ifstream in(gmh::paths::shippedDataFolder() / "floss" / "GMDMC.CLR", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ParseDmc(benchmark::State& state)
{
    const auto bytes = shippedDmc();
    for (auto _ : state)
        benchmark::DoNotOptimize(gmh::ParseFlossTable(bytes));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>((bytes.size() - 92) / 88));
}
BENCHMARK(ParseDmc);

// 0: by number, stored in number order; 1: by number, stored reversed; 2: by family.
void SortDmc(benchmark::State& state)
{
    auto entries = gmh::ParseFlossTable(shippedDmc()).entries;
    if (state.range(0) == 1)
        std::reverse(entries.begin(), entries.end());
    std::vector<int32_t> index(entries.size());
    for (auto _ : state) {
        gmh::SortFlossIndex(entries, state.range(0) == 2, index);
        benchmark::DoNotOptimize(index.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}
BENCHMARK(SortDmc)->Arg(0)->Arg(1)->Arg(2);

void SerializeDmc(benchmark::State& state)
{
    const auto t = gmh::ParseFlossTable(shippedDmc());
    std::vector<int32_t> order(t.entries.size());
    std::iota(order.begin(), order.end(), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(gmh::SerializeFlossTable(t.header, t.entries, order));
}
BENCHMARK(SerializeDmc);

} // namespace

BENCHMARK_MAIN();
