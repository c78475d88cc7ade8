// Every picture of the image fuzzing's seeds and every sample picture the
// build lays beside the program loads alike under two fills of new memory:
// a reader that leaves part of its picture unwritten, and a step after it
// that shows that part, give two pictures of one file.
#include "support/fixtures.h"
#include "gel/engine/gel_sample_presets.h"
#include "image_formats.h"
#include "new_memory_fill.h"
#include "sample_plots.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each seed is written as the fuzz target writes it, named with the
// extension its first byte picks; the sample pictures are read where the
// build lays them.
TEST(PictureTwoFills, TheFuzzSeedsAndTheSamplePicturesLoadAlike) {
    const QDir seeds(QStringLiteral(PQ_IMAGE_SEEDS_DIR));
    const QStringList names = seeds.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << seeds.path().toStdString();
    QTemporaryDir dir;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile seed(seeds.filePath(name));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        const QByteArray bytes = seed.readAll();
        if (bytes.isEmpty()) continue;
        const auto& extensions = fuzz::kImageExtensions;
        const char* extension = extensions[quint8(bytes[0]) % extensions.size()];
        test::LoadedTheSameUnderTwoFills(
            fixture::WriteBytes(dir, QStringLiteral("seed.") + QLatin1String(extension), bytes.mid(1)));
    }
    QStringList shipped;
    for (const samples::SamplePlot& plot : samples::SamplePlots()) shipped.append(plot.fileName);
    for (const gelsamples::Sample& sample : gelsamples::kSamples) shipped.append(QString::fromLatin1(sample.fileName));
    const QDir fileroot(QCoreApplication::applicationDirPath());
    for (const QString& name : shipped) {
        SCOPED_TRACE(name.toStdString());
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(fileroot.filePath(name));
        EXPECT_TRUE(load.picture) << load.error.toStdString();
    }
}

}  // namespace
}  // namespace pq
