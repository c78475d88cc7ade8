// A stand-in main window for the data set commands: the helper set of the
// main window, a count of its menu refreshes, files in a temporary folder,
// and the number format forced for a test.
#pragma once

#include "common/globals.h"
#include "common/globals_dataset.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "common/window_helpers.h"
#include "dataset/data_file_commands.h"
#include "platform/form.h"
#include "support/scripted_services.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

namespace pq::test {

class MainWindowDouble : public Form {
public:
    MainWindowDouble() : Form(QStringLiteral("FORMMAIN")), helpers(*this, Traits()) { SetBounds(72, 65, 593, 433); }

    WindowHelpers helpers;
    int menuChecks = 0;  // menu refreshes with code 3
    MainWindowLink link{helpers, *this};

protected:
    void EventEnableMenuItems() override {
        if (MENUVAR == 3) ++menuChecks;
    }

private:
    static WindowTraits Traits() {
        WindowTraits t;
        t.className = QStringLiteral("FORMMAIN");
        t.errorTitle = QStringLiteral("PLOTQUARRY Main Error...");
        t.beepOnBadCharacter = false;
        return t;
    }
};

// NUMFOR 1 reads and writes like a German system; NUMFOR 0 like the C locale.
class NumberFormat {
public:
    explicit NumberFormat(int numfor) {
        QLocale::setDefault(numfor == 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        NUMFOR = DetectNumberFormat();
    }
    ~NumberFormat() {
        QLocale::setDefault(QLocale::c());
        NUMFOR = 0;
    }
    NumberFormat(const NumberFormat&) = delete;
    NumberFormat& operator=(const NumberFormat&) = delete;
};

// The data set as the program starts: no points and every slot 0, Cartesian
// and saved; no gel results and no gel columns chosen; no file chosen and the
// default save format; no key code pending. Tests start here, so they do
// not read what an earlier test in the same process left behind.
inline void StartWithNoData() {
    XTT.Fill(0);
    YTT.Fill(0);
    THETAT.Fill(0);
    NUM = 0;
    NUMOLD = 0;
    NUMOLD2 = 0;
    PEXIT = QStringLiteral("N");
    DTYPE.clear();
    DINDEX = 0;
    BINDEX = 0;
    for (Array<float>* a : {&SEGTOT, &SEGTOTA, &SEGBACK, &SEGCONC, &SEGCENT, &SEGRM, &SEGMW, &SEGTOTP, &SEGAREA,
                            &SEGAREAP, &SEGMAX, &SEGAVG})
        a->Fill(0);
    SEGCONCI.Fill(0);
    SEGMWI.Fill(0);
    SEGNAME.Fill(QString());
    SEQLAB.Fill(QString());
    for (int32_t* spv : {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6, &SPV7, &SPV8, &SPV9, &SPV10, &SPV11}) *spv = 0;
    LSQA = LSQB = LSQC = 0;
    PR = 0;
    FT.clear();
    FTF = 0;
    ffile.clear();
    LNAME.clear();
    SNAME.clear();
    DUMLOAD2.clear();
    DUMSAVE2.clear();
    KK = 0;
    DHV2 = 0;
}

// The xy data set of these points, Cartesian.
inline void SetPoints(std::initializer_list<std::pair<float, float>> points) {
    NUM = 0;
    for (const auto& [x, y] : points) {
        ++NUM;
        XTT(NUM) = x;
        YTT(NUM) = y;
    }
    THETAT(7) = 0.0f;
}

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

}  // namespace pq::test
