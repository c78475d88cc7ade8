/*
 * Loads and saves the graph's points through ZAVFILE and keeps a separate temporary list that is
 * written out as text. FT tells ZAVFILE the direction, "L" or "S", and is cleared once it returns.
 * The temporary list lives in TGX and TGY, filled from index 1 to TNUM; the same list also
 * receives the area markers of GraphView, so its x values are not all coordinates.
 */
#include "graph/graph_data_files.h"
#include "common/text_signs.h"

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "dataset/data_file_commands.h"
#include "graph/formgraph.h"
#include "graph/formgraph_menu.h"
#include "graph/graph_point_edit.h"
#include "graph/graph_view.h"
#include "platform/canvas.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace pq {

namespace {

MainWindowLink GraphLink(FORMGRAPH& w) {
    MainWindowLink link(w.helpers(), w, &FORMGRAPH_menu());
    link.windowName = QStringLiteral("FORMGRAPH");
    return link;
}

QString NumberText(float value) { return myCStr(value); }

// The data set as it stands, bit for bit: a load that was cancelled or
// refused leaves it so.
QByteArray DataSetBits() {
    QByteArray bits(reinterpret_cast<const char*>(&NUM), sizeof NUM);
    // The raw copy below bypasses the arrays' indexing, so NUM must fit both of them first.
    // Copying starts at element 1 because points count from 1: NUM = 3 takes elements 1 to 3, 12
    // bytes from each array.
    if (NUM > 0 && NUM <= XTT.Ubound() && NUM <= YTT.Ubound()) {
        const auto size = static_cast<qsizetype>(NUM) * static_cast<qsizetype>(sizeof(float));
        bits.append(reinterpret_cast<const char*>(XTT.data() + 1), size);
        bits.append(reinterpret_cast<const char*>(YTT.data() + 1), size);
    }
    return bits;
}

}  // namespace

void MNUGLOA_Action(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        FT = QStringLiteral("L");
        const QByteArray before = DataSetBits();
        ZAVFILE(GraphLink(w));
        // The undo point belongs to the old data, so it goes only if the data changed. Loading
        // identical values keeps it.
        if (DataSetBits() != before) ForgetDeletedPoint(w);
        w.Picture1()->update();
        FT.clear();
        w.view().GVIEW();
    });
}

void MNUGSAV_Action(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        DTYPE = QStringLiteral("XY");
        FT = QStringLiteral("S");
        ZAVFILE(GraphLink(w));
        FT.clear();
    });
}

void MNUTEMPA_Action(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        if (TNUM >= TGX.Ubound()) {
            MBDUM = MsgBox(QStringLiteral("The temporary list is full (%1 entries).").arg(TGX.Ubound()) + kCr2 +
                               QStringLiteral("Save the Temporary File, then Clear it to add more points..."),
                           48, QStringLiteral("Temporary File"));
            return;
        }
        const auto at = static_cast<int32_t>(CURS == 2 ? RCP : LCP);
        if (CURS != 1 && CURS != 2) return;
        // Both values are read before TNUM goes up, so a read that throws leaves the list as it
        // was.
        const float x = XTT(at);
        const float y = YTT(at);
        TNUM = TNUM + 1;
        TGX(TNUM) = x;
        TGY(TNUM) = y;
    });
}

void MNUTEMPC_Action(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        // Clears up to the array's bound, not just to TNUM, so no old values remain beyond the
        // count.
        for (int32_t i = 1; i <= TGX.Ubound(); ++i) {
            TGX(i) = 0.0f;
            TGY(i) = 0.0f;
        }
        TNUM = 0;
    });
}

QString TemporaryFilePath() { return fileroot + QStringLiteral("Zavtemp.dat"); }

// One line per entry, split by a comma when FTF is 2 and by a tab otherwise. An area marker with
// FTF = 2 gives "Area," and then its y value. The equality test is exact because a float holds
// -99999 without rounding.
QStringList TemporaryFileLines() {
    const QString delimiter = FTF == 2 ? QStringLiteral(",") : QString(QChar(9));
    QStringList lines;
    lines.reserve(TNUM);
    for (int32_t i = 1; i <= TNUM; ++i) {
        const QString first =
            static_cast<double>(TGX(i)) == -99999.0 ? QStringLiteral("Area") : NumberText(TGX(i));
        lines.append(first + delimiter + NumberText(TGY(i)));
    }
    return lines;
}

void MNUTEMPS_Action(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        // An empty list is turned away before the write, so a file saved earlier is not replaced
        // by an empty one.
        if (TNUM == 0) {
            MBDUM = MsgBox(QStringLiteral("There is no data in temporary memory..."), 48,
                           QStringLiteral("Save Temporary Data"));
            return;
        }
        ffile = TemporaryFilePath();
        QString error;
        // The list is kept whether or not the write succeeds; only MNUTEMPC_Action empties it.
        // Success gives no message.
        if (!WriteTextLines(ffile, TemporaryFileLines(), LineEnd::LF, &error)) {
            w.MousePointer(0);
            MBDUM = MsgBox(QStringLiteral("PLOTQUARRY Save Error!") + kCr2 +
                               QStringLiteral("The temporary file could not be written: ") + ffile +
                               (error.isEmpty() ? QString() : kCr2 + error),
                           16, QStringLiteral("Save Temporary Data"));
        }
    });
}

}  // namespace pq
