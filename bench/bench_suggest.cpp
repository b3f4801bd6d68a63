// Name suggestions for one surname: every two-character name of the standard list's first
// level (3,500 × 3,500, unsuitable characters included, so that nothing is left out of the
// count) scored with the pair checks (words, sound entries) and the best 100 taken; the window's
// own runs (common characters, the default and a girl's name) with the rows' texts read for the
// table; and the one-time load of the suggestion tables.

#include <benchmark/benchmark.h>

#include "core/data/appcontext.h"
#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/naming/suggest.h"

using namespace veyra;

namespace {

// The benchmarks' one context, as a program run has one.
AppContext& BenchContext() {
    static AppContext context;
    return context;
}

const ReferenceTables& Tables() {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    return BenchContext().tables();
}

// Every first-level character as usable in names, with the sound checks, the words and the
// classics.
SuggestionData EveryFirstLevelCharacter() {
    const SuggestionData marked = SuggestionData::Load(Tables());
    SuggestionParts parts = marked.parts();
    std::vector<NameCharacter>& all = parts.characters;
    all.clear();
    Statement rows = Tables().database().prepare(
        "SELECT id, Zi, bh, zhenpinyin, YongTu FROM word WHERE id <= 3500 ORDER BY id");
    while (rows.next()) {
        NameCharacter c;
        c.zi = rows.text("Zi");
        c.id = static_cast<int>(rows.integer("id"));
        c.strokes = static_cast<std::int16_t>(rows.integer("bh"));
        c.element = rows.text("YongTu").front();
        c.reading = rows.text("zhenpinyin");
        c.sound = ParseSyllable(c.reading).value_or(Syllable{});
        c.suit = 1;
        all.push_back(c);
    }
    return SuggestionData(std::move(parts));
}

void BM_EveryFirstLevelPair(benchmark::State& state) {
    const SuggestionData data = EveryFirstLevelCharacter();
    SuggestOptions options;
    std::int64_t scored = 0;
    for (auto _ : state) {
        const SuggestResult r = SuggestNames(data, Tables(), QStringLiteral("张"), options);
        scored = r.scored;
        benchmark::DoNotOptimize(r.names.data());
    }
    state.counters["names_scored"] = static_cast<double>(scored);
}
BENCHMARK(BM_EveryFirstLevelPair)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the suggestion window works with: the tables read once, its 300 names for 张.
struct Window {
    SuggestionData data = SuggestionData::Load(Tables());
    SuggestOptions options = [] {
        SuggestOptions o;
        o.top = 300;
        return o;
    }();
    const QString surname = QStringLiteral("张");

    SuggestResult run() const { return SuggestNames(data, Tables(), surname, options); }
};

// The window's run: the scoring and the texts of its 300 rows.
void BM_WindowRun(benchmark::State& state) {
    Window w;
    w.options.gender = static_cast<SuggestGender>(state.range(0));
    std::int64_t scored = 0;
    for (auto _ : state) {
        const SuggestResult r = w.run();
        benchmark::DoNotOptimize(ViewsOf(w.data, Tables(), r));
        scored = r.scored;
    }
    state.counters["names_scored"] = static_cast<double>(scored);
}
BENCHMARK(BM_WindowRun)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the window does on the window's thread before a run: the surname and the options
// checked, the pools and the scorer's number cells made.
void BM_WindowPrepare(benchmark::State& state) {
    const Window w;
    for (auto _ : state) {
        SuggestionRun run(w.data, Tables(), w.surname, w.options);
        benchmark::DoNotOptimize(run.prepared());
    }
}
BENCHMARK(BM_WindowPrepare)->Unit(benchmark::kMillisecond);

// The texts of the 300 rows, made on the window's thread when the run is done.
void BM_WindowRowTexts(benchmark::State& state) {
    const Window w;
    const SuggestResult r = w.run();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ViewsOf(w.data, Tables(), r));
    }
}
BENCHMARK(BM_WindowRowTexts)->Unit(benchmark::kMillisecond);

// A name typed into the window's filter that the list does not hold: why it is left out,
// measured against the list shown (on every keystroke).
void BM_ExplainTypedName(benchmark::State& state) {
    const Window w;
    const SuggestResult shown = w.run();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ExplainName(w.data, Tables(), w.surname, QStringLiteral("建国"), w.options, &shown));
    }
}
BENCHMARK(BM_ExplainTypedName)->Unit(benchmark::kMillisecond);

// The two halves of loading: the reading on the tables' thread, and the indexes.
void BM_ReadParts(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadSuggestionParts(Tables()));
    }
}
BENCHMARK(BM_ReadParts)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildIndexes(benchmark::State& state) {
    const SuggestionParts parts = ReadSuggestionParts(Tables());
    for (auto _ : state) {
        benchmark::DoNotOptimize(SuggestionData(parts));
    }
}
BENCHMARK(BM_BuildIndexes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadTables(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SuggestionData::Load(Tables()));
    }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
