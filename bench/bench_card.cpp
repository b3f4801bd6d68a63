// The name card: one card painted and written as a PNG picture 1,200 pixels wide, warm
// (fonts loaded, reference tables read); and its layout and painting alone, and its PDF.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "card/cardoutput.h"
#include "core/card/namecard.h"
#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "core/numerology/analysis.h"

using namespace veyra;

namespace {

// The benchmarks' one context, as a program run has one.
AppContext& BenchContext() {
    static AppContext context;
    return context;
}

NameCard card() {
    SetProgramFolder(QStringLiteral(VEYRA_BENCH_BIN_DIR));
    const Analysis a = AnalyseName(BenchContext().tables(), QStringLiteral("欧阳娜娜"), true);
    NameCard c = NameCardFrom(BenchContext().tables(), a);
    c.score = CardScore{86,
                        100,
                        {{QStringLiteral("五格数理"), 32, 35},
                         {QStringLiteral("三才配置"), 18, 20},
                         {QStringLiteral("音律声调"), 12, 15}}};
    c.classic = CardClassic{QStringLiteral("路漫漫其修远兮，吾将上下而求索"),
                            QStringLiteral("离骚"), QStringLiteral("楚辞"), QStringLiteral("求索"),
                            QStringLiteral("路途遥远，我要上下探求")};
    return c;
}

// Painted and encoded as PNG, as "保存图片" and `veyra-cli card --png` do.
void BM_CardPng1200(benchmark::State& state) {
    const NameCard c = card();
    NameCardImage(c, 1200);
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        NameCardImage(c, 1200).save(&buffer, "PNG");
        benchmark::DoNotOptimize(png.size());
    }
}
BENCHMARK(BM_CardPng1200)->Unit(benchmark::kMillisecond);

void BM_CardPaint1200(benchmark::State& state) {
    const NameCard c = card();
    NameCardImage(c, 1200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(NameCardImage(c, 1200).constBits());
    }
}
BENCHMARK(BM_CardPaint1200)->Unit(benchmark::kMillisecond);

void BM_CardPdf(benchmark::State& state) {
    const NameCard c = card();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.pdf"));
    WriteNameCardPdf(c, path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteNameCardPdf(c, path));
    }
}
BENCHMARK(BM_CardPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
