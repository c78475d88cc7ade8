// Benchmarks of the engines on large inputs.
//
// Convention: every engine benchmark BM_Name has a twin BM_Name_Baseline that
// makes a plain pass over the same pixels, points or file bytes, run
// in the same binary. The ratio of the two is the engine's cost relative to
// reading memory, which is what to watch; absolute times depend on the machine.
// Every benchmark sets the bytes it reads, so throughput shows.
//
// Every benchmark sets up the state it uses (the shared arrays sized, the
// settings it reads), so that they run in any order and interleaved
// (--benchmark_enable_random_interleaving=true).
#include "platform/application.h"
#include "platform/services.h"

#include <benchmark/benchmark.h>

namespace {

// Benchmarks run unattended: a message box would wait for a click that never
// comes. None should appear; one that does is printed and answered at once
// (OK, else Cancel, Abort or No), so the run goes on and shows it.
class UnattendedServices : public pq::QtServices {
public:
    int messageBox(const QString& text, int code, const QString& title) override {
        qWarning("unexpected message box \"%s\": %s", qPrintable(title), qPrintable(text));
        switch (code % 16) {
            case 0: return 1;                  // OK
            case 1: case 3: case 5: return 2;  // Cancel
            case 2: return 3;                  // Abort
            default: return 7;                 // No
        }
    }
};

}  // namespace

// The window benchmarks need the application object; they run on the
// offscreen platform unless another is named.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    pq::Application app(argc, argv);
    UnattendedServices unattended;
    pq::SetServices(&unattended);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pq::SetServices(nullptr);
    return 0;
}
