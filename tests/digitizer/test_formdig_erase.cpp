// Erase mode and the region erase, Backup One Step and Clear.
#include "common/text_signs.h"
#include "digitizer/formdig_menu.h"
#include "formdig_session_fixture.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/shapes.h"

#include <QTest>

namespace pq {
namespace {

using test::FormDigSession;

// The fixture works in two coordinate systems. Points are stored in image pixels, while the erase
// box Shape4 and the mouse clicks are in window pixels, so addWindowPoint converts before it
// stores. The tests call the window's handlers directly or click its client area, then read the
// result from the global point arrays and from the scripted message list.
class EraseMode : public FormDigSession {
protected:
    // Erase mode is recognised by the picture on the button: it must be the one held by
    // Imagerase2, which the region test also sets by hand.
    bool eraseIcon() { return w.Command3()->Icon() == w.canvas("Imagerase2")->Backdrop(); }
    // Stores the point shown at window pixel (x, y).
    void addWindowPoint(int x, int y) { addPixelPoint(WindowToImageX(x), WindowToImageY(y)); }
    // The box reaches from left to left + side with both ends counted: at left 100 and side 10, a
    // point at 110 is inside and one at 111 is outside.
    void boxAt(int left, int top, int side) {
        ShapeControl* box = w.shape("Shape4");
        box->resize(side, side);
        MoveControl(box, left, top);
    }
};

TEST_F(EraseMode, ButtonSwitchesTheModeAndRestoresWhatItChanged) {
    // With no points stored the button must only report and leave the mode off, which the
    // unchanged icon shows.
    w.Command3_Action();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "No Digitized Data Points in Memory...");
    EXPECT_EQ(services.messages[0].title, "No Data");
    EXPECT_FALSE(eraseIcon());
    addPixelPoint(100, 100);
    // Caption, visibility and the enabled state get known values before the mode starts, because
    // the end of the test checks that exactly these come back.
    w.Panel3D6()->SetCaption(QStringLiteral("status"));
    w.Panel3D6()->setVisible(false);
    w.Command1()->setEnabled(true);
    w.Command1()->setText(QStringLiteral("Pause"));
    w.MENUON();
    w.Command3_Action();
    EXPECT_TRUE(eraseIcon());
    EXPECT_TRUE(w.EraseModeOn());
    EXPECT_FALSE(w.Command1()->isEnabled());
    EXPECT_EQ(ControlLeft(w.shape("Shape4")), -100);
    EXPECT_TRUE(ControlVisible(w.Panel3D6()));
    EXPECT_EQ(w.Panel3D6()->Caption(), QStringLiteral("Move the Erase Box Over the Points to Erase") + kCr +
                                           "and Click the Primary Mouse Button..." + kCr +
                                           "(Click 'Stop Erase' Button to Exit Erase Mode)");
    MenuModel& menus = FORMDIG_menu();
    // Two entries stay usable during the mode while two others are blocked; MNUEXIT is checked
    // again after the mode ends to see that the block is lifted.
    EXPECT_TRUE(menus.item("MNUOPT").Enabled());
    EXPECT_TRUE(menus.item("MNUHELP").Enabled());
    EXPECT_FALSE(menus.item("MNUEXIT").Enabled());
    EXPECT_FALSE(menus.item("MNUBACKUP").Enabled());
    // A press right after the start, box still parked: nothing happens.
    QTest::mouseClick(w.client(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(NUM, 1);
    // The one message is still the "No Data" notice from the start, so the click on the parked box
    // did not even run a search that reports an empty region.
    EXPECT_EQ(services.messages.size(), 1);
    w.Command3_Action();
    EXPECT_FALSE(eraseIcon());
    EXPECT_TRUE(w.Command1()->isEnabled());
    EXPECT_EQ(w.Panel3D6()->Caption(), "status");
    EXPECT_FALSE(ControlVisible(w.Panel3D6()));
    EXPECT_TRUE(menus.item("MNUEXIT").Enabled());
}

TEST_F(EraseMode, RegionEraseTakesEdgesAndCoincidentPointsAndKeepsTheOrder) {
    // Points 1-2 of an earlier pass, 3-6 of this one.
    addWindowPoint(100, 100);  // inside, earlier pass
    addWindowPoint(300, 100);  // outside
    addWindowPoint(110, 110);  // on the right-bottom edge
    addWindowPoint(110, 110);  // the same pixel
    addWindowPoint(200, 200);  // outside
    addWindowPoint(111, 100);  // just beyond the right edge
    NUMOLD = 2;
    // Copied before the erase, since the survivors move down: points 1, 3 and 4 go, so old 2, 5
    // and 6 become 1, 2 and 3.
    const float keptX[] = {XTT(2), XTT(5), XTT(6)};
    w.Panel3D3()->setVisible(true);
    w.Panel3D6()->SetCaption(QStringLiteral("status"));
    // Starts at the value a successful save leaves, so the "Y" checked below must come from the
    // erase.
    PEXIT = QStringLiteral("N");
    boxAt(100, 100, 10);
    // Setting the icon directly enters the mode without Command3_Action, which would park the box
    // and lose the place just given to it.
    w.Command3()->SetIcon(w.canvas("Imagerase2")->Backdrop());
    // The click falls outside the box: the region erased is where the box stands, not where the
    // button is pressed.
    QTest::mouseClick(w.client(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(NUM, 3);
    // One of the two earlier points was erased, so the count of earlier points drops with it. The
    // captions below count this pass alone: 3 - 1 = 2.
    EXPECT_EQ(NUMOLD, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(XTT(i + 1), keptX[i]) << i;
    EXPECT_EQ(PEXIT, "Y");
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(w.Panel3D6()->Caption(), "status");
    EXPECT_EQ(w.radio("Option3D1")->text(), "Accept These 2 Data Points and Return to Main Menu...");
    EXPECT_EQ(w.radio("Option3D2")->text(), "Accept These 2 Data Points and Continue Digitizing...");
    EXPECT_EQ(w.radio("Option3D3")->text(), "Do Not Accept These 2 Data Points and Cont' Digitizing...");
    EXPECT_EQ(shown(100, 100), 0xFFFFFFu);
    EXPECT_EQ(shown(300, 100), 0xFF0000u);
    // An empty region: the message, nothing changed.
    boxAt(20, 20, 5);
    w.DERASE();
    EXPECT_EQ(NUM, 3);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "No Digitized Data Found in Search Region...");
    EXPECT_EQ(services.messages[0].code, 0);
    EXPECT_EQ(services.messages[0].title, "Erase Data");
    // Everything: the captions say 0.
    boxAt(0, 0, 400);
    w.DERASE();
    EXPECT_EQ(NUM, 0);
    EXPECT_EQ(NUMOLD, 0);
    EXPECT_EQ(w.radio("Option3D1")->text(), "Accept These 0 Data Points and Return to Main Menu...");
}

TEST_F(EraseMode, BackupWithdrawsOnlyPointsOfThisPass) {
    SM = 1;
    addPixelPoint(100, 100);
    addPixelPoint(150, 120);
    // Point 1 now belongs to an earlier pass and point 2 to this one, so the first backup may take
    // point 2 and the second must stop at NUM equal to NUMOLD.
    NUMOLD = 1, DUMCT9 = 1;
    w.MNUBAC_Action();
    EXPECT_EQ(NUM, 1);
    // The withdrawn point's place is left behind both in image pixels and converted to window
    // pixels.
    EXPECT_EQ(QPoint(VX, VY), QPoint(150, 120));
    EXPECT_EQ(QPoint(CX, CY), QPoint(ImageToWindowX(150), ImageToWindowY(120)));
    EXPECT_EQ(shown(CX, CY), 0x0000FFu);
    EXPECT_EQ(w.field("Label2")->text(), "1");
    EXPECT_EQ(KK, 27.0f);
    w.MNUBAC_Action();
    EXPECT_EQ(NUM, 1);
    // Not paused: only after a manual capture point.
    NUMOLD = 0, DUMCT9 = 0, CPDEL = 0;
    w.MNUBAC_Action();
    EXPECT_EQ(NUM, 1);
    CPDEL = 1, DUM6 = 1;
    w.MNUBAC_Action();
    EXPECT_EQ(NUM, 0);
    EXPECT_EQ(KK, 0.0f);
}

TEST_F(EraseMode, ClearAsksThenEmptiesAndEndsEraseModeFirst) {
    addPixelPoint(100, 100);
    addPixelPoint(150, 120);
    NUMOLD = 1;
    // The first Clear receives this answer and must leave both points alone.
    services.messageAnswers.enqueue(2);
    w.MNUCL_Action();
    EXPECT_EQ(NUM, 2);
    EXPECT_EQ(services.messages[0].code, 33);
    EXPECT_EQ(services.messages[0].title, "Clear");
    EXPECT_EQ(services.messages[0].text, "Clear (x,y) Data...");
    // Shown beforehand so that the later check can see Clear hide it again.
    w.Command3()->setVisible(true);
    w.Command1()->setText(QStringLiteral("OK"));
    w.Command3_Action();
    ASSERT_TRUE(w.EraseModeOn());
    // No answer is queued this time and the clearing goes ahead. Points of earlier passes go too,
    // although NUMOLD was 1, and the stored coordinates are zeroed along with the count.
    w.MNUCL_Action();
    EXPECT_EQ(NUM, 0);
    EXPECT_EQ(NUMOLD, 0);
    EXPECT_EQ(XTT(1), 0.0f);
    EXPECT_FALSE(w.EraseModeOn());
    EXPECT_TRUE(w.Command1()->isEnabled());
    EXPECT_FALSE(ControlVisible(w.Command3()));
    EXPECT_FALSE(FORMDIG_menu().item("MNUCL").Enabled());
    EXPECT_FALSE(FORMDIG_menu().item("MNUSAVEP").Enabled());
}

TEST_F(EraseMode, EraserSizesFromTheMenu) {
    // Choosing a size changes DES and the box together, and the entries exclude each other: MNUE1
    // takes the check mark from MNUE5.
    w.MNUE5_Action();
    EXPECT_EQ(DES, 100);
    EXPECT_EQ(w.shape("Shape4")->width(), 100);
    EXPECT_TRUE(FORMDIG_menu().item("MNUE5").Checked());
    w.MNUE1_Action();
    EXPECT_EQ(DES, 5);
    EXPECT_FALSE(FORMDIG_menu().item("MNUE5").Checked());
}

}  // namespace
}  // namespace pq
