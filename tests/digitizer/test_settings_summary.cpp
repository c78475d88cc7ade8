// The settings and image summary: the exact text for the line and tablet
// families with colour, grey and line-art images, and the menu command.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/settings_summary.h"
#include "formdig_session_fixture.h"

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using SettingsSummary = test::ProgramStartTest;

TEST_F(SettingsSummary, StandardLineWithAColourImage) {
    SM2 = 1, SM = 1, SETM = 1, CT = 2, GSW = 40, PS = 1, PA = 2, LL = 2, GREM = 4, HSW = 3, LD = 1, LA = 1;
    XDELAY = 3, RS = 2, GIMAGE = 0, PCXNAME = "/img/graph.png", iWidth = 400, iDepth = 361;
    // The argument gives the bits per pixel, then the two dpi values: 24 bits make 2^24 = 16777216
    // colours. GSW and HSW show up as the figures in brackets, 40 and 3. PA = 2 names the variable
    // surface, and LL = 2 adds that it is currently the lower one.
    EXPECT_EQ(SettingsSummaryText({24, 300, 300}).toStdString(),
              "Settings...\rScan Mode: Standard Line\rSetup Method: Drag and Drop\r"
              "Color Type: Grayscale (Intensity Width =40)\rScale: Linear\r"
              "Line Side - Point Assignment: Variable Surface of Line (Currently Lower)\r"
              "Grid Line Filter: Horiz/Vert Filter (Range =3)\rDirection: >> Left to Right >>\r"
              "Line Follow Algorithm: Sloped\rSpeed: 3 (Medium)\rDigitizing Resolution: 2 Scanner Unit(s)\r\r"
              "Image...\rName: /img/graph.png\rColors: 16777216 Color Image\rDimensions: 400 x 361\r"
              "Resolution (dpi): 300 x 300");
}

TEST_F(SettingsSummary, PolarTabletWithALineArtImage) {
    // In this mode an angle units line, from PR, stands where the other modes have the scale, and
    // the line side, grid filter, direction and speed lines drop out. MSS appears as the search
    // window that goes with PAM = 3.
    SM2 = 10, SM = 5, SETM = 2, CT = 1, PR = 1, PAM = 3, MSS = 10, GIMAGE = 1;
    PCXNAME = "p.bmp", iWidth = 640, iDepth = 480;
    // One dpi value of 0 is enough to drop the resolution line, even with 72 in the other, so the
    // text ends at the dimensions without a closing \r.
    EXPECT_EQ(SettingsSummaryText({1, 0, 72}).toStdString(),
              "Settings...\rScan Mode: Polar Digitizing Tablet\rSetup Method: Step Wise\r"
              "Color Type: Black and White (Line Art)\rAngle Units: Degrees\r"
              "Manual Point Assignment Method: Center of Gravity (Symbol)\rSymbol Search Window: 10 Scanner Units\r\r"
              "Image...\rName: p.bmp\rColors: 2   (1 Bit / Line Art)\rDimensions: 640 x 480");
}

TEST_F(SettingsSummary, TabletWithAGreyImageAndUnsetCodes) {
    // CT = 0 and PS = 0 match no known choice. Their lines stay in the text with an empty value
    // after the label, so the lines below keep their order.
    SM2 = 9, SM = 4, SETM = 1, CT = 0, PS = 0, LD = 2, AUTOM = 1, RS = 1, PAM = 1, GIMAGE = 1;
    PCXNAME = "t.gif", iWidth = 10, iDepth = 20;
    // With 8 bits the count is 2^8 = 256, and GIMAGE = 1 turns the wording into a grayscale image.
    EXPECT_EQ(SettingsSummaryText({8, 96, 96}).toStdString(),
              "Settings...\rScan Mode: (x,y) Digitizing Tablet\rSetup Method: Drag and Drop\rColor Type: \rScale: \r"
              "Direction: << Right to Left >>\rDigitizing Resolution: 1 Scanner Unit(s)\rAutomatic X Increments: On\r"
              "Manual Point Assignment Method: Crosshair Position (Single Point Click)\r\r"
              "Image...\rName: t.gif\rColors: 256 Grayscale Image\rDimensions: 10 x 20\rResolution (dpi): 96 x 96");
    // A 1-bit image that does not look grey: the count alone.
    GIMAGE = 0;
    EXPECT_TRUE(SettingsSummaryText({1, 0, 0}).endsWith("\rColors: 2\rDimensions: 10 x 20"));
}

using SettingsSummaryWindow = test::FormDigSession;

TEST_F(SettingsSummaryWindow, CommandShowsTheTextInAnInformationBox) {
    SM2 = 3, SM = 1;
    // The command builds the text from the live window, so the colour count and the 400 x 361 size
    // come from the fixture's image and not from values set here.
    w.MNUINFO_Action();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].code, 64);
    EXPECT_EQ(services.messages[0].title, "Current Settings and Image Info");
    // MM keeps the text that was shown, which lets the checks below read it from the window.
    EXPECT_EQ(services.messages[0].text, w.MM);
    EXPECT_TRUE(w.MM.contains("\rCyclic Reversal Method: "));
    EXPECT_TRUE(w.MM.contains("\rColors: 16777216 Color Image\rDimensions: 400 x 361"));
}

}  // namespace
}  // namespace pq
