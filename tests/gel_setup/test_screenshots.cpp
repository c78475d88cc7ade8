// Pictures of the gel set-up dialogs for a person to look at: runs only when
// PQ_SHOT_DIR names a folder to write them into.
#include "gel_setup_fixture.h"

#include <QDir>
#include <QPixmap>

namespace pq {
namespace {

using test::ActWhen;

// Grabs the top-level window that holds w, so a page passed in is pictured with the window around
// it, not by itself.
void Save(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("PQ_SHOT_DIR");
    w.window()->grab().save(QDir(dir).filePath(name));
}

using GelSetupPictures = test::GelFixture;

TEST_F(GelSetupPictures, Screenshots) {
    // An empty value counts as unset, and the skip comes before any dialog is opened.
    if (qEnvironmentVariableIsEmpty("PQ_SHOT_DIR")) GTEST_SKIP() << "PQ_SHOT_DIR not set";
    // Handed over before OpenGelModeDialog is called, since the steps act on the dialog while it
    // is up. exists() is tested first so that instance() is not asked for before there is one.
    ActWhen([] { return FORMSET2::exists() && FORMSET2::instance().isVisible(); },
            [this] {
                FORMSET2& d = FORMSET2::instance();
                // Lets pending events run before the grab, so that the picture shows the dialog
                // painted and settled.
                DoEvents(200);
                Save(d, QStringLiteral("formset2.png"));
                d.Command3_Action();
                d.HELPB_MouseMove(3);
                DoEvents(200);
                Save(d, QStringLiteral("formset2_help.png"));
                d.HELPB7_Action();
                d.Command2_Action();
            });
    OpenGelModeDialog(&work);
    // 5 x 4 gives 20 segments, far below the two hundred above which the segment page raises its
    // caution.
    GCDSN1 = 5;
    GCDSN2 = 4;
    RunPage<FORMSET2A>([](FORMSET2A& p) {
        DoEvents(200);
        Save(p, QStringLiteral("formset2a.png"));
        p.Command3_Action();
        p.HELPB_MouseMove(5);
        DoEvents(200);
        Save(p, QStringLiteral("formset2a_help.png"));
        p.HelpOk_Action();
        p.Command2_Action();
    });
    RunPage<FORMSET2B>([](FORMSET2B& p) {
        DoEvents(200);
        Save(p, QStringLiteral("formset2b.png"));
        p.Command3_Action();
        p.HELPB_MouseMove(2);
        DoEvents(200);
        Save(p, QStringLiteral("formset2b_help.png"));
        p.HelpOk_Action();
        p.Command2_Action();
    });
    RunPage<FORMSET2C>([](FORMSET2C& p) {
        DoEvents(200);
        Save(p, QStringLiteral("formset2c.png"));
        p.Command2_Action();
    });
}

}  // namespace
}  // namespace pq
