// The naming window's load work without painting: the good-row lists, the search, storing
// the combinations and reading them back, for the 100 most common surnames and both name
// lengths; and, side by side, storing each row with its own open, insert and close of the
// encrypted database.

#include <benchmark/benchmark.h>

#include <QStringList>

#include "core/data/appcontext.h"
#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/naming/combos.h"
#include "core/naming/surnames.h"

using namespace veyra;

namespace {

// The benchmarks' one context, as a program run has one.
AppContext& BenchContext() {
    static AppContext context;
    return context;
}

const QString kSurnames = QStringLiteral(
    "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕"
    "丁任沈姚"
    "卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔"
    "向汤");

void BM_NamingLoadPerSurname(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    const ReferenceTables& tables = BenchContext().tables();
    Database& db = BenchContext().reference();
    std::size_t rows = 0;
    for (auto _ : state) {
        for (const QChar s : kSurnames) {
            for (const int length : {1, 2}) {
                const SurnameLookup lookup = LookUpSurname(tables, QString(s), length);
                const auto good81 = LoadGood81(tables);
                const auto goodPairs = LoadGoodPairs(tables);
                const auto combos = FindBestCombos(tables, lookup.state, good81, goodPairs);
                StoreCombos(db, length, combos);
                rows += ReadCombos(db, length).size();
                ClearCombos(db, length);
            }
        }
    }
    benchmark::DoNotOptimize(rows);
    // items: one surname and one length; the time of one is 1 / items_per_second.
    state.SetItemsProcessed(state.iterations() * kSurnames.size() * 2);
}
BENCHMARK(BM_NamingLoadPerSurname)->Unit(benchmark::kMillisecond)->Iterations(3);

// One surname (张, two characters), each combination stored with its own open, insert and
// close of the encrypted database, as the search once did.
void BM_NamingStoreEachRowWithItsOwnOpen(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    const ReferenceTables& tables = BenchContext().tables();
    const SurnameLookup lookup = LookUpSurname(tables, QStringLiteral("张"), 2);
    const auto combos = FindBestCombos(tables, lookup.state);
    for (auto _ : state) {
        for (const Combo& c : combos) {
            Database db = OpenTextlib();
            db.prepare("INSERT INTO tempsz (mingone, mingtwo) VALUES (?, ?)")
                .bind(1, c.first)
                .bind(2, c.second)
                .run();
        }
        Database db = OpenTextlib();
        ClearCombos(db, 2);
    }
    state.counters["rows"] = static_cast<double>(combos.size());
}
BENCHMARK(BM_NamingStoreEachRowWithItsOwnOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
