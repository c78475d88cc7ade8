// The gel box model: boxes placed from their edges with their markers,
// labels and table rows; copy, delete and the out-of-image check; the
// palette of the drawing stage; the positions table, alignment and the
// slide pad; the pages of the lane results; Show Me!.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "support/fixtures.h"
#include "support/input_box_script.h"
#include "support/scripted_services.h"
#include "gel_click.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

// Edges in the order left, right, top, bottom: {10, 50, 20, 280} is a box 40 wide and 260 high.
struct Edges {
    int l, r, t, b;
};

// A 400 x 300 gel in a 648 x 533 window: an image area of 500 x 423.
class BoxModel : public ::testing::Test {
protected:
    // Runs `body` with the gel window open on the picture. GSM is copied from `mode` right at the
    // start, so a test that needs another value sets `mode` before calling run(); changing it
    // inside the body has no effect on GSM.
    void run(const std::function<void()>& body) {
        GSM = mode, GSQ = 1, PGLP = 0, GLDM = 1, GLW = 1;
        FV9 = 30, FV10 = 40, FV11 = 648, FV12 = 533;
        w.OpenOnPicture(std::make_shared<const Picture>(fixture::DrawGelPicture({400, 300}, 4)),
                        QStringLiteral("gel.png"), [&] {
                            DROI = 1;
                            body();
                            // Reached even when an ASSERT in the body fails, since that returns
                            // from the body alone.
                            EFLAG = 1;
                        });
        DoEvents(0);
    }
    // Replaces whatever boxes exist with `boxes`, numbered from 1 in list order. The edges are
    // written first and DREDRAW then builds the shapes, labels and table rows from them, so places
    // or captions set later are not in that drawing.
    void make(const QList<Edges>& boxes) {
        // Runs while DINDEX still counts the old boxes; it is overwritten below.
        w.DIGDELALL();
        int i = 0;
        for (const Edges& e : boxes) {
            ++i;
            GBOXL(i) = e.l, GBOXR(i) = e.r, GBOXT(i) = e.t, GBOXB(i) = e.b;
        }
        // DINDEX is one past the last box: three boxes give 4, and an empty list gives 1.
        DINDEX = i + 1;
        w.DREDRAW();
    }
    // Reads the captions off the label records themselves rather than working them out again, so a
    // label left stale by a delete shows up.
    QStringList captions() const {
        QStringList out;
        for (int i = 1; i <= DINDEX - 1; ++i) out << w.SLABEL2(i)->Caption();
        return out;
    }
    QRect rect(const Record* r) const { return QRect(r->Left(), r->Top(), r->Width(), r->Height()); }
    // Read by run() for GSM; the tests for modes 2 and 3 set it first.
    int mode = 1;
    // One instance serves all the tests, so boxes and globals can outlive a test; run() and make()
    // set up the state that a body relies on.
    FORMDIG2& w = FORMDIG2::instance();
    test::ScriptedServices services;
};

// Checks the path from image edges to window pixels. Both the start and the extent take half an
// image pixel before scaling: at a scale of 1.25, a left edge of 10 gives 10.5 * 1.25 = 13.125, so
// the shape starts at pixel 13.
TEST_F(BoxModel, PlacementMarkersAndLabelsFollowTheEdges) {
    struct Case {
        QSize window;
        int border, pglp;
    };
    // Each case changes the window size, the marker thickness and the label position (PGLP)
    // together; the odd size 651 x 537 gives a scale that is not the first case's.
    const Case cases[] = {{{648, 533}, 1, 0}, {{651, 537}, 2, 1}, {{700, 560}, 1, 2}};
    run([&] {
        for (const Case& c : cases) {
            w.SetSize(c.window.width(), c.window.height());
            w.REDRAW();
            PGLP = c.pglp;
            make({{10, 50, 20, 280}});
            // Window pixels per image pixel, taken after REDRAW because SSX and SSY follow the
            // window's size.
            const double fx = static_cast<double>(SSX) / iWidth, fy = static_cast<double>(SSY) / iDepth;
            Record* box = w.Shape2(1);
            box->SetBorderWidth(c.border);
            // The border width was changed after make() placed the box, so the placement is run
            // again for the markers to take the new thickness.
            w.SHAPE2D(1);
            const QRect s(WholePixels(fx * 10.5), WholePixels(fy * 20.5), WholePixels(fx * 40.5),
                          WholePixels(fy * 260.5));
            EXPECT_EQ(rect(box), s);
            // The box's own shape stays hidden; the four ShapeL strips checked next lie along its
            // edges.
            EXPECT_FALSE(box->Visible());
            const int t = c.border;
            EXPECT_EQ(rect(w.element("ShapeL1", 1)), QRect(s.x(), s.y(), t, s.height()));
            // The right and bottom strips start on the shape's last pixel, so a thickness of 2
            // reaches one pixel past it: a shape at 13 with width 51 has its right strip on
            // columns 63 and 64.
            EXPECT_EQ(rect(w.element("ShapeL2", 1)), QRect(s.x() + s.width() - 1, s.y(), t, s.height()));
            EXPECT_EQ(rect(w.element("ShapeL3", 1)), QRect(s.x(), s.y(), s.width(), t));
            EXPECT_EQ(rect(w.element("ShapeL4", 1)), QRect(s.x(), s.y() + s.height() - 1, s.width(), t));
            const Record* label = w.SLABEL2(1);
            // One character at 0.65 * 9 = 5.85 pixels plus 5 of margin, 10.85 before it is made
            // whole.
            EXPECT_EQ(label->Width(), WholePixels(1 * 0.65 * 9 + 5));
            // Indexed by PGLP: 0 puts the label inside the top left corner, 1 to the left of the
            // box, 2 to its right.
            const QPoint at[] = {{s.x() + 1, s.y() + 1}, {s.x() - label->Width(), s.y()}, {s.x() + s.width(), s.y()}};
            EXPECT_EQ(QPoint(label->Left(), label->Top()), at[c.pglp]);
            // Columns 3 and 4 hold width and height, not the right and bottom edges: 50 - 10 and
            // 280 - 20.
            EXPECT_EQ(w.Grid1()->Cell(0, 3), "40");
            EXPECT_EQ(w.Grid1()->Cell(0, 4), "260");
        }
    });
}

// The shift is a twentieth of the image in each direction, 400 / 20 = 20 across and 300 / 20 = 15
// down, so 10, 50, 20, 60 becomes 30, 70, 35, 75.
TEST_F(BoxModel, CopyIsOffsetByATwentiethAndBecomesCurrent) {
    run([&] {
        make({{10, 50, 20, 60}});
        BINDEX = 1;
        w.ZMNUCOPY_Click();
        ASSERT_EQ(DINDEX, 3);
        EXPECT_EQ(BINDEX, 2);
        EXPECT_EQ((QList<int>{GBOXL(2), GBOXR(2), GBOXT(2), GBOXB(2)}), (QList<int>{30, 70, 35, 75}));
        EXPECT_EQ(w.SLABEL2(2)->Caption(), "2");
        // Table rows count from 0 while boxes count from 1, so box 2 is in row 1.
        EXPECT_EQ(w.Grid1()->ListCount(), 2);
        EXPECT_EQ(w.Grid1()->Cell(1, 1), "30");
        // Clone drawing asks first; No changes nothing.
        GLDM = 2;
        services.messageAnswers.enqueue(7);
        w.ZMNUCOPY_Click();
        EXPECT_EQ(DINDEX, 3);
        EXPECT_EQ(services.messages.last().title, "Drawing Method");
    });
}

TEST_F(BoxModel, DeleteMovesLaterBoxesDownAndRenumbers) {
    run([&] {
        make({{10, 40, 10, 200}, {60, 90, 10, 200}, {110, 140, 10, 200}, {160, 190, 10, 200}});
        BINDEX = 2;
        // No answer is queued, and the delete goes ahead: the scripted services' default reply
        // accepts. A test of a refusal has to queue its answer.
        w.ZMNUDELR_Click();
        EXPECT_EQ(services.messages.last().text, "Delete Lane 2...");
        EXPECT_EQ(captions(), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(GBOXL(2), 110);
        // The current box becomes the last one left, not the one that moved into number 2.
        EXPECT_EQ(BINDEX, 3);
        // The edges move down a place, and it is the record of the highest number that goes.
        EXPECT_EQ(w.Shape2(4), nullptr);
        EXPECT_EQ(w.Grid1()->ListCount(), 3);
        EXPECT_EQ(w.Grid1()->Cell(2, 1), "160");
        EXPECT_EQ(w.Timer2()->Period(), 500);
    });
}

// Captions that mean more than a number must travel with their box. Sequence lanes keep their
// letters, and a clone segment keeps its place, while a box without a place takes its new number.
TEST_F(BoxModel, DeletedSequenceLanesAndCloneSegmentsKeepTheirLabels) {
    run([&] {
        GSQ = 2;
        const char* letters[] = {"A", "C", "G", "T"};
        for (int i = 1; i <= 4; ++i) SEQLAB(i) = QString::fromLatin1(letters[i - 1]);
        make({{10, 40, 10, 200}, {60, 90, 10, 200}, {110, 140, 10, 200}, {160, 190, 10, 200}});
        BINDEX = 2;
        w.ZMNUDELR_Click();
        EXPECT_EQ(captions(), (QStringList{"A", "G", "T"}));
        EXPECT_EQ(services.messages.last().text, "Delete Sequence Lane C...");
        GSQ = 1;
        GSM = 2;
        make({{10, 40, 10, 100}, {60, 90, 10, 100}, {110, 140, 10, 100}});
        GBOXV1(2) = 2, GBOXV2(2) = 1;  // box 3 has no clone place
        // make() drew this label before the box had its place, so the caption is refreshed by
        // hand; otherwise the delete would start from a plain number.
        w.SLABEL2(2)->SetCaption(w.BoxCaption(2));
        BINDEX = 1;
        w.ZMNUDELR_Click();
        // Old box 2 is now box 1 and still reads 2·1, from GBOXV1 then GBOXV2; old box 3 is now
        // box 2 and shows that number.
        EXPECT_EQ(captions(), (QStringList{QStringLiteral("2\u00B71"), "2"}));
    });
}

TEST_F(BoxModel, WithoutACurrentBoxCopyDeleteAndSpacingBeep) {
    run([&] {
        make({{10, 40, 10, 200}, {60, 90, 10, 200}});
        // BINDEX 0 means that no box is current.
        BINDEX = 0;
        GLDM = 2;
        w.GDRAWTOOL();
        // Beeps from the setup must not count towards the three expected below.
        ResetBeepCount();
        // With GLDM at 2 a copy can bring up the Drawing Method question, and this test expects no
        // message.
        GLDM = 1;
        w.ZMNUCOPY_Click();
        w.ZMNUDELR_Click();
        GLDM = 2;
        w.GTool1V1_MouseDown(3, 2);
        EXPECT_EQ(BeepCount(), 3);
        EXPECT_EQ(DINDEX, 3);
        EXPECT_EQ((QList<int>{GBOXL(1), GBOXL(2)}), (QList<int>{10, 60}));
        EXPECT_TRUE(services.messages.isEmpty());
    });
}

TEST_F(BoxModel, OutOfImageBoxesAreListedAndDeletedFromTheHighest) {
    run([&] {
        // Box 2 passes the right side (401 > 400) and box 4 the top (-1). Box 5 runs from 200 to
        // 400 and from 0 to 300, exactly on the limits, and counts as inside.
        make({{10, 40, 10, 200}, {380, 401, 10, 200}, {110, 140, 10, 200}, {160, 190, -1, 200}, {200, 400, 0, 300}});
        services.messageAnswers.enqueue(6);
        KK = 1;
        w.SEGCHECK();
        ASSERT_EQ(services.messages.size(), 1);
        const QChar cr(13);
        EXPECT_EQ(services.messages[0].text, QStringLiteral("The Following Lane(s) Extend Beyond the Limits of the "
                                                            "Image...") +
                                                 cr + cr + "2 ,4 " + cr + cr +
                                                 "These Lane(s) Must be Moved or Deleted Before Digitizing can "
                                                 "Proceed.  Delete these Lane(s)...");
        EXPECT_EQ(services.messages[0].title, "Delete Lanes");
        // KK goes in as 1 and comes back 0 when boxes were outside, even though they have now been
        // deleted; the second call below leaves it at 1.
        EXPECT_EQ(KK, 0.0f);
        EXPECT_EQ(DINDEX, 4);
        // The order of deletion matters, as each delete moves later boxes down. With 2 removed
        // first, number 4 would name the old box 5, and the lefts would end as 10, 110, 160.
        EXPECT_EQ((QList<int>{GBOXL(1), GBOXL(2), GBOXL(3)}), (QList<int>{10, 110, 200}));
        EXPECT_EQ(captions(), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(BINDEX, 1);
        KK = 1;
        w.SEGCHECK();  // all inside now
        EXPECT_EQ(KK, 1.0f);
    });
}

TEST_F(BoxModel, ClonePaletteShowsCountsSpacingsAndReference) {
    run([&] {
        struct Case {
            int gsm, bindex;
            const char* caption;
            const char* reference;
            bool vertical;
        };
        const Case cases[] = {{1, 3, "Clone (L:12)", "3", false}, {2, 0, "Clone (C:5 R:3)", "", true}};
        // The counts and spacings all differ, so a field showing the wrong one fails.
        GCDLN = 12, GCDLH = 168, GCDSN1 = 5, GCDSN2 = 3, GCDSH = 106, GCDSV = 108;
        for (const Case& c : cases) {
            GSM = c.gsm;
            BINDEX = c.bindex;
            GLDM = 2;
            GCOUNT = 0;
            w.GDRAWTOOL();
            EXPECT_EQ(w.controlAs<RadioButton>("GTool1B2")->text(), c.caption);
            EXPECT_TRUE(w.controlAs<RadioButton>("GTool1B2")->Value());
            EXPECT_EQ(w.controlAs<TextField>("GTool1L2")->text(), c.reference);
            EXPECT_EQ(w.controlAs<TextField>("GTool1L3")->text(), c.gsm == 1 ? "168" : "106");
            EXPECT_EQ(ControlVisible(w.control("GTool1V2")), c.vertical);
        }
        // Choosing the first method takes the counts off the clone caption and hides the spacing
        // field, but leaves GTool1L2 shown.
        w.GTool1B_Action(1);
        EXPECT_EQ(w.controlAs<RadioButton>("GTool1B2")->text(), "Clone");
        EXPECT_FALSE(ControlVisible(w.control("GTool1L3")));
        EXPECT_TRUE(ControlVisible(w.control("GTool1L2")));
        EXPECT_FALSE(ControlVisible(w.control("Command10")));  // not a sample image
    });
}

// The reference box stays put and the others are placed by their distance in columns from it: with
// box 2 at 60 and a spacing of 51, box 1 goes to 60 - 51 = 9 and box 3 to 60 + 51 = 111.
TEST_F(BoxModel, SpacingArrowsRespaceFromTheReferenceAndStopAtTheImageSide) {
    run([&] {
        make({{10, 40, 10, 200}, {60, 90, 10, 200}, {110, 140, 10, 200}});
        for (int i = 1; i <= 3; ++i) GBOXV1(i) = i;
        GLDM = 2;
        GCDLH = 50;
        w.GDRAWTOOL();
        BINDEX = 2;
        w.GTool1V1_MouseDown(3, 2);  // upper half: 51
        EXPECT_EQ((QList<int>{GBOXL(1), GBOXL(2), GBOXL(3)}), (QList<int>{9, 60, 111}));
        EXPECT_EQ(GCDLH, 51);
        // A typed spacing takes another way in than the arrows; 100000 is cut to the image's
        // width, 400.
        test::InputBoxScript input;
        input.answers.enqueue(QStringLiteral("100000"));
        w._MNUCLONE_Spacing(1);
        EXPECT_EQ(GCDLH, 400);
    });
}

// Both spacing arrows stop at 1: a press on the lower half at 1 keeps "1"
// and the rows (columns) one pixel apart. Without boxes a press still steps
// the field and stores the spacing.
TEST_F(BoxModel, SpacingArrowsStopAtOneAndStepWithoutBoxes) {
    mode = 2;
    run([&] {
        struct Case {
            const char* arrow;
            bool vertical, boxes;
            int32_t start;
            int y;  // in the 7 x 15 arrow: 0..7 up, 8..14 down
            int32_t after;
        };
        const Case cases[] = {
            {"GTool1V2", true, true, 1, 12, 1}, {"GTool1V2", true, true, 2, 12, 1}, {"GTool1V1", false, true, 1, 12, 1},
            {"GTool1V2", true, false, 7, 2, 8}, {"GTool1V1", false, false, 1, 12, 1}, {"GTool1V1", false, false, 4, 2, 5},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.arrow << " from " << c.start << (c.boxes ? " with boxes" : ""));
            // A grid of 2 columns by 2 rows, box 1 the reference.
            if (c.boxes) {
                make({{10, 40, 10, 40}, {60, 90, 10, 40}, {10, 40, 60, 90}, {60, 90, 60, 90}});
                // Columns run fastest: box 2 gets column 2, row 1, and box 3 gets column 1, row 2.
                // That is why box 3 stands for the second row below and box 2 for the second
                // column.
                for (int i = 1; i <= 4; ++i) GBOXV1(i) = (i - 1) % 2 + 1, GBOXV2(i) = (i - 1) / 2 + 1;
                BINDEX = 1;
            } else {
                make({});
                BINDEX = 0;
            }
            GLDM = 2;
            GCDSH = GCDSV = 50;
            (c.vertical ? GCDSV : GCDSH) = c.start;
            w.GDRAWTOOL();
            ResetBeepCount();
            // A real click on the arrow, whose y picks the half: 2 steps up, 12 steps down.
            test::ClickOnControlAt(w, w.control(c.arrow), QPoint(3, c.y));
            auto* field = w.controlAs<TextField>(c.vertical ? "GTool1L4" : "GTool1L3");
            EXPECT_EQ(field->text(), QString::number(c.after));
            EXPECT_EQ(c.vertical ? GCDSV : GCDSH, c.after);
            EXPECT_EQ(BeepCount(), 0);
            if (!c.boxes) {
                EXPECT_EQ(DINDEX, 1);
                continue;
            }
            // The second row (column) lies one spacing from the first, with
            // the reference box's size.
            const int far = c.vertical ? 3 : 2;
            // Overlap is allowed: at spacing 1 box 3 starts at row 11, inside box 1, which covers
            // rows 10 to 40.
            if (c.vertical) {
                EXPECT_EQ(GBOXT(far), GBOXT(1) + c.after);
                EXPECT_EQ(GBOXB(far) - GBOXT(far), 30);
            } else {
                EXPECT_EQ(GBOXL(far), GBOXL(1) + c.after);
                EXPECT_EQ(GBOXR(far) - GBOXL(far), 30);
            }
        }
    });
}

TEST_F(BoxModel, PositionsTableEditsWithinTheImage) {
    struct Case {
        int column;
        const char* answer;
        const char* message;  // nullptr: accepted
        int left, right, top, bottom;
    };
    // Columns 1 to 4 are left, top, width and height. A new left or top moves the box with its
    // size kept: it is 40 wide, so 359 ends at 399 and is taken, while 360 would end at 400 and is
    // refused. A height of 2 passes and 1 does not.
    const Case cases[] = {
        {1, "359", nullptr, 359, 399, 10, 110},
        {1, "360", "Unacceptable Left Value...", 10, 50, 10, 110},
        {1, "-1", "Unacceptable Value...", 10, 50, 10, 110},
        {1, "0.0", "", 10, 50, 10, 110},
        {3, "0", "Unacceptable Width Value...", 10, 50, 10, 110},
        {4, "1", "Unacceptable Height Value...", 10, 50, 10, 110},
        {4, "2", nullptr, 10, 50, 10, 12},
        {2, "0", nullptr, 10, 50, 0, 100},
    };
    mode = 2;
    run([&] {
        for (const Case& c : cases) {
            make({{10, 50, 10, 110}});
            services.messages.clear();
            test::InputBoxScript input;
            input.answers.enqueue(QString::fromLatin1(c.answer));
            // The click selects the cell that the double click then edits; false means the row has
            // a box, and an empty row gives true.
            EXPECT_FALSE(w.Grid1_CellClick(0, c.column));
            w.Grid1_DoubleClick();
            // Both nullptr and an empty string expect silence. The edges below tell them apart: an
            // accepted value changes the box, while "0.0" is passed over and leaves it as it was.
            if (c.message == nullptr || *c.message == 0)
                EXPECT_TRUE(services.messages.isEmpty()) << c.answer;
            else
                EXPECT_EQ(services.messages.value(0).text, c.message) << c.answer;
            EXPECT_EQ((QList<int>{GBOXL(1), GBOXR(1), GBOXT(1), GBOXB(1)}),
                      (QList<int>{c.left, c.right, c.top, c.bottom}))
                << c.answer;
            EXPECT_EQ(TFLAG, 0);
        }
        make({{10, 50, 10, 110}});
        EXPECT_TRUE(w.Grid1_CellClick(3, 1));  // no box in that row
    });
}

// One value is applied to every box or to none. A left of 360 would fit box 1, 30 wide (390), but
// not box 2, 50 wide (410), so neither moves.
TEST_F(BoxModel, AlignmentRefusesAValueThatDoesNotFitEveryBox) {
    struct Case {
        int edge;
        const char* answer;
        const char* message;
        QList<int> lefts, bottoms;
    };
    // The edge numbers used here are 1 left, 2 right, 4 bottom and 6 height.
    const Case cases[] = {
        {2, "400", "Right Value Too Large...", {10, 100}, {110, 150}},
        {1, "360", "Left Value + Width Value Too Large...", {10, 100}, {110, 150}},
        {6, "1", "Height Value Too Small...", {10, 100}, {110, 150}},
        {1, "0", nullptr, {0, 0}, {110, 150}},
        {4, "200", nullptr, {10, 100}, {200, 200}},
    };
    mode = 2;
    run([&] {
        for (const Case& c : cases) {
            make({{10, 40, 10, 110}, {100, 150, 50, 150}});
            services.messages.clear();
            test::InputBoxScript input;
            input.answers.enqueue(QString::fromLatin1(c.answer));
            w._MNUAL_Action(c.edge);
            EXPECT_EQ(input.titles.value(0), "Align Segments");
            if (c.message != nullptr) {
                EXPECT_EQ(services.messages.value(0).text, c.message);
                EXPECT_EQ(services.messages.value(0).title, "Alignment Value");
            }
            EXPECT_EQ((QList<int>{GBOXL(1), GBOXL(2)}), c.lefts) << c.answer;
            EXPECT_EQ((QList<int>{GBOXB(1), GBOXB(2)}), c.bottoms) << c.answer;
        }
        // Bottom alignment keeps each height.
        EXPECT_EQ((QList<int>{GBOXT(1), GBOXT(2)}), (QList<int>{100, 100}));
    });
}

TEST_F(BoxModel, SlidePadRegionsMoveEveryBox) {
    struct Case {
        int x, y, dx, dy;
    };
    // Points on the pad and the move each gives: the outer areas step by 10 and the inner ones by
    // 1. (51, 7) lies one pixel beside the upward area at (52, 7), and (70, 72) falls between the
    // areas, so neither moves anything.
    const Case cases[] = {{52, 7, 0, -10}, {91, 37, 0, -10}, {51, 7, 0, 0},   {70, 72, 0, 0},
                          {107, 55, 10, 0}, {84, 63, 1, 0},  {40, 83, -1, 0}, {60, 104, 0, 1}};
    run([&] {
        for (const Case& c : cases) {
            make({{10, 40, 20, 200}, {60, 90, 20, 200}});
            w.Imagears_MouseDown(c.x, c.y);
            // Reads the left and top of the first box and the right and bottom of the second, so
            // both boxes must have moved.
            EXPECT_EQ((QList<int>{GBOXL(1), GBOXR(2), GBOXT(1), GBOXB(2)}),
                      (QList<int>{10 + c.dx, 90 + c.dx, 20 + c.dy, 200 + c.dy}))
                << c.x << "," << c.y;
            EXPECT_EQ(w.Grid1()->Cell(0, 1), QString::number(10 + c.dx));
        }
    });
}

// Bands lie in one run across the lanes, and NPEAK says how many belong to each. With counts 2, 0,
// 0, 1 the third band belongs to lane 4 and must be labelled 4·1, which needs the two empty lanes
// stepped over.
TEST_F(BoxModel, ResultPagesStepOverEveryLaneWithoutBands) {
    run([&] {
        w.DIGDELALL();
        const int bands[] = {2, 0, 0, 1};
        int j = 0;
        for (int lane = 1; lane <= 4; ++lane) {
            NPEAK(lane) = bands[lane - 1];
            for (int k = 1; k <= bands[lane - 1]; ++k) {
                ++j;
                GBOXL(j) = 20 * lane, GBOXR(j) = 20 * lane + 15, GBOXT(j) = 10 * j, GBOXB(j) = 10 * j + 5;
                SEGCENT(j) = 10.0f * j + 2;
            }
        }
        DINDEX = j + 1;
        w.LDV(1) = 4;
        w.LDV2 = 1, w.LDV3 = 1, w.LDV4 = 0, w.LDV5 = 0, w.LDV6 = 0;
        GCOUNT = 3;
        w.DREDRAW2();
        QStringList labels;
        // LDV4 went in as 0 and now holds the number of the last band shown.
        for (int i = 1; i <= w.LDV4; ++i) labels << w.SLABEL2(i)->Caption();
        EXPECT_EQ(labels, (QStringList{QStringLiteral("1\u00B71"), QStringLiteral("1\u00B72"),
                                       QStringLiteral("4\u00B71")}));
        const Record* line = w.Line1(3);
        ASSERT_NE(line, nullptr);
        // Band 3 has its centre at 10 * 3 + 2 = 32, drawn through the middle of that image row,
        // hence the added half.
        EXPECT_EQ(line->Y1(), WholePixels(static_cast<double>(SSY) / iDepth * (32 + 0.5)));
        w.DREDRAW2();  // a single group: the same page again
        EXPECT_EQ(w.SLABEL2(3)->Caption(), QStringLiteral("4\u00B71"));
        // GCOUNT is global and run() does not reset it, so the results stage is left here.
        GCOUNT = 0;
    });
}

TEST_F(BoxModel, ShowMePlacesTheDotBlotPresets) {
    mode = 3;
    run([&] {
        make({{10, 40, 10, 200}});
        DEMOVAR1 = 3;
        services.messageAnswers.enqueue(2);  // Cancel
        w.DSHOWME();
        EXPECT_EQ(DINDEX, 2);
        // With no answer queued the default reply accepts, and the presets take the place of the
        // box drawn by hand: 15 boxes, so DINDEX is 16.
        w.DSHOWME();
        EXPECT_EQ(services.messages.last().text,
                  "This Feature Will Automatically Place Segment Boxes on the Sample Image...");
        ASSERT_EQ(DINDEX, 16);
        EXPECT_EQ(w.SLABEL2(9)->Caption(), QStringLiteral("5\u00B72"));
        EXPECT_EQ((QList<int>{GBOXL(9), GBOXR(9), GBOXT(9), GBOXB(9)}), (QList<int>{434, 512, 123, 223}));
        EXPECT_EQ(w.Grid1()->Cell(8, 0), QStringLiteral("5\u00B72"));
        EXPECT_EQ(BINDEX, 0);
        // No current box after the presets: copy and delete refuse.
        ResetBeepCount();
        w.ZMNUCOPY_Click();
        w.ZMNUDELR_Click();
        EXPECT_EQ(BeepCount(), 2);
        EXPECT_EQ(DINDEX, 16);
        // 0 stands for an image without presets; the call then gives a message.
        DEMOVAR1 = 0;
        w.DSHOWME();
        EXPECT_EQ(services.messages.last().text, "This Image Does Not Contain Show Me! Values.");
    });
}

}  // namespace
}  // namespace pq
