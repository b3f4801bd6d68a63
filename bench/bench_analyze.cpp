// Name analysis speed: one name warm, in-process, and a batch of 10,000 names.

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "data/database.h"
#include "data/programfolder.h"
#include "numerology/diagram.h"
#include "numerology/nameinput.h"
#include "numerology/report.h"

using namespace veyra;

namespace {

Database openReference() {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    return OpenTextlib();
}

QString analyse(Database& db, const QString& name) {
    const NameCheck check = CheckFullName(name, false);
    const NameLookup lookup = LookUpName(db, *check.split);
    return ComposeDiagram(lookup.state) + ComposeAnalysisReport(db, lookup.state.grids());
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
    Database db = openReference();
    const QString name = QStringLiteral("张晓明");
    analyse(db, name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyse(db, name));
    }
}
BENCHMARK(BM_AnalyzeOneNameWarm)->Unit(benchmark::kMicrosecond);

void BM_AnalyzeBatchOf10000(benchmark::State& state) {
    Database db = openReference();
    const QStringList names = batchOfNames();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (const QString& name : names) {
            chars += analyse(db, name).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_AnalyzeBatchOf10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the reference database and analysing one name, as the window does per click.
void BM_AnalyzeOneNameWithOpen(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    const QString name = QStringLiteral("张晓明");
    for (auto _ : state) {
        Database db = OpenTextlib();
        benchmark::DoNotOptimize(analyse(db, name));
    }
}
BENCHMARK(BM_AnalyzeOneNameWithOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
