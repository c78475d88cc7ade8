// The Scale panel: typed limits with the order check, Full, Cancel, and the
// scale type buttons with their checks for logarithmic axes.
#include "graph_view_fixture.h"

#include "graph/scale_panel.h"
#include "platform/events.h"

namespace pq::test {
namespace {

// GSCALE does not return until the panel is closed, so a test queues its button presses with
// Script first and then calls GSCALE. Tests that never open the panel call its handlers or click
// its buttons directly.
class ScalePanelTest : public GraphViewFixture {
protected:
    ScalePanelTest() {
        QWidget* client = window.client();
        box = new QWidget(client);
        // The hidden box starts far from the centre, so a centred position later on can only come
        // from opening the panel.
        SetControlBounds(box, -5, 735, 364, 181);
        box->setVisible(false);
        ScalePanelControls c;
        c.PANSCALE = box;
        // The controls are created through pointers to the struct's members. Each gets box as its
        // Qt parent, which deletes it.
        TextField** fields[] = {&c.SCALET1, &c.SCALET2, &c.SCALET3, &c.SCALET4};
        for (int i = 0; i < 4; ++i) *fields[i] = new TextField(box);
        RadioButton** radios[] = {&c.SLOG1, &c.SLOG2, &c.SLOG3, &c.SLOG4};
        for (int i = 0; i < 4; ++i) *radios[i] = new RadioButton(box);
        PushButton** buttons[] = {&c.SCALEC1, &c.SCALEC2, &c.SCALEC3};
        for (int i = 0; i < 3; ++i) *buttons[i] = new PushButton(box);
        // This copy must follow the loops that fill in the pointers. It refers to the same widgets
        // as the panel's, so what a test types is what the panel reads.
        controls = c;
        panel = std::make_unique<ScalePanel>(*view, c);
        panel->Connect();

        // The tests count on the limits of these points, x 1 to 3 and y 2 to 8, and on both axes
        // running low to high.
        SetData({{1, 2}, {2, 4}, {3, 8}});
        GXD = 1, GYD = 1;
        view->GDETMAX();
        view->GDRAW();
        // Comes last so that a beep during set-up is not counted.
        ResetBeepCount();
    }
    // Fills in x min, x max, y min and y max without pressing OK, so nothing is checked yet.
    void Type(const char* x1, const char* x2, const char* y1, const char* y2) {
        controls.SCALET1->setText(QString::fromLatin1(x1));
        controls.SCALET2->setText(QString::fromLatin1(x2));
        controls.SCALET3->setText(QString::fromLatin1(y1));
        controls.SCALET4->setText(QString::fromLatin1(y2));
    }
    // Runs the steps one after another while the panel waits.
    void Script(std::vector<std::function<void()>> steps) {
        // The function sits behind a shared pointer so that it can queue itself again after Script
        // has returned. A step is queued once the one before it has finished, which lets the panel
        // react in between. The steps are copied, but what they capture by reference must live
        // until GSCALE returns.
        auto next = std::make_shared<std::function<void(size_t)>>();
        *next = [steps, next](size_t i) {
            if (i >= steps.size()) return;
            ActLater(15, [steps, next, i] {
                steps[i]();
                (*next)(i + 1);
            });
        };
        (*next)(0);
    }

    QWidget* box = nullptr;
    ScalePanelControls controls;
    std::unique_ptr<ScalePanel> panel;
};

TEST_F(ScalePanelTest, OkAppliesTypedLimitsAfterTheOrderCheck) {
    bool shownCentred = false;
    // The expected place is 103 + 60 / 2 = 133 across and 75 + 70 / 2 = 110 down, for a panel of
    // 364 by 181.
    Script({[&] {
                shownCentred = box->isVisible() && ControlLeft(box) == 103 + (424 - 364) / 2 &&
                               ControlTop(box) == int(75 + (251 - 181) / 2.0);
                EXPECT_EQ(controls.SCALET1->text(), QStringLiteral("1"));
                EXPECT_EQ(controls.SCALET4->text(), QStringLiteral("8"));
                EXPECT_TRUE(controls.SLOG1->isChecked());
                Type("5", "5", "9", "1");  // both axes wrong
                panel->SCALEC1_Action();
            },
            [&] {
                // An OK reports one axis at a time. X with 5 and 5 is refused first and put back,
                // while y keeps 9 and 1 until the second OK refuses it. Both axes wrong thus take
                // two presses and two beeps.
                EXPECT_EQ(BeepCount(), 1);
                EXPECT_EQ(controls.SCALET1->text(), QStringLiteral("1"));  // x fields reset first
                EXPECT_EQ(controls.SCALET3->text(), QStringLiteral("9"));  // y kept for now
                EXPECT_TRUE(box->isVisible());
                panel->SCALEC1_Action();
            },
            [&] {
                EXPECT_EQ(BeepCount(), 2);
                EXPECT_EQ(controls.SCALET3->text(), QStringLiteral("2"));
                Type("-2", "7", "0.5", "20");
                panel->SCALEC1_Action();
            }});
    // The queued steps run inside this call; the checks below see the state after the accepted OK.
    panel->GSCALE();
    EXPECT_TRUE(shownCentred);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(GS, 1);
    EXPECT_EQ(XMIN, -2);
    EXPECT_EQ(XMAX, 7);
    EXPECT_EQ(YMIN, 0.5f);
    EXPECT_EQ(YMAX, 20);
    EXPECT_EQ(view->controls().Label2->Caption(), QStringLiteral("7"));
}

TEST_F(ScalePanelTest, HighToLowAxisTakesTheLargerValueFirst) {
    GXD = 2;
    // On a reversed axis XMIN holds the larger value, so 1 to 3 is refused and 3 to 1 accepted.
    Script({[&] {
                Type("1", "3", "0", "9");
                panel->SCALEC1_Action();
            },
            [&] {
                EXPECT_EQ(BeepCount(), 1);
                Type("3", "1", "0", "9");
                panel->SCALEC1_Action();
            }});
    panel->GSCALE();
    EXPECT_EQ(XMIN, 3);
    EXPECT_EQ(XMAX, 1);
}

TEST_F(ScalePanelTest, LimitBeyondTheSinglesRangeIsRefused) {
    Script({[&] {
                // A float ends near 3.4e38. The refused field goes back to the limit in force, 3,
                // and Cancel then closes the panel.
                Type("1", "1E999", "0", "9");
                panel->SCALEC1_Action();
            },
            [&] {
                EXPECT_EQ(BeepCount(), 1);
                EXPECT_EQ(controls.SCALET2->text(), QStringLiteral("3"));
                panel->SCALEC3_Action();
            }});
    panel->GSCALE();
    EXPECT_EQ(XMAX, 3);
}

TEST_F(ScalePanelTest, FullFitsTheDataWhateverTheFieldsHold) {
    // A limit that does not fit the data shows that Full works the limits out anew and does not
    // merely keep them.
    XMIN = 100;
    Script({[&] {
        Type("junk", "", "", "");
        panel->SCALEC2_Action();
    }});
    panel->GSCALE();
    // GS tells how the panel was closed: 2 after Full, 1 after an accepted OK.
    EXPECT_EQ(GS, 2);
    EXPECT_EQ(XMIN, 1);
    EXPECT_EQ(XMAX, 3);
    EXPECT_EQ(BeepCount(), 0);
}

TEST_F(ScalePanelTest, CancelRestoresTheScaleTypeItOpenedWith) {
    const float xmin = XMIN, ymax = YMAX;
    Script({[&] {
        // The click changes SLOG at once, while the panel is still open, so Cancel has to put the
        // old type back.
        controls.SLOG4->click();  // data and fields all positive: Log-Log in force
        EXPECT_EQ(SLOG, 4);
        panel->SCALEC3_Action();
    }});
    panel->GSCALE();
    EXPECT_EQ(SLOG, 1);
    EXPECT_TRUE(controls.SLOG1->isChecked());
    EXPECT_EQ(XMIN, xmin);
    EXPECT_EQ(YMAX, ymax);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(ScalePanelTest, LogButtonsCheckDataThenFields) {
    const QString dataX = QStringLiteral("Error: Unable to Determine the Log of a Number Less Than or Equal to Zero...");
    const QString fieldY = QStringLiteral("Log Error: Y Axis Scale Must be Greater than Zero...");
    const QString both = QStringLiteral("Log Error: X Axis and Y Axis Scales Must be Greater than Zero...");
    Type("1", "4", "1", "9");

    XTT(2) = 0;  // a point with x 0: Log-Log refused, Linear in force
    // Starting from 2 makes the fallback visible: SLOG ends at 1 because the refusal sets it.
    SLOG = 2;
    controls.SLOG4->click();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, dataX);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Log Error"));
    EXPECT_EQ(services.messages[0].code, 48);
    EXPECT_EQ(SLOG, 1);
    EXPECT_TRUE(controls.SLOG1->isChecked());
    XTT(2) = 2;

    // The data now pass, so the check moves on to the fields, where an empty one counts as not
    // greater than zero. SLOG stays 1 although the clicked button remains checked.
    controls.SCALET4->clear();  // y all positive, Y max empty
    controls.SLOG2->click();
    EXPECT_EQ(services.messages.last().text, fieldY);
    EXPECT_EQ(SLOG, 1);
    EXPECT_TRUE(controls.SLOG2->isChecked());

    controls.SCALET4->setText(QStringLiteral("9"));
    controls.SLOG2->click();
    EXPECT_EQ(SLOG, 2);

    // OK with Y min 0 on a log y axis: refused, the panel keeps waiting.
    controls.SCALET3->setText(QStringLiteral("0"));
    // An accepted OK sets KK to 1. Clearing it first means that a 0 afterwards proves the refusal.
    KK = 0;
    panel->SCALEC1_Action();
    EXPECT_EQ(services.messages.last().text, both);
    EXPECT_EQ(KK, 0);
    controls.SCALET3->setText(QStringLiteral("1"));
    panel->SCALEC1_Action();
    EXPECT_EQ(KK, 1);
    EXPECT_EQ(GS, 1);

    NUM = 0;  // no points: only the fields are checked
    controls.SLOG4->click();
    EXPECT_EQ(SLOG, 4);
}

TEST_F(ScalePanelTest, DraggingMovesThePanelAndReleasingRepaints) {
    MoveControl(box, 50, 60);
    EXPECT_TRUE(panel->PANSCALE_MouseDown(10, 12));
    // The panel moves by the distance from the press: 30 - 10 = 20 across and 20 - 12 = 8 down, so
    // 50, 60 becomes 70, 68.
    panel->PANSCALE_MouseDrag(30, 20);
    EXPECT_EQ(ControlLeft(box), 70);
    EXPECT_EQ(ControlTop(box), 68);
    canvas->Refresh(true);
    panel->PANSCALE_MouseUp(30, 20);
    EXPECT_GT(DrawnCount(), 0);
}

}  // namespace
}  // namespace pq::test
