// Every picture the project holds, as the checks over all of them see it:
// the sample pictures the build lays beside the program, the image
// fuzzing's seeds (each named with the extension its first byte picks), a
// valid file of every type the open dialog offers as common writers lay it
// out (support/common_writer_files), and the pictures the picture tests
// write (kept by ctest in the folder PQ_TEST_PICTURES names, or, where a
// check asks for them, written by a run of those tests that it starts).
#pragma once

#include "support/common_writer_files.h"
#include "gel/engine/gel_sample_presets.h"
#include "image_formats.h"
#include "sample_plots.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace pq::test {

// One picture held: the name it stands under in the checks' lists ("samples/",
// "seeds/", "forms/" or "tests/" and its file's name), its bytes, the
// extension its file is named with, and whether it was made for the
// checks (the common writers' files) rather than kept elsewhere.
struct HeldPicture {
    QString name;
    QByteArray bytes;
    QString extension;
    bool madeForChecks = false;
};

// Runs the picture tests (PQ_PICTURE_TESTS_FILTER) in a process of their
// own, every file they write kept in `folder`, under the fill of new
// memory ctest's run of them keeps their files under
// (support/keep_test_pictures.cmake), so that a picture whose row padding
// a test never set is written as there.
inline void WriteTheTestsPictures(const QString& folder) {
    QProcess tests;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PQ_TEST_FILES_TO"), folder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("65"));
    environment.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.tcache_count=0"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":malloc_fill_byte=190:max_malloc_fill_size=2147483647"));
    environment.remove(QStringLiteral("GTEST_FILTER"));
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.setStandardOutputFile(QProcess::nullDevice());
    tests.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=" PQ_PICTURE_TESTS_FILTER)});
    ASSERT_TRUE(tests.waitForStarted()) << tests.errorString().toStdString();
    // Bounded, so that a run that hangs fails here rather than holding the
    // whole run: far longer than the picture tests take on a slow machine.
    constexpr int kMostMilliseconds = 30 * 60 * 1000;
    if (!tests.waitForFinished(kMostMilliseconds)) {
        tests.kill();
        tests.waitForFinished();
        FAIL() << "the picture tests did not end";
    }
    // Their own checks are the run's to make (a failing test still wrote
    // its files); what each wrote shows in the checks.
}

// Where the tests' pictures are: PQ_TEST_PICTURES, or, where it is not
// set and `writeWhereNotKept`, a folder of this process that a run of the
// picture tests wrote (once a process); empty otherwise.
inline QString TheTestsPictures(bool writeWhereNotKept) {
    const QString kept = qEnvironmentVariable("PQ_TEST_PICTURES");
    if (!kept.isEmpty() || !writeWhereNotKept) return kept;
    static QTemporaryDir written;
    static bool done = false;
    if (!done) {
        done = true;
        EXPECT_TRUE(written.isValid());
        if (written.isValid()) WriteTheTestsPictures(written.path());
    }
    return written.isValid() ? written.path() : QString();
}

// Hands `take` every picture held, in the order of the list above; the
// tests' pictures from `testsPictures` (none where it is empty).
inline void ForEachHeldPicture(const QString& testsPictures, const std::function<void(const HeldPicture&)>& take) {
    const auto takeFile = [&](const QString& name, const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        take({name, file.readAll(), QFileInfo(path).suffix(), false});
    };

    QStringList shipped;
    for (const samples::SamplePlot& plot : samples::SamplePlots()) shipped.append(plot.fileName);
    for (const gelsamples::Sample& sample : gelsamples::kSamples) shipped.append(QString::fromLatin1(sample.fileName));
    const QDir fileroot(QCoreApplication::applicationDirPath());
    for (const QString& name : shipped) takeFile(QStringLiteral("samples/") + name, fileroot.filePath(name));

    const QDir seeds(QStringLiteral(PQ_IMAGE_SEEDS_DIR));
    const QStringList seedNames = seeds.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(seedNames.isEmpty()) << seeds.path().toStdString();
    for (const QString& name : seedNames) {
        QFile seed(seeds.filePath(name));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        const QByteArray bytes = seed.readAll();
        if (bytes.isEmpty()) continue;
        const auto& extensions = fuzz::kImageExtensions;
        const QString extension = QLatin1String(extensions[quint8(bytes[0]) % extensions.size()]);
        const QString named = name.endsWith(QLatin1Char('.') + extension) ? name : name + QLatin1Char('.') + extension;
        take({QStringLiteral("seeds/") + named, bytes.mid(1), extension, false});
    }

    // PQ_PICTURE_FORMS_TO, where set, names a folder the common writers'
    // files are also written to, to be looked at with other programs.
    const QString formsTo = qEnvironmentVariable("PQ_PICTURE_FORMS_TO");
    for (const forms::WrittenFile& file : forms::CommonWriterFiles()) {
        ASSERT_FALSE(file.bytes.isEmpty()) << file.name.toStdString();
        take({QStringLiteral("forms/") + file.name, file.bytes, QFileInfo(file.name).suffix(), true});
        if (QFile out(QDir(formsTo).filePath(file.name)); !formsTo.isEmpty() && out.open(QIODevice::WriteOnly))
            out.write(file.bytes);
    }

    if (testsPictures.isEmpty()) return;
    const QDir folder(testsPictures);
    QStringList known;
    for (const char* extension : fuzz::kImageExtensions) known.append(QLatin1String(extension));
    known << QStringLiteral("jpeg") << QStringLiteral("jfif") << QStringLiteral("tiff");
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    EXPECT_FALSE(names.isEmpty()) << "no pictures kept in " << testsPictures.toStdString();
    for (const QString& name : names)
        if (known.contains(QFileInfo(name).suffix().toLower()))
            takeFile(QStringLiteral("tests/") + name, folder.filePath(name));
}

}  // namespace pq::test
