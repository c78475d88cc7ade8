#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace pq {

QString DecodeText(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return text;
}

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

TextRead ReadTextLines(const QString& path, qint64 maxBytes) {
    TextRead result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("The file does not exist: %1").arg(path);
        return result;
    }
    if (!info.isFile()) {
        result.error = QStringLiteral("This is not a file: %1").arg(path);
        return result;
    }
    if (info.size() > maxBytes) {
        result.error = QStringLiteral("The file is too large to read (%1 bytes, at most %2): %3")
                           .arg(info.size())
                           .arg(maxBytes)
                           .arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("The file could not be read: %1").arg(file.errorString());
        return result;
    }
    // Read one byte past the limit in case the file grew since it was measured.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("The file could not be read: %1").arg(file.errorString());
        return result;
    }
    if (bytes.size() > maxBytes) {
        result.error = QStringLiteral("The file is too large to read (more than %1 bytes): %2")
                           .arg(maxBytes)
                           .arg(path);
        return result;
    }
    result.lines = SplitTextLines(DecodeText(bytes));
    return result;
}

bool WriteTextLines(const QString& path, const QStringList& lines, LineEnd lineEnd, QString* error) {
    const QByteArray end = lineEnd == LineEnd::LF ? QByteArray("\n")
                           : lineEnd == LineEnd::CR ? QByteArray("\r")
                                                    : QByteArray("\r\n");
    const auto fail = [&](const QString& reason) {
        if (error) *error = QStringLiteral("The file could not be written: %1").arg(reason);
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    for (const QString& line : lines) {
        if (file.write(line.toUtf8() + end) < 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return fail(reason);
        }
    }
    if (!file.commit()) return fail(file.errorString());
    if (error) error->clear();
    return true;
}

}  // namespace pq
