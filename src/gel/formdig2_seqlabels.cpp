// The sequence view of the A/C/G/T lanes: the ladder of band marks in four
// lane columns with each band's letter beside them, and the band labels of
// bands that share a position written in lower case.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/listbox.h"

#include <QHash>

namespace pq {

namespace {

// Lane columns 1..4: colour code, and the letter's offset in the letter column.
struct SeqLabelsColumn {
    int colour;
    int offset;
};
constexpr SeqLabelsColumn kSeqLabelsColumns[4] = {{9, -12}, {12, -4}, {10, 4}, {11, 12}};

}  // namespace

void FORMDIG2::DrawSequenceLadder() {
    Canvas* ladder = canvas(QStringLiteral("Picture4"));
    ladder->Refresh(true);
    if (iDepth <= 0) return;
    Graphics& g = ladder->graphics();
    const int W = ladder->width();
    const double scale = static_cast<double>(ladder->height()) / iDepth;
    int markX[4];
    for (int p = 1; p <= 4; ++p) markX[p - 1] = WholePixels((p * W) / 6.0) - 10;
    const int letterX = WholePixels((5 * W) / 6.0);
    g.TextFont = SFONT;
    g.TextSize = 10;
    for (int32_t i = 1; i <= DINDEX - 1; ++i) {
        const QString c = Grid2()->Cell(i - 1, 0).left(1);
        // The last matching lane decides; a band whose label names no lane
        // gets no mark, and its letter stands unshifted in black.
        int p = 0, d = 0;
        LCOL3 = 0;
        if (!c.isEmpty())
            for (int k = 0; k < 4; ++k)
                if (c == SEQLAB(5 + k)) {
                    p = k + 1;
                    LCOL3 = static_cast<uint32_t>(QBColor(kSeqLabelsColumns[k].colour));
                    d = kSeqLabelsColumns[k].offset;
                }
        const int y = WholePixels(scale * (SEGCENT(i) + 0.5) - 1);
        g.ForeColor = LCOL3;
        if (p > 0) g.DrawLine(markX[p - 1] - 7, y, markX[p - 1] + 7, y);
        g.DrawString(c, letterX + d, y + 2);
    }
}

void FORMDIG2::MarkSequenceLabels() {
    if (SequencePairs.empty()) return;
    // The shown labels by their caption, compared without regard to case.
    QHash<QString, QList<int>> shown;
    for (int j = 1; j <= LDV4; ++j)
        if (const Record* l = SLABEL2(j)) shown[l->Caption().toUpper()].append(j);
    auto lower = [&](const QString& name) {
        for (int j : shown.value(name.toUpper())) {
            Record* l = SLABEL2(j);
            l->SetCaption(l->Caption().toLower());
            if (Shape2(j) != nullptr) GDRAWLABEL1(j);
        }
    };
    for (const auto& [first, second] : SequencePairs) {
        lower(first);
        lower(second);
    }
}

}  // namespace pq
