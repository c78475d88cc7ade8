// A valid file of every type the open dialog offers, laid out as the
// common image writers lay them out (the converters of the image suites,
// the PNM tools, the TIFF library's tools, the scripting languages'
// imaging modules), every byte written by our own code from a drawing made
// here: the picture outcome table loads each of them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace pq::forms {

struct WrittenFile {
    QString name;  // what the file is, with its extension: "tiff-lzw-predictor-rgb8.tif"
    QByteArray bytes;
};

// The files, in a fixed order; the same bytes on every run and machine but
// for the JPEG and WebP files, whose codes Qt's writers make.
QList<WrittenFile> CommonWriterFiles();

}  // namespace pq::forms
