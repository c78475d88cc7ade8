/*
 * Turns the gel band results into delimited text lines, with optional sequence and heading lines
 * first. The same choice flags pick the heading titles and the cells of each row, which keeps the
 * two aligned. Labels are cleaned before they join a row, because a stray separator would shift
 * the cells behind them.
 */
#include "dataset/gel_table_file.h"

#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/number_text.h"

#include <array>

namespace pq {

namespace {

struct GelColumn {
    const int32_t* chosen;
    const char* title;
    const Array<float>* values;
    const Array<int32_t>* entered;  // nullptr: never marked
};

// The value columns in their fixed order.
std::array<GelColumn, 10> GelColumns() {
    // Each entry points at the live flag and result arrays, so values are read only when a line is
    // put together.
    return {{{&SPV1, "Pixel Total", &SEGTOTA, nullptr},
             {&SPV2, "Concentration", &SEGCONC, &SEGCONCI},
             {&SPV3, "Y Position", &SEGCENT, nullptr},
             {&SPV4, "Rel Mobility", &SEGRM, nullptr},
             {&SPV5, "Mol Weight", &SEGMW, &SEGMWI},
             {&SPV6, "Pixel Total %", &SEGTOTP, nullptr},
             {&SPV7, "Segment Size", &SEGAREA, nullptr},
             {&SPV8, "Sement Size %", &SEGAREAP, nullptr},
             {&SPV9, "Maximum Pixel", &SEGMAX, nullptr},
             {&SPV10, "Average Pixel", &SEGAVG, nullptr}}};
}

// A label as a table cell: tabs and line ends would split the row, so they
// become blanks; in comma text a label holding a comma or a quote is quoted.
QString LabelCell(const QString& label, QChar delimiter) {
    QString cell = label;
    for (QChar& c : cell)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    // Inner quotes are doubled before the outer pair is added: a"b becomes "a""b". With a TAB as
    // delimiter, commas and quotes stay as they are.
    if (delimiter == QLatin1Char(',') && (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"'))))
        cell = QLatin1Char('"') + cell.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    return cell;
}

}  // namespace

QStringList GelTableLines(QChar delimiter) {
    const std::array<GelColumn, 10> columns = GelColumns();
    QStringList lines;
    if (SPV11 == 1) {
        QString heading = QStringLiteral("Segment");
        for (const GelColumn& c : columns)
            if (*c.chosen == 1) heading += delimiter + QLatin1String(c.title);
        if (!SEQLAB(10).isEmpty()) lines.append(QStringLiteral("Sequence: ") + SEQLAB(10));
        lines.append(heading);
    }
    // DINDEX is one past the last band, so a DINDEX of 1 gives no rows.
    for (int32_t i = 1; i <= DINDEX - 1; ++i) {
        QString cells;
        for (const GelColumn& c : columns) {
            if (*c.chosen != 1) continue;
            cells += myCStr((*c.values)(i));
            if (c.entered != nullptr && (*c.entered)(i) == 1) cells += QLatin1Char('*');
            cells += delimiter;
        }
        // With no column chosen the cells stay empty and the row is left out. Label A with cells 5
        // and an entered 7 gives "A,5,7*,".
        if (!cells.isEmpty()) lines.append(LabelCell(SEGNAME(i), delimiter) + delimiter + cells);
    }
    return lines;
}

}  // namespace pq
