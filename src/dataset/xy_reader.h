// Reading (x,y) data from text: the xy data file in tab or comma form, other
// text of (x,y) pairs (columns parted by a TAB, by a "," with the decimal
// point, or by blanks; each line read as xy_line reads it), and JCAMP-DX
// files (first line beginning with "#").
// The reader only parses: it returns the points of a file that was read
// whole, or why it was refused, and changes nothing.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/text_file.h"

#include <cstdint>
#include <vector>

namespace pq {

enum class XyReadStatus {
    Read,                        // the points are in the result
    JcampInInternationalFormat,  // a JCAMP-DX file while the decimal comma is in use
    BadFileType,                 // line 1 holds a character no number line has
    DecimalPoint,                // line 1 holds a "." while the decimal comma is in use
    NotTabDelimited,             // line 1 is comma delimited while the decimal comma is in use
    Unreadable,                  // no points, or a JCAMP-DX file that breaks its layout
    TooManyPoints,               // more points than the data set has room for
    MalformedLine,               // a line holds a field that is no number or beyond the single's range, or numbers that are not two
    NotJcamp,                    // line 1 begins with "#", not "##", and the file lacks the JCAMP-DX layout
    JcampCut,                    // a JCAMP-DX file of this program's layout that ends before its declared points
    JcampOtherForm,              // a JCAMP-DX file whose data is not in the layout this program writes
};

// What a JCAMP-DX file of another layout holds (JcampOtherForm).
enum class JcampForm {
    Compressed,   // ##XYDATA=(X++(Y..Y)): rows of an x and a run of y values, as spectrometers write them
    PeakTable,    // ##PEAK TABLE=: a list of peaks (a mass spectrum's)
    OtherHeader,  // (XY..XY) pairs under a header that is not the one this program writes
    NoPoints,     // no data record this program knows
};

struct XyReadResult {
    XyReadStatus status = XyReadStatus::Unreadable;
    bool jcamp = false;
    std::vector<float> x;
    std::vector<float> y;
    // For MalformedLine: the line's number in the file (from 1) and the
    // field (for a line of one number or of more than two, the line as
    // badText quotes it); for NotJcamp: 1 and the first line.
    int badLine = 0;
    QString badField;
    bool badFieldOutOfRange = false;  // a number, but beyond the single's range
    // For MalformedLine of a line of numbers that are not two (one, or a
    // third column): how many; else 0.
    int badNumbers = 0;
    // For MalformedLine: the line as a message quotes it, as it stands.
    QString badText;
    // For JcampCut: the point count line as it stands, the points it
    // declares and those the file holds.
    QString jcampCountLine;
    float jcampDeclared = 0;
    int jcampHeld = 0;
    // For JcampOtherForm: what the file holds, and its data record's line
    // as it stands (empty for NoPoints).
    JcampForm jcampForm = JcampForm::NoPoints;
    QString jcampRecord;
};

// Whether a file name ends like an image file's (".TIF", ".PICT", ...), in any case.
bool IsImageFileName(const QString& name);

// Parses the lines of a file (line ends removed). `numfor` is the number
// format (1 decimal comma); a file with more than `capacity` points is
// TooManyPoints.
XyReadResult ParseXyLines(const QStringList& lines, int32_t numfor, int32_t capacity);
// The same from the lines that hold text, as a file is read.
XyReadResult ParseXyLines(const NumberedLines& text, int32_t numfor, int32_t capacity);

}  // namespace pq
