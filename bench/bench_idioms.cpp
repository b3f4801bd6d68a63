// The idiom window's search: the idioms of one code over the whole idiom table, with the
// reference database held open; and the whole table as the window loads it.

#include <benchmark/benchmark.h>

#include <QStringList>

#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "core/idioms/idioms.h"

using namespace veyra;

namespace {

// The benchmarks' one context, as a program run has one.
AppContext& BenchContext() {
    static AppContext context;
    return context;
}

// Codes that find one idiom, two idioms and none.
const QStringList kCodes = {QStringLiteral("abdc"), QStringLiteral("dpsd"), QStringLiteral("czyh"),
                            QStringLiteral("zzzz")};

void BM_IdiomSearchByCode(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    Database& db = BenchContext().reference();
    std::size_t found = 0;
    for (auto _ : state) {
        for (const QString& code : kCodes) {
            found += IdiomsByCode(db, code).size();
        }
    }
    benchmark::DoNotOptimize(found);
    // items: one search; the time of one is 1 / items_per_second.
    state.SetItemsProcessed(state.iterations() * kCodes.size());
}
BENCHMARK(BM_IdiomSearchByCode)->Unit(benchmark::kMicrosecond);

void BM_AllIdioms(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    Database& db = BenchContext().reference();
    std::size_t rows = 0;
    for (auto _ : state) {
        rows += AllIdioms(db).size();
    }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_AllIdioms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
