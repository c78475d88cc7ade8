#include "dataset/xy_reader.h"
#include "common/text_signs.h"
#include "dataset/xy_line.h"

#include "common/number_text.h"
#include "common/quoted_text.h"

#include <cmath>

namespace pq {

namespace {

// A number as myCStr writes it under the number format `numfor`.
QString NumberText(float value, int32_t numfor) {
    QString text = PlainNumberText(value);
    if (numfor == 1) text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

bool IsLineOneCharacter(QChar c) {
    return c == u' ' || (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'E' || c == u'e' ||
           c == u',' || c == u'.' || c == QChar(13) || c == kTab;
}

// The checks of line 1 for plain text; Read when it passes.
XyReadStatus CheckLineOne(const QString& line, int32_t numfor, const NumberReader& reader) {
    for (const QChar c : line) {
        if (!IsLineOneCharacter(c)) return XyReadStatus::BadFileType;
        if (numfor == 1 && c == u'.') return XyReadStatus::DecimalPoint;
    }
    if (numfor == 1) {
        int counter = 0;
        for (const QChar c : line) {
            if (c == kTab) counter = 100;
            else if (c == u',') --counter;
        }
        // Numbers parted by blanks ("0,5 0,32573506") hold their commas as
        // decimal signs, not as delimiters: such a file is read as under the
        // decimal point, where the TAB rule alone would refuse it as comma
        // delimited.
        if (counter < 0 && !IsBlankPartedNumbers(line, reader)) return XyReadStatus::NotTabDelimited;
    }
    return XyReadStatus::Read;
}

struct Delimiting {
    bool tabMode = false;
    bool singleNumber = true;
    // Columns parted by blanks ("0 0.086330935", as plotting tools and
    // array savers write them): no delimiter is tried first.
    bool blankMode = false;
};

// The positions q from which the text, without leading and trailing white
// space, is one non-empty run without white space (only such a text can
// read as a number): first <= q <= last. Found from the line's end, which
// holds at most its last two runs and the gap between them.
struct SingleRun {
    qsizetype first = 0, last = -1;
    bool Holds(qsizetype q) const { return first <= q && q <= last; }
};
SingleRun SingleRunOf(QStringView line) {
    qsizetype q = line.size() - 1;
    while (q >= 0 && line[q].isSpace()) --q;
    SingleRun run;
    run.last = q;
    while (q >= 0 && !line[q].isSpace()) --q;  // the last run
    while (q >= 0 && line[q].isSpace()) --q;   // the gap before it
    run.first = q + 1;
    return run;
}

// Decides the delimiter of the whole file from its first non-empty line.
// The line may be megabytes long: it is looked at in place, never copied.
Delimiting AnalyseFirstLine(const QString& line, int32_t numfor, const NumberReader& reader) {
    Delimiting d;
    bool delimited = false;  // a TAB, or a "," with the decimal point
    for (const QChar c : line) {
        if (c == kTab) {
            d.tabMode = true;
            d.singleNumber = false;
            delimited = true;
        } else if (c == u',') {
            d.tabMode = false;
            d.singleNumber = false;
            delimited = delimited || numfor == 0;
        }
    }
    // A number, two blanks and a further number: comma mode.
    const QStringView text(line);
    const SingleRun run = SingleRunOf(text);
    for (qsizetype k = text.indexOf(u' '); k >= 0 && k + 1 < text.size(); k = text.indexOf(u' ', k + 1)) {
        if (k == 0 || text[k - 1] == u' ' || text[k + 1] != u' ' || !run.Holds(k + 2)) continue;
        if (reader.Single(text.mid(k + 2)) != 0.0f) {
            d.tabMode = false;
            d.singleNumber = false;
        }
    }
    // The program writes a single in at most 15 characters ("-1.17549435E-38",
    // "-0.000123456789"): a line of more than twice that is none, and is not
    // read as a number here (the line reader reads it once as a data line).
    constexpr qsizetype kLongestNumberText = 30;
    if (d.singleNumber && (text.trimmed().size() > kLongestNumberText ||
                           text.trimmed() != QStringView(NumberText(reader.Single(text), numfor)).trimmed()))
        d.singleNumber = false;
    // Columns parted by blanks alone: no TAB, and no "," with the decimal point.
    if (!delimited && text.trimmed().contains(u' ')) {
        d.blankMode = true;
        d.singleNumber = false;
    }
    return d;
}

XyReadResult ParsePlainText(const NumberedLines& text, int32_t numfor, int32_t capacity,
                            const NumberReader& reader) {
    const QStringList& lines = text.lines;
    XyReadResult result;
    const bool hasLineOne = !lines.isEmpty() && text.numbers.front() == 1;
    const QString lineOne = hasLineOne ? lines.first() : QString();
    result.status = CheckLineOne(lineOne, numfor, reader);
    if (result.status != XyReadStatus::Read) return result;

    const qsizetype first = 0;  // the first line that holds text
    if (lines.isEmpty()) {
        result.status = XyReadStatus::Unreadable;
        return result;
    }
    const Delimiting d = AnalyseFirstLine(lines[first], numfor, reader);
    XyLineRules rules;
    if (!d.blankMode) rules.delimiter = numfor == 1 || d.tabMode ? kTab : QChar(u',');
    rules.decimalComma = numfor == 1;
    // The refusal of line i for `field`, or for the whole line when `field` is null.
    const auto refuse = [&](qsizetype i, QStringView field, int numbers) {
        XyReadResult refused;
        refused.status = XyReadStatus::MalformedLine;
        refused.badLine = static_cast<int>(text.numbers[static_cast<size_t>(i)]);
        refused.badNumbers = numbers;
        // The line is quoted as the paste window quotes a row: as it stands,
        // not trimmed. A line of megabytes is not copied whole: the message
        // quotes its beginning.
        refused.badText = QuotedExcerpt(lines[i]);
        refused.badField = field.isNull() ? refused.badText : field.trimmed().toString();
        refused.badFieldOutOfRange =
            numbers == 0 && reader.Classify(refused.badField) != NumberReader::Kind::NotNumber;
        return refused;
    };
    // Each line is read as the paste window reads a row: the file's own
    // delimiter first, then a TAB, a "," (with the decimal point) or blanks.
    // A line without the file's delimiter would count as a point of no
    // value; it is read where it is a pair, skipped where it holds words
    // (a heading or a note), and refused naming it where it is one number
    // or three or more, as a line of three TAB fields always was.
    for (qsizetype i = d.singleNumber ? first + 1 : first; i < lines.size(); ++i) {
        const XyLine line = ReadXyLine(lines[i], rules, reader);
        if (line.kind == XyLineKind::Empty) continue;
        // In columns parted by blanks, a line of a number and a word is refused.
        if (line.kind == XyLineKind::Words && (!d.blankMode || line.bad.isEmpty())) continue;
        if (static_cast<qsizetype>(result.x.size()) >= capacity) {
            XyReadResult refused;
            refused.status = XyReadStatus::TooManyPoints;
            return refused;
        }
        switch (line.kind) {
        case XyLineKind::Pair:
            result.x.push_back(line.xValue);
            result.y.push_back(line.yValue);
            break;
        case XyLineKind::Numbers: return refuse(i, QStringView(), line.numbers);
        case XyLineKind::Words:
        case XyLineKind::BadField:
        case XyLineKind::Empty: return refuse(i, line.bad, line.numbers);
        }
    }
    if (result.x.empty()) result.status = XyReadStatus::Unreadable;
    return result;
}

// A JCAMP-DX pair line "x1, y1; x2, y2"; false when it stops short.
bool ParsePairLine(const QString& line, const NumberReader& reader, float* values) {
    int state = 0;
    qsizetype mark = 0;
    for (qsizetype k = 0; k < line.size() && state < 3; ++k) {
        const QChar c = line[k];
        if (state == 0 && c == u',') {
            values[0] = reader.Single(QStringView(line).left(k));
            mark = k;
            state = 1;
        } else if (state == 1 && c == u';') {
            values[1] = reader.Single(QStringView(line).mid(mark + 1, k - mark - 1));
            mark = k;
            state = 2;
        } else if (state == 2 && c == u',') {
            values[2] = reader.Single(QStringView(line).mid(mark + 1, k - mark - 1));
            values[3] = reader.Single(QStringView(line).mid(k + 1));
            state = 3;
        }
    }
    return state == 3;
}

// A JCAMP-DX record's label as the format compares labels: the text between
// "##" and "=", in upper case, without blanks, "-", "/" and "_"; empty for a
// line that is no record.
QString RecordLabel(const QString& line) {
    if (!line.startsWith(QLatin1String("##"))) return {};
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return {};
    QString label;
    for (const QChar c : QStringView(line).mid(2, equals - 2))
        if (c != u' ' && c != u'-' && c != u'/' && c != u'_' && c != kTab) label.append(c.toUpper());
    return label;
}

// A record's value without blanks, in upper case: "(X++(Y..Y))".
QString RecordForm(const QString& line) {
    QString form;
    for (const QChar c : QStringView(line).mid(line.indexOf(u'=') + 1))
        if (!c.isSpace()) form.append(c.toUpper());
    return form;
}

// What a JCAMP-DX file of another writer holds: its first data record.
XyReadResult OtherJcampForm(const QStringList& lines) {
    XyReadResult result;
    result.jcamp = true;
    result.status = XyReadStatus::JcampOtherForm;
    for (const QString& line : lines) {
        const QString label = RecordLabel(line);
        const bool points = label == QLatin1String("XYPOINTS");
        const bool data = label == QLatin1String("XYDATA") || label == QLatin1String("DATATABLE");
        const bool peaks = label == QLatin1String("PEAKTABLE");
        if (!points && !data && !peaks) continue;
        result.jcampRecord = line;
        if (peaks) result.jcampForm = JcampForm::PeakTable;
        else if (data && RecordForm(line).contains(QLatin1String("++"))) result.jcampForm = JcampForm::Compressed;
        else result.jcampForm = JcampForm::OtherHeader;
        return result;
    }
    result.jcampForm = JcampForm::NoPoints;
    return result;
}

// The JCAMP-DX layout this program writes: 16 header lines, the point count
// in line 12 after its 11-character label, the pair lines from line 17, a
// lone last point when the count is odd, then the next "##" record, if any:
// a file whose last line is its last data line is read all the same.
XyReadResult ParseJcamp(const QStringList& lines, int32_t capacity, const NumberReader& reader) {
    XyReadResult result;
    result.jcamp = true;
    constexpr qsizetype kHeaderLines = 16;
    const bool ownLayout = lines.size() >= kHeaderLines && RecordLabel(lines[11]) == QLatin1String("NPOINTS") &&
                           RecordLabel(lines[15]) == QLatin1String("XYPOINTS") &&
                           RecordForm(lines[15]) == QLatin1String("(XY..XY)");
    if (!ownLayout) {
        if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("##"))) return OtherJcampForm(lines);
        return result;
    }
    const float count = reader.Single(QStringView(lines[11]).mid(11));
    if (!(count >= 1.0f) || count != std::floor(count)) return result;
    if (count > static_cast<float>(capacity)) {
        // Too many only when the file holds the lines of that many points;
        // else it is cut short, as below.
        const double needed = double(kHeaderLines) + std::ceil(double(count) / 2.0);
        if (double(lines.size()) >= needed) {
            result.status = XyReadStatus::TooManyPoints;
            return result;
        }
    }
    // Where the points end: at the end of the file, or at the next record.
    const auto ended = [&](qsizetype at) { return at >= lines.size() || lines[at].startsWith(QLatin1String("##")); };
    const auto cut = [&](int held) {
        XyReadResult short_;
        short_.jcamp = true;
        short_.status = XyReadStatus::JcampCut;
        short_.jcampCountLine = lines[11];
        short_.jcampDeclared = count;
        short_.jcampHeld = held;
        return short_;
    };
    const qsizetype n = count > static_cast<float>(capacity) ? lines.size() * 2 : static_cast<qsizetype>(count);
    qsizetype at = kHeaderLines;
    for (qsizetype k = 0; k < n / 2; ++k, ++at) {
        if (ended(at)) return cut(static_cast<int>(result.x.size()));
        float v[4] = {0, 0, 0, 0};
        if (!ParsePairLine(lines[at], reader, v)) return result;
        result.x.insert(result.x.end(), {v[0], v[2]});
        result.y.insert(result.y.end(), {v[1], v[3]});
    }
    if (n % 2 == 1) {
        if (ended(at)) return cut(static_cast<int>(result.x.size()));
        const QString& line = lines[at];
        if (line.contains(u';')) return result;  // a pair line: the count is wrong
        qsizetype j = line.indexOf(kTab);
        const qsizetype comma = line.indexOf(u',');
        if (j < 0 || (comma >= 0 && comma < j)) j = comma;
        if (j < 0) return result;
        result.x.push_back(reader.Single(QStringView(line).left(j)));
        result.y.push_back(reader.Single(QStringView(line).mid(j + 1)));
        ++at;
    }
    // More pair lines than the count: the count is wrong.
    if (!ended(at)) {
        XyReadResult wrong;
        wrong.jcamp = true;
        return wrong;
    }
    result.status = XyReadStatus::Read;
    return result;
}

}  // namespace

bool IsImageFileName(const QString& name) {
    const QString upper = name.toUpper();
    static const char* const kEndings[] = {".PCX", ".TIF", ".BMP", ".IMG", ".JPG", ".TGA", ".GIF", ".PDF", ".PICT"};
    for (const char* ending : kEndings)
        if (upper.endsWith(QLatin1String(ending))) return true;
    return false;
}

XyReadResult ParseXyLines(const NumberedLines& text, int32_t numfor, int32_t capacity) {
    // The locale's number characters, once for the whole file.
    const NumberReader reader;
    if (!text.lines.isEmpty() && text.numbers.front() == 1 && text.lines.first().startsWith(u'#')) {
        if (numfor == 1) {
            XyReadResult refused;
            refused.status = XyReadStatus::JcampInInternationalFormat;
            refused.jcamp = true;
            return refused;
        }
        XyReadResult read = ParseJcamp(text.All(), capacity, reader);
        if (read.status == XyReadStatus::Unreadable && !text.lines.first().startsWith(QLatin1String("##"))) {
            // A JCAMP-DX file begins with a "##" record: a heading such as
            // "# x y" above columns of numbers is refused naming that line.
            read.status = XyReadStatus::NotJcamp;
            read.badLine = 1;
            read.badField = text.lines.first();
        }
        return read;
    }
    return ParsePlainText(text, numfor, capacity, reader);
}

XyReadResult ParseXyLines(const QStringList& lines, int32_t numfor, int32_t capacity) {
    return ParseXyLines(NumberedLines::Of(lines), numfor, capacity);
}

}  // namespace pq
