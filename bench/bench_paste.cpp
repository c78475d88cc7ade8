// Reading clipboard text of 2 million (x,y) rows, far more than the data
// set holds, as the paste window reads it: BM_PasteRefused stops at the row
// past the 30000-point limit, so the refusal costs about one pass over the
// text whatever its length. Its baseline passes over the same characters
// once, counting the line ends.
#include "dataset/paste_parser.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kPasteRows = 2'000'000, kPasteLimit = 30000;

const QString& ClipboardText() {
    static const QString text = QStringLiteral("1\t2\r").repeated(kPasteRows);
    return text;
}

void BM_PasteRefused(benchmark::State& state) {
    const QString& text = ClipboardText();
    for (auto _ : state) {
        const pq::PasteReading reading = pq::ReadPasteText(text, 0, kPasteLimit);
        if (reading.rows.size() != kPasteLimit + 1) return state.SkipWithError("not refused at the limit");
        benchmark::DoNotOptimize(reading.length);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * int64_t(sizeof(QChar)));
}
BENCHMARK(BM_PasteRefused)->Unit(benchmark::kMillisecond);

void BM_PasteRefused_Baseline(benchmark::State& state) {
    const QString& text = ClipboardText();
    for (auto _ : state) {
        int64_t ends = 0;
        for (const QChar c : text) ends += c == QLatin1Char('\r');
        benchmark::DoNotOptimize(ends);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * int64_t(sizeof(QChar)));
}
BENCHMARK(BM_PasteRefused_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
