// Name analysis speed: one name warm, in process; a batch of 10,000 names; and one name
// with the database opened and keyed each time, as before the context held them open.

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "core/data/appcontext.h"
#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/numerology/analysis.h"

using namespace veyra;

namespace {

// The benchmarks' one context, as a program run has one.
AppContext& BenchContext() {
    static AppContext context;
    return context;
}

const ReferenceTables& tables() {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    return BenchContext().tables();
}

// 10,000 different three-character names from common surname and given-name characters.
QStringList batchOfNames() {
    const QString surnames = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐");
    const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰");
    QStringList names;
    for (const QChar s : surnames) {
        for (const QChar a : given) {
            for (const QChar b : given) {
                if (names.size() < 10000) {
                    names << QString(s) + a + b;
                }
            }
        }
    }
    return names;
}

void BM_AnalyzeOneNameWarm(benchmark::State& state) {
    const ReferenceTables& t = tables();
    const QString name = QStringLiteral("张晓明");
    AnalyseName(t, name, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnalyseName(t, name, false).text());
    }
}
BENCHMARK(BM_AnalyzeOneNameWarm)->Unit(benchmark::kMicrosecond);

void BM_AnalyzeBatchOf10000(benchmark::State& state) {
    const ReferenceTables& t = tables();
    const QStringList names = batchOfNames();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (const QString& name : names) {
            chars += AnalyseName(t, name, false).text().size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_AnalyzeBatchOf10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening and keying the reference database, reading its tables and analysing one name:
// what every click cost when each operation opened the database itself.
void BM_AnalyzeOneNameWithOpen(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    const QString name = QStringLiteral("张晓明");
    for (auto _ : state) {
        Database db = OpenTextlib();
        const ReferenceTables fresh(db);
        benchmark::DoNotOptimize(AnalyseName(fresh, name, false).text());
    }
}
BENCHMARK(BM_AnalyzeOneNameWithOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
