// The character dictionary: the whole-table listing composed and shown, and the editor
// opened with every row and filtered to one stroke count (windows offscreen, unpainted).

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>

#include "core/data/appcontext.h"
#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/dictionary/characteredits.h"
#include "core/dictionary/listings.h"
#include "gui/dictionary/frmXGZk.h"
#include "gui/dictionary/frmother.h"

using namespace veyra;

namespace {

// The benchmarks' one context, as a program run has one.
AppContext& BenchContext() {
    static AppContext context;
    return context;
}

void BM_ListAllCharacters(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    Database& db = BenchContext().reference();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ListAllCharacters(db));
    }
}
BENCHMARK(BM_ListAllCharacters)->Unit(benchmark::kMillisecond);

// The editor's open (every row read) and a stroke filter over the rows.
void BM_EditorRowsAndStrokeFilter(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    Database& db = BenchContext().reference();
    for (auto _ : state) {
        const std::vector<CharacterRecord> rows = LoadCharacters(db);
        std::size_t eight = 0;
        for (const CharacterRecord& r : rows) {
            eight += r.strokes == 8 ? 1 : 0;
        }
        benchmark::DoNotOptimize(eight);
    }
}
BENCHMARK(BM_EditorRowsAndStrokeFilter)->Unit(benchmark::kMillisecond);

void BM_ListingWindow(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    frmother window(BenchContext());
    for (auto _ : state) {
        window.ListAllCharacters();
    }
}
BENCHMARK(BM_ListingWindow)->Unit(benchmark::kMillisecond);

void BM_EditorWindowOpen(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    for (auto _ : state) {
        frmXGZk editor(BenchContext());
        benchmark::DoNotOptimize(editor.grid()->model()->rowCount());
    }
}
BENCHMARK(BM_EditorWindowOpen)->Unit(benchmark::kMillisecond);

void BM_EditorWindowStrokeFilter(benchmark::State& state) {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    frmXGZk editor(BenchContext());
    int strokes = 1;
    for (auto _ : state) {
        editor.showStrokes(strokes);
        benchmark::DoNotOptimize(editor.grid()->model()->rowCount());
        strokes = strokes % 31 + 1;
    }
}
BENCHMARK(BM_EditorWindowStrokeFilter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
