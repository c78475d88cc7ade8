// What the code-stream targets share beside their own checks: the whole
// file each builds around its codes, written into a folder of the
// process's own, and the loader's picture of that file checked against the
// independent decoders of its format (independent_decoders.h), as the
// differential target checks every file. The targets' own checks compare
// our decoding with our own count; this one compares it with a decoding
// that is not ours.
#pragma once

#include "image_input.h"
#include "independent_decoders.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace pq::fuzz {

// `bytes` as the file `name` in a folder of this process's own: its path.
inline QString WrittenFile(const QByteArray& bytes, const QString& name) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) std::abort();
    return path;
}

// The file at `path` loaded as every load is checked (CheckedLoad), and
// its picture compared with the independent decoders' of the same file:
// aborts, naming `what` the file is, where they differ.
inline void CheckedAgainstOthers(const QString& path, const char* what) {
    const PictureLoad load = CheckedLoad(path);
    const Comparison comparison = CompareWithOthers(path, load);
    if (comparison.agreement != Agreement::Differ) return;
    std::fprintf(stderr, "Our picture of %s and the independent decoders' differ: %s\n", what, qPrintable(comparison.why));
    std::abort();
}

}  // namespace pq::fuzz
