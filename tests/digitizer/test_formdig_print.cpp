// Printing the image with its points, the screen colours panel's opener, the
// digitizing help and the set-up completeness prompt.
#include "formdig_session_fixture.h"
#include "help/formhelp1.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "support/recording_device.h"

#include <QAbstractButton>
#include <QTemporaryDir>

namespace pq {
namespace {

using test::FormDigSession;

// Checks the digitizer's display commands through what they leave behind: recorded print calls, a
// rendered PDF, message texts, control states and pixels on the window. The fixture's services
// stand in for the printer, message boxes and file choice; answers are queued before a command
// runs, and the messages it shows collect in one list in order. That list grows over a whole test,
// so indexes and counts include earlier commands. Commands that wait for the user get their reply
// from an action registered beforehand.
class DisplayCommands : public FormDigSession {};

TEST_F(DisplayCommands, PrintFillsALandscapePageWithTheImageAndScaledPoints) {
    RecordingDevice device(QPageSize::A4, 300, QPageLayout::Landscape);
    services.printer = [&](const PrintRequest&) { return MakeRecordingPrintJob(device); };
    addPixelPoint(100, 200);
    D1COL3 = 3;
    w.MNUPRINT_Action();
    ASSERT_EQ(services.printRequests.size(), 1);
    EXPECT_TRUE(services.printRequests[0].landscape);
    EXPECT_FALSE(services.printRequests[0].showDialog);
    EXPECT_EQ(services.messages[0].title, "Print");
    EXPECT_EQ(services.messages[0].code, 33);
    const QSize page = device.pageSize();
    const QList<RecordedCall> images = device.callsOf(RecordedCall::Image);
    ASSERT_EQ(images.size(), 1);
    // The image is stretched to the whole page, which is why the points below need separate scales
    // across and down.
    EXPECT_NEAR(images[0].rect.width(), page.width(), 2);
    EXPECT_NEAR(images[0].rect.height(), page.height(), 2);
    const QList<RecordedCall> ovals = device.callsOf(RecordedCall::Ellipse);
    ASSERT_EQ(ovals.size(), 1);
    const double sx = double(page.width()) / SSX, sy = double(page.height()) / SSY;
    // The size 3 marker starts one window pixel before the point, and half its width is 1.5, so
    // its centre lies at -1 + 1.5 = 0.5, the middle of the point's own pixel.
    EXPECT_NEAR(ovals[0].rect.center().x(), (ImageToWindowX(100) - 1 + 1.5) * sx, 2);
    EXPECT_NEAR(ovals[0].rect.center().y(), (ImageToWindowY(200) - 1 + 1.5) * sy, 2);
    EXPECT_NEAR(ovals[0].rect.width(), 3 * sx, 1);
}

TEST_F(DisplayCommands, PrintCancelledOrFailingChangesNothing) {
    addPixelPoint(100, 200);
    // The answer 2 declines the question, so the command ends before any print request is made.
    services.messageAnswers.enqueue(2);
    w.MNUPRINT_Action();
    EXPECT_TRUE(services.printRequests.isEmpty());
    // Here a printer service exists but yields no job, which is reported as an error; an unset
    // service, as in the PDF tests, leads to a file choice instead.
    services.printer = [](const PrintRequest&) { return nullptr; };
    w.MNUPRINT_Action();
    // One question from the declined print, then a question and an error from the failed one.
    ASSERT_EQ(services.messages.size(), 3);
    EXPECT_EQ(services.messages[2].text, "PLOTQUARRY Printing Error");
    EXPECT_EQ(services.messages[2].code, 16);
    EXPECT_EQ(services.messages[2].title, "Printing Error");
    EXPECT_EQ(NUM, 1);
    EXPECT_EQ(EFLAG, 0);
    w.MNUSAVEI_Action();
    EXPECT_EQ(services.messages[3].title, "Save Screen Image");
    EXPECT_EQ(services.messages[3].code, 32);
}

// With no printer installed the image and its points go to a PDF file the
// user names; a closed file choice prints nothing and shows no error.
TEST_F(DisplayCommands, WithoutAPrinterThePrintGoesToAPdfFile) {
    services.printer = nullptr;
    addPixelPoint(100, 200);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.pdf"));
    // The file choice comes up while the command runs, so its answer has to be waiting already.
    services.fileAnswers.enqueue(path);
    w.MNUPRINT_Action();
    ASSERT_EQ(services.messages.size(), 1);  // the question only
    EXPECT_EQ(PdfPages(path).size(), 1);
    services.fileAnswers.enqueue(QString());
    w.MNUPRINT_Action();
    // One question for each of the two prints; an error after the closed file choice would make it
    // three.
    EXPECT_EQ(services.messages.size(), 2);
    EXPECT_EQ(NUM, 1);
}

// Points of size 1 show on the PDF page rendered at 150 dpi: each a block
// one window pixel large in the point colour at its place on the image.
TEST_F(DisplayCommands, PointsOfSizeOneShowOnTheRenderedPdf) {
    services.printer = nullptr;
    const QPoint pixels[] = {{60, 80}, {200, 150}, {330, 250}, {380, 40}};
    for (const QPoint& p : pixels) addPixelPoint(p.x(), p.y());
    D1COL3 = 1;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.pdf"));
    services.fileAnswers.enqueue(path);
    w.MNUPRINT_Action();
    ASSERT_EQ(services.messages.size(), 1);  // the question only
    const QImage page = RenderPdfPage(path);
    // Only the pixel checks need the rendered page, so the print and its single message are still
    // tested before the skip.
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    const QSize pageSize = PdfPrintPageSize(true);
    const double sx = double(pageSize.width()) / SSX, sy = double(pageSize.height()) / SSY;
    const QRgb red = qRgb(255, 0, 0);
    // Takes the middle of a window pixel, scales it to the print page and then to the rendered
    // image, and returns a square around it: reach 1 gives 3 by 3 pixels, reach 15 gives 31 by 31.
    const auto around = [&](double x, double y, int reach) {
        const QPoint c = RenderedPdfPoint(QPointF((x + 0.5) * sx, (y + 0.5) * sy), true).toPoint();
        return QRect(c - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1));
    };
    for (const QPoint& p : pixels)
        EXPECT_GT(PixelsLike(page, around(ImageToWindowX(p.x()), ImageToWindowY(p.y()), 1), red), 0)
            << p.x() << "," << p.y();
    // No point was placed here, so red in this wide square would mean that the matches above prove
    // nothing.
    EXPECT_EQ(PixelsLike(page, around(ImageToWindowX(130), ImageToWindowY(200), 15), red), 0);
}

// The notices send the user to this desktop's screenshot tool and keys.
TEST_F(DisplayCommands, NoticesNameThisDesktopsScreenshotTool) {
    // Declining ends the print right after its notice, which leaves exactly one message from each
    // command.
    services.messageAnswers.enqueue(2);
    w.MNUPRINT_Action();
    w.MNUSAVEI_Action();
    ASSERT_EQ(services.messages.size(), 2);
    // Both notices contain these two texts, but the print notice puts a further sentence between
    // them.
    const QString tool = QStringLiteral(
        "You Should use the Desktop's Screenshot Tool (the Screenshot Application of the Desktop's Menu, or the "
        "'Print Screen' Key).");
    const QString keys = QStringLiteral(
        "Most Linux Desktops Capture the Screen Image when the 'Print Screen' Key is Pressed, and a Selected Area "
        "with 'Shift + Print Screen'.");
    EXPECT_EQ(services.messages[0].text,
              QStringLiteral("This Feature Will Print the Graph Image and Current Data Points.\r\r"
                             "If You Wish to Print the Entire Screen Image Including Icons and Other Objects, ") +
                  tool + QStringLiteral(" The Screenshot Tool can Capture the Complete Screen Image for Printing.\r\r") +
                  keys + QStringLiteral("\r\rContinue Sending Graph Image and Data Points to Printer..."));
    EXPECT_EQ(services.messages[0].code, 33);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Print"));
    EXPECT_EQ(services.messages[1].text,
              QStringLiteral("If You Wish to Save the Screen Image, Including Icons and Other Objects... ") + tool +
                  QStringLiteral("\r\r") + keys);
    EXPECT_EQ(services.messages[1].code, 32);
    EXPECT_EQ(services.messages[1].title, QStringLiteral("Save Screen Image"));
}

TEST_F(DisplayCommands, ColoursPanelWaitsForItsOkEvenWithALeftoverCode) {
    addPixelPoint(100, 200);
    D1COL1 = 7;  // no button offers it
    D1COL2 = 13, D1COL3 = 2;
    // If the panel took this old code for its answer, it would close before the OK button is
    // clicked.
    KK = 99;
    bool seenOpen = false;
    // Registered before the command, which returns only once the panel is closed; the action runs
    // when the panel becomes visible.
    test::ActWhen([&] { return ControlVisible(w.control("Panel3D2")); }, [&] {
        seenOpen = ControlVisible(w.control("Panel3D2"));
        EXPECT_TRUE(w.radio("Option3D13")->Value());
        EXPECT_TRUE(w.radio("Option3D18")->Value());
        EXPECT_EQ(w.defaultButton(), w.controlAs<QAbstractButton>("Command2"));
        // Choosing this button must turn D1COL2 from 13 into 9 and redraw the stored point in
        // blue.
        w.radio("Option3D14")->SetValue(true);
        w.controlAs<QAbstractButton>("Command2")->click();
    });
    w.MNUSCREEN_Action();
    // The checks inside the action count only if it ran; without this, a panel that never opened
    // could go unnoticed there.
    EXPECT_TRUE(seenOpen);
    EXPECT_FALSE(ControlVisible(w.control("Panel3D2")));
    EXPECT_EQ(KK, 0.0f);
    EXPECT_EQ(D1COL2, 9);
    EXPECT_EQ(shown(ImageToWindowX(100), ImageToWindowY(200)), 0x0000FFu);
    EXPECT_EQ(EFLAG, 0);  // the crosshair code 7 reports nothing
}

TEST_F(DisplayCommands, ActivationAsksAWaitingValueEntryForTheFocus) {
    // Both start at 0, so the 1 found in each must come from the activation.
    VARACTIVE = 0, DUMCT7 = 0;
    w.ZFORM_Activate();
    EXPECT_EQ(VARACTIVE, 1);
    EXPECT_EQ(DUMCT7, 1);
}

TEST_F(DisplayCommands, HelpOpensCentredAndItsExitLeavesAWaitingCodeAlone) {
    w.DIGHELP();
    FORMHELP1& help = FORMHELP1::instance();
    EXPECT_EQ(DHV2, 13);
    // Centring adds half the difference in width to the window's left edge; the tolerance of 1
    // allows for rounding to whole pixels.
    EXPECT_NEAR(help.Left(), (w.Width() - help.Width()) / 2.0 + w.Left(), 1);
    EXPECT_NEAR(help.Top(), (w.Height() - help.Height()) / 2.0 + w.Top(), 1);
    KK = 0;
    help.HELPB1_Action();
    EXPECT_EQ(KK, 0.0f);
    // DHV2 back at 0 marks the help as no longer opened by the digitizer, so the plain Show below
    // takes the other path on exit.
    EXPECT_EQ(DHV2, 0);
    // Opened from elsewhere it ends that window's wait with 99 and clears it.
    FORMHELP1& other = FORMHELP1::instance();
    other.Show();
    float during = 0;
    // KK holds 99 only while the exit action runs and is 0 again on return, so it has to be read
    // by a step queued beforehand.
    test::ActNext([&] { during = KK; });
    other.HELPB1_Action();
    EXPECT_EQ(during, 99.0f);
    EXPECT_EQ(KK, 0.0f);
}

TEST_F(DisplayCommands, SetupPromptOnlyWhenEveryRowHasItsPosition) {
    ListBox* grid = w.Grid1();
    const QString prompt = QStringLiteral("Click the Digitize Button to Begin...");
    struct Case {
        QStringList ypos;
        int32_t grem;
        float grid;
        bool complete;
    };
    // N/A counts as a position, while an empty text or -1 does not. With GREM at 3 the grid
    // samples are needed too: the same three rows fail with 0 and pass with 40. An empty list has
    // nothing outstanding, so it is complete at GREM 1 but not at GREM 3 without samples.
    const Case cases[] = {
        {{"12", "300", "N/A"}, 1, 0, true},   {{"12", "", "5"}, 1, 0, false}, {{"12", "-1", "5"}, 1, 0, false},
        {{"12", "300", "5"}, 3, 0, false},    {{"12", "300", "5"}, 3, 40, true}, {{}, 1, 0, true},
        {{}, 3, 0, false},
    };
    for (const Case& c : cases) {
        grid->DeleteAllRows();
        for (const QString& y : c.ypos) grid->AddRow({"Item", "1", y, ""});
        GREM = c.grem, XX5A = YY5A = XX5 = YY5 = c.grid;
        XX4 = YY4 = XX4A = YY4A = 10;  // colour samples taken
        // The row count is kept apart from the list, so it must be set to match the rows just
        // added.
        DDGROWS = static_cast<int32_t>(c.ypos.size());
        // Replaces the prompt of an earlier complete case, which would otherwise make an
        // incomplete one look finished.
        w.Panel3D1()->SetCaption(QStringLiteral("Drop the Icon"));
        w.DTESTICON();
        // Comparing with the expected flag catches a missing prompt as well as one shown too
        // early.
        EXPECT_EQ(w.Panel3D1()->Caption() == prompt, c.complete) << c.ypos.join(",").toStdString() << " " << c.grem;
    }
}

}  // namespace
}  // namespace pq
