// Answers the sample image chooser that a new digitizer image opens with:
// the user's own image (tile 6 and OK), or Cancel (Escape).
#pragma once

#include "support/scripted_services.h"
#include "tutorial/formdem1.h"
#include "tutorial/formdem2.h"

#include <QCoreApplication>
#include <QTest>

namespace pq::test {

// The folder the program and its sample images are laid in.
inline QString ProgramFolder() { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

inline bool SampleChooserShowing() { return FORMDEM1::exists() && FORMDEM1::instance().isVisible(); }

inline void AnswerSampleChooser(int tile, int timeoutMs = 20000) {
    ActWhen(SampleChooserShowing,
            [tile] {
                FORMDEM1& chooser = FORMDEM1::instance();
                if (tile > 0) QTest::mouseClick(chooser.tileButton(tile), Qt::LeftButton);
                QTest::keyClick(&chooser, Qt::Key_Return);
            },
            timeoutMs);
}
inline void ChooseOwnImage() { AnswerSampleChooser(6); }
inline void CancelSampleChooser(int timeoutMs = 20000) {
    ActWhen(SampleChooserShowing, [] { QTest::keyClick(&FORMDEM1::instance(), Qt::Key_Escape); }, timeoutMs);
}

// The gel sample chooser a new gel image opens with: the user's own image
// (tile 4 and OK).
inline bool GelSampleChooserShowing() { return FORMDEM2::exists() && FORMDEM2::instance().isVisible(); }
inline void ChooseOwnGelImage(int timeoutMs = 20000) {
    ActWhen(GelSampleChooserShowing,
            [] {
                FORMDEM2& chooser = FORMDEM2::instance();
                QTest::mouseClick(chooser.tileButton(4), Qt::LeftButton);
                QTest::keyClick(&chooser, Qt::Key_Return);
            },
            timeoutMs);
}

}  // namespace pq::test
