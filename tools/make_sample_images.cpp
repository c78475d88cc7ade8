// Writes the sample graphs and gel samples the program ships into the
// folder given as the only argument.
#include "gel_samples.h"
#include "sample_plots.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: make_sample_images <folder>\n";
        return 2;
    }
    for (const pq::samples::SamplePlot& plot : pq::samples::SamplePlots()) {
        QString error;
        if (!pq::samples::WriteSample(plot, args[1], &error)) {
            err << "could not write " << plot.fileName << ": " << error << "\n";
            return 1;
        }
    }
    QString error;
    if (!pq::samples::WriteGelSamples(args[1], &error)) {
        err << "could not write the gel samples: " << error << "\n";
        return 1;
    }
    return 0;
}
