/*
 * Ties each gel value column's choice flag to its titles and band results in one fixed list, so
 * that callers can test, head and format every column through the same kind of record. The records
 * hold addresses of shared globals, so a flag or result that changes later is seen at the next
 * read without rebuilding the list.
 */
#include "dataset/gel_columns.h"

#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/number_text.h"

namespace pq {

const std::array<GelValueColumn, 10>& GelValueColumns() {
    static const std::array<GelValueColumn, 10> columns = {{
        {&SPV1, "Pixel Total", "Pixel Total", &SEGTOTA, nullptr},
        {&SPV2, "Concentration", "Concent", &SEGCONC, &SEGCONCI},
        {&SPV3, "Y Position", "Y Position", &SEGCENT, nullptr},
        {&SPV4, "Rel Mobility", "Rel Mobility", &SEGRM, nullptr},
        {&SPV5, "Mol Weight", "Mol Weight", &SEGMW, &SEGMWI},
        {&SPV6, "Pixel Total %", "Pixel Total %", &SEGTOTP, nullptr},
        {&SPV7, "Segment Size", "Seg Size", &SEGAREA, nullptr},
        {&SPV8, "Segment Size %", "Seg Size %", &SEGAREAP, nullptr},
        {&SPV9, "Maximum Pixel", "Max Pixel", &SEGMAX, nullptr},
        {&SPV10, "Average Pixel", "Avg Pixel", &SEGAVG, nullptr},
    }};
    return columns;
}

QString GelValueText(const GelValueColumn& column, int band) {
    QString text = myCStr((*column.values)(band));
    if (column.entered != nullptr && (*column.entered)(band) == 1) text += QLatin1Char('*');
    return text;
}

int ChosenGelColumnCount() {
    int count = 0;
    // A flag counts only when it is exactly 1.
    for (const GelValueColumn& c : GelValueColumns()) count += *c.chosen == 1 ? 1 : 0;
    return count;
}

}  // namespace pq
