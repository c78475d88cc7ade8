// A file read as if it went on past its end: a file whose rows are cut
// short reads, from its end up to the length it would have whole, as a
// repeated filler pattern, so that a reader decodes the rows the file
// holds as they stand and fills the rest with the filler's colour.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

namespace pq {

class PaddedFile : public QIODevice {
public:
    // `filler` repeats from `fillerFrom` on (the place its first byte stands
    // at), up to `wholeBytes`.
    PaddedFile(const QString& path, qint64 wholeBytes, QByteArray filler, qint64 fillerFrom);
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return whole_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    qint64 whole_;
    QByteArray filler_;
    qint64 fillerFrom_;
};

}  // namespace pq
