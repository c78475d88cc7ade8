// A whole gel session from the main window's command: the image picked in
// the open dialog, the mode chosen, the window arranged for drawing boxes,
// the drawing stage's waits and the ways back to the main window.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"
#include "gel/formdig2.h"
#include "gel/formdig2_menu.h"
#include "gel_setup/formset2.h"
#include "gel_setup/gel_page.h"
#include "gel_setup/gel_setup.h"
#include "main_window/formmain.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/shapes.h"
#include "support/fixtures.h"
#include "support/sample_chooser_script.h"
#include "support/scripted_services.h"

#include <QImageReader>
#include <QMenuBar>
#include <QProcess>
#include <QWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

// One mode choice as the tests write it: the braces follow the field order, so {2, 2, 1, 1} puts 2
// in GSM, 2 in GSQ, 1 in GNEG and 1 in GLL.
struct Mode {
    int gsm, gsq, gneg, gll;
};

// The mode dialog's stand-in for a test: accepts `mode`.
std::function<void()> Accept(Mode m) {
    // The mode is captured by value because the returned function is stored in the window's
    // ChooseGelMode and runs later, from inside Show(), when Accept's own argument is long gone.
    return [m] {
        GSM = m.gsm, GSQ = m.gsq, GNEG = m.gneg, GLL = m.gll, GCT = 2;
        // A 2 here lets the session go on to the drawing stage; tests that want it to end right at
        // the mode choice store 1 instead.
        DUMCT4 = 2;
        DHV2 = 0;
    };
}

// Each test drives one or more complete sessions on the same thread. Show() comes back only when
// the session is over, so whatever is to happen inside it has to be queued first: answers in
// `services`, actions through ActWhen, the mode through ChooseGelMode. Checks on the outcome
// follow the call.
class GelSession : public ::testing::Test {
protected:
    // The settings are globals that outlive a test, so the ones a session reads are put back here.
    // A failed ASSERT in SetUp keeps the test body from running, so no test opens a gel file that
    // could not be written.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        gelFile = fixture::SaveFixture(fixture::DrawGelPicture({400, 300}, 6), dir.path(), "gel",
                                       fixture::StoredAs::Grey8Png);
        ASSERT_FALSE(gelFile.isEmpty());
        // Stored geometry: left 30, top 40, 648 wide, 533 high. The placements in the first test
        // are worked out for this size, so changing it here changes them all.
        FV9 = 30, FV10 = 40, FV11 = 648, FV12 = 533, FV9A = 0;
        GCT = 2, GTHRESH1 = 0, MWC = 0, GRS = 0, GCA = 1;
        DI = FT = QStringLiteral("G");
        EFLAG = 0;
    }
    void TearDown() override {
        // The hooks set by the tests capture their locals by reference, and the window object can
        // still be there for the next test; a hook left behind would then refer to variables that
        // no longer exist. exists() is asked first so that cleaning up does not reach for a window
        // nobody used.
        if (Instance<FORMDIG2>::exists()) FORMDIG2::instance().ChooseGelMode = nullptr;
    }

    // Opens the gel window as the main window's command does, on the file
    // picked in the open dialog; `inDrawing` runs once the drawing stage
    // waits, and the Exit command ends the session after it.
    void Open(const QString& file, const std::function<void(FORMDIG2&)>& inDrawing) {
        FORMDIG2& w = FORMDIG2::instance();
        services.fileAnswers.enqueue(file);
        test::ChooseOwnGelImage();
        // Depth 1 together with KK at 0 is how the tests recognise the waiting drawing stage. Exit
        // is called in the same action as the checks, since nothing else would end the wait and
        // let Show() return.
        test::ActWhen([&w] { return w.passDepth() == 1 && KK == 0; },
                      [&w, inDrawing] {
                          inDrawing(w);
                          w._MNUEX_Action();
                      });
        w.Show();
    }

    test::ScriptedServices services;
    QTemporaryDir dir;
    QString gelFile;
};

// The order matters: instance() is reached only when the window is known to exist. A window that
// was destroyed and one that is merely closed both count as gone.
bool GelWindowGone() { return !Instance<FORMDIG2>::exists() || FORMDIG2::instance().isClosed(); }

// The position is read through the control geometry helpers and the size from the widget itself.
// The name must be that of an existing control.
QRect Bounds(FORMDIG2& w, const char* name) {
    const QWidget* c = w.control(QString::fromLatin1(name));
    return {ControlLeft(c), ControlTop(c), c->width(), c->height()};
}

TEST_F(GelSession, EachModeIsWordedAndArrangedAsTheWorkedExample) {
    const struct {
        Mode mode;
        // The last three name the canvases whose pictures the mode icon, the first tool button
        // set's backup button and the arrow icon must be showing in that mode.
        const char *noun, *title, *plural, *modeStore, *backupStore, *arrowStore;
    } cases[] = {
        {{1, 1, 0, 1}, "Lane", "Draw Lanes", "Lanes", "Imagemode1", "Imagetool35a", "Imagear1"},
        {{1, 2, 1, 2}, "Lane", "Draw Lanes/Sequence", "Lanes", "Imagemode2a", "Imagetool35a", "Imagear2"},
        {{2, 2, 1, 1}, "Segment", "Draw Segments", "Segments", "Imagemode4", "Imagetool35b", "Imagear1"},
        {{3, 1, 0, 1},
         "Segment",
         "Draw Dot Blot Segments",
         "Dot Blot Segments",
         "Imagemode5",
         "Imagetool35c",
         "Imagear1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        FORMDIG2& w = FORMDIG2::instance();
        // Caught inside the hook because the title changes afterwards: at the choice it names only
        // the file, in the drawing stage it also ends with the mode's wording.
        QString titleAtChoice;
        w.ChooseGelMode = [&, m = c.mode] {
            titleAtChoice = w.windowTitle();
            Accept(m)();
        };
        // Starts at 2 so that the check after the session, which wants 1 for the segment and dot
        // blot modes, can only pass if the session changed it.
        GLW = 2;
        Open(gelFile, [&](FORMDIG2& w) {
            EXPECT_EQ(w.windowTitle(), QString("PLOTQUARRY Digitize (gel) - gel.png - ") + c.title);
            EXPECT_EQ(w.label("GridLabel1")->Caption(), QString(c.noun) + " Positions");
            EXPECT_EQ(FORMDIG2_menu().item("MNUDELA").Text(), QString("Delete All ") + c.noun + "s");
            EXPECT_EQ(w.canvas("Imagetemp3")->Backdrop(), w.canvas(c.modeStore)->Backdrop());
            EXPECT_EQ(w.canvas("Imagetemp4")->Backdrop(), w.canvas(c.arrowStore)->Backdrop());
            EXPECT_EQ(w.bevel("GTool3C5")->Icon(), w.canvas(c.backupStore)->Backdrop());
            EXPECT_EQ(w.Command1()->text(), "Digitize");
            for (const char* tool : {"GTool1C1", "GTool1C2", "GTool1C3", "GTool2C1", "GTool3C1", "GTool3C2",
                                     "GTool3C3", "GTool3C4", "GTool3C5"})
                EXPECT_TRUE(w.bevel(tool)->Caption().isEmpty()) << tool;
            // The worked example for the designed 648 x 533 window.
            EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(648, 533));
            // The numbers interlock. The right column starts at 502 and is 145 wide, ending at 647
            // of 648. Grid1 ends at 162 + 261 = 423, the height of the image area; Panel3D7 runs
            // from 424 to 474, where Panel3D1 begins, and 474 + 59 = 533 is the window's bottom.
            // Panel3D3 is centred in the 500 wide image area: (500 - 290) / 2 = 105.
            const struct {
                const char* name;
                QRect at;
            } places[] = {
                {"Shape1", {502, 2, 145, 145}},     {"ImageControl1", {505, 5, 138, 138}},
                {"GridLabel1", {502, 148, 145, 14}}, {"Grid1", {504, 162, 141, 261}},
                {"Panel3D7", {502, 424, 145, 50}},   {"Imagetemp3", {WholePixels(544.5), 426, 60, 46}},
                {"Imagebkg", {0, 424, 500, 50}},     {"Panel3D1", {0, 474, 500, 59}},
                {"Panel3D3", {105, 506, 290, 22}},   {"Command1", {518, 479, 112, 48}},
                {"Imagetemp4", {WholePixels(544.5) + 61, 430, 36, 36}},
            };
            for (const auto& p : places) EXPECT_EQ(Bounds(w, p.name), p.at) << p.name;
            EXPECT_EQ(w.label("GTool1aL1")->width(), 500);
            EXPECT_EQ(QSize(SSX, SSY), QSize(500, 423));
            // Half of the 400 x 300 picture made in SetUp, not half of the 500 x 423 area it is
            // shown in.
            EXPECT_EQ(QPoint(VX, VY), QPoint(200, 150));
            const QString plural = c.plural;
            EXPECT_EQ(w.Panel3D1()->Caption(), "Draw " + plural + " of Interest..." + QChar(13) + "(When All " +
                                                   plural + " Have Been Drawn Click the Digitize Button)" + QChar(13));
            EXPECT_EQ(w.MOUSEV3, 1);
            EXPECT_TRUE(ControlEnabled(w.Grid1()));
            EXPECT_TRUE(FORMDIG2_menu().item("MNUOPT").Enabled());
        });
        EXPECT_EQ(titleAtChoice, "PLOTQUARRY gel Digitize  [gel.png]");
        EXPECT_TRUE(GelWindowGone());
        // The segment case goes in with GSQ at 2 and must come out with 1; lane modes are left out
        // because their sequence choice, as in the second case, is a real setting.
        if (GSM != 1) {
            EXPECT_EQ(QPoint(GLW, GSQ), QPoint(1, 1));
        }
        // SetUp puts GRS, MWC and GTHRESH1 at 0, so these values come from the session.
        EXPECT_EQ(QPoint(GRS, MWC), QPoint(1, 1));
        EXPECT_EQ(GTHRESH1, 5);
        EXPECT_FLOAT_EQ(GTHRESH2, 0.022f);
    }
}

// The file is read, and its shrunk view made, while the open sequence
// waits: at the mode choice the image area shows the view the drawing would
// make itself, made once, whether the file was picked in the open dialog or
// given with the opening.
TEST_F(GelSession, TheImageReadDuringTheOpenWaitsIsShownAtTheModeChoice) {
    for (const bool dialog : {true, false}) {
        SCOPED_TRACE(dialog ? "open dialog" : "given file");
        FORMDIG2& w = FORMDIG2::instance();
        // The counter belongs to the window and runs on from session to session, so only the
        // difference from this starting value says anything about the opening under test.
        const int before = w.imageView().rebuilds();
        // Impossible values to start with: if the hook never runs, or finds no picture, the
        // comparisons after the session fail instead of passing by default.
        int rebuilds = -1, differing = -1;
        QSize shown;
        w.ChooseGelMode = [&] {
            const PictureHandle picture = w.ImageControl1i()->Backdrop();
            rebuilds = w.imageView().rebuilds();
            if (picture != nullptr) {
                shown = QSize(picture->width(), picture->height());
                // The reference is the 400 x 300 picture stretched to the current image area,
                // worked out independently of what the window painted.
                const QImage expected = StretchPicture(*picture, QSize(SSX, SSY));
                const auto* area = static_cast<const Canvas*>(w.client());
                differing = 0;
                // A sparse grid is enough and keeps the test quick: 100 columns by 61 rows, 6100
                // points of the 500 x 423 area. The mask drops the top byte, so only red, green
                // and blue are compared and a different alpha does not count.
                for (int y = 0; y < SSY; y += 7)
                    for (int x = 0; x < SSX; x += 5)
                        differing += (area->Pixel(x, y) & 0xFFFFFFu) != (expected.pixel(x, y) & 0xFFFFFFu);
            }
            // With 1 the session ends at the mode choice, so no Exit has to be queued and the
            // drawing stage cannot add a view of its own to the count.
            DUMCT4 = 1;
            DHV2 = 0;
        };
        if (dialog) {
            services.fileAnswers.enqueue(gelFile);
            test::ChooseOwnGelImage();
            w.Show();
        } else {
            w.OpenOnFile(gelFile);
        }
        EXPECT_TRUE(GelWindowGone());
        EXPECT_EQ(shown, QSize(400, 300));
        EXPECT_EQ(QSize(SSX, SSY), QSize(500, 423));
        EXPECT_EQ(differing, 0);
        // Exactly one more: zero would mean the view was not made during the opening, two that it
        // was made again for the mode choice.
        EXPECT_EQ(rebuilds, before + 1);
        EXPECT_TRUE(services.messages.isEmpty());
    }
}

// A dark gel with three bright bands, in the given format: background and
// bands as grey levels of 0..255 or, for RGB, as colours.
QImage DarkGel(QImage::Format format, QRgb background, QRgb band) {
    // Painted in 32-bit RGB so that setPixel takes colours directly, and converted only at the
    // end. The bands cover x 10 to 29, 50 to 69 and 90 to 109, in rows 20 to 69.
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(background);
    for (int i = 0; i < 3; ++i)
        for (int y = 20; y < 70; ++y)
            for (int x = 10 + 40 * i; x < 30 + 40 * i; ++x) image.setPixel(x, y, band);
    return image.convertToFormat(format);
}

// Negative mode chosen in the mode dialog, then OK on the lane page, both
// by the mouse: an image whose pixels are all grey keeps negative mode and
// opens in greyscale whatever the depth of its file; a colour image is
// warned about and switched to positive.
TEST_F(GelSession, AGreyLookingImageKeepsNegativeModeWhateverItsFileDepth) {
    const QString grey16 = dir.filePath("grey16.tif");
    ASSERT_TRUE(DarkGel(QImage::Format_Grayscale16, qRgb(16, 16, 16), qRgb(220, 220, 220)).save(grey16, "TIFF"));
    // Confirms that the written file really holds 16-bit grey; if the writer had reduced it, the
    // case would quietly test another depth.
    ASSERT_EQ(QImageReader(grey16).imageFormat(), QImage::Format_Grayscale16);
    // Red, green and blue are equal in every pixel here although the file stores 24-bit colour, so
    // a decision made on the file's format alone would give the wrong answer.
    const QString greyRgb = fixture::SaveFixture(DarkGel(QImage::Format_RGB32, qRgb(12, 12, 12), qRgb(200, 200, 200)),
                                                 dir.path(), "grey rgb", fixture::StoredAs::Rgb24Bmp);
    const QString colour = fixture::SaveFixture(DarkGel(QImage::Format_RGB32, qRgb(10, 10, 70), qRgb(230, 200, 40)),
                                                dir.path(), "colour", fixture::StoredAs::Rgb24Tiff);
    const QString negativeWarning =
        QString("Color Images Cannot be Digitized in Negative Image Mode. Only Grayscale Images can be Digitized in "
                "Negative Image Mode.") +
        QChar(13) + QChar(13) + "Switching to Positive Image Mode...";
    const struct {
        const char* what;
        QString file;
        bool colour;
    } cases[] = {{"16-bit grey TIFF", grey16, false}, {"grey stored as RGB", greyRgb, false}, {"colour", colour, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        // GCT starts at 0, neither of the two expected results, so the 3 for colour and the 2 for
        // grey must be set during the session.
        PWARN1 = 0, GNEG = 0, GCT = 0, GSM = 1, GCDLH = 0;
        FORMDIG2& w = FORMDIG2::instance();
        w.ChooseGelMode = [&w] { OpenGelModeDialog(&w); };
        QList<int> chosen;
        bool hsbOffered = true;
        int negativeOnDrawing = -1;
        // The wait for the lane page is queued before the click on this dialog's OK that leads to
        // it, so the page finds its answer already prepared.
        test::ActWhen([] { return FORMSET2::exists() && FORMSET2::instance().isVisible(); }, [&] {
            test::ActWhen([] { return FORMSET2A::exists() && FORMSET2A::instance().isVisible(); }, [&] {
                FORMSET2A& page = FORMSET2A::instance();
                // Both options are looked at and every checked one is listed, so neither or both
                // being checked fails as well as the wrong one.
                for (int n : {1, 2})
                    if (page.option(n)->isChecked()) chosen << n;
                hsbOffered = page.option(2)->isEnabled();
                QTest::mouseClick(static_cast<QWidget*>(page.control("Command1")), Qt::LeftButton);
            });
            FORMSET2& dialog = FORMSET2::instance();
            QTest::mouseClick(dialog.tile(2), Qt::LeftButton);  // lanes, negative image
            // Holds for the colour image too: the tile sets negative mode at once and the switch
            // back to positive comes only later, which is why GNEG is read again in the drawing
            // stage.
            EXPECT_EQ(GNEG, 1);
            QTest::mouseClick(static_cast<QWidget*>(dialog.control("Command1")), Qt::LeftButton);
        });
        Open(c.file, [&](FORMDIG2&) { negativeOnDrawing = GNEG; });
        EXPECT_TRUE(GelWindowGone());
        EXPECT_EQ(chosen, QList<int>({c.colour ? 2 : 1}));
        EXPECT_EQ(hsbOffered, c.colour);
        EXPECT_EQ(GCT, c.colour ? 3 : 2);
        EXPECT_EQ(negativeOnDrawing, c.colour ? 0 : 1);
        QStringList titles;
        for (const auto& m : services.messages) titles << m.title;
        if (!c.colour) {
            EXPECT_TRUE(titles.isEmpty()) << titles.join(", ").toStdString();
            continue;
        }
        // The fatal form guards the index below: with fewer than two messages the test stops here
        // instead of reading past the end of the list.
        ASSERT_EQ(titles, QStringList({"Color Mode Alert", "Color Image Negative Warning"}));
        EXPECT_EQ(services.messages[1].text, negativeWarning);
        EXPECT_EQ(services.messages[1].code, 32);
    }
}

// A picture of 3 bits or less is refused before anything of the previous
// session's results is lost; 4 bits pass and clear them.
TEST_F(GelSession, LowColourImagesAreRefusedAndKeepThePreviousResults) {
    // One drawing serves all four cases; only the depth passed along with it differs, so nothing
    // but that number can decide between refusal and acceptance.
    const QImage gel = fixture::DrawGelPicture({200, 150}, 4);
    for (int depth : {1, 2, 3, 4}) {
        SCOPED_TRACE(depth);
        FORMDIG2& w = FORMDIG2::instance();
        // Marks at both ends of what an accepted image clears, such as SEGNAME(1) and
        // NPEAKX1(1000), and two beyond it: SEGTOT(0) and NPEAKX1(1500) must survive even when the
        // 4-bit image is taken.
        SEGNAME(1) = "1.1", SEGTOT(1) = 7, SEGCONC(1000) = 3, NPEAK(2) = 4, NPEAKX1(1000) = 0.5f;
        NPEAKX1(1500) = 0.25f, SEGTOT(0) = 9;
        services.messages.clear();
        FV9 = 30, FV10 = 40, FV11 = 700, FV12 = 500;
        bool asked = false;
        w.ChooseGelMode = [&] {
            asked = true;
            DUMCT4 = 1;
            DHV2 = 0;
        };
        // The picture is handed over in memory and no file low.bmp is written; the path serves as
        // its name and is what TPCXNAME holds after a refusal.
        w.OpenOnPicture(std::make_shared<const Picture>(gel, depth), dir.path() + "/low.bmp");
        EXPECT_TRUE(GelWindowGone());
        EXPECT_EQ(EFLAG, 1);
        EXPECT_EQ(DHV2, 0);
        // The hook leaves 1 here for the 4-bit picture, so the session has to put it back to 0 as
        // it ends.
        EXPECT_EQ(DUMCT4, 0);
        EXPECT_EQ(FV11, 700);
        EXPECT_EQ(asked, depth == 4);
        const bool kept = depth < 4;
        EXPECT_EQ(SEGNAME(1), kept ? "1.1" : "");
        EXPECT_EQ(SEGTOT(1), kept ? 7 : 0);
        EXPECT_EQ(SEGCONC(1000), kept ? 3 : 0);
        EXPECT_EQ(NPEAK(2), kept ? 4 : 0);
        EXPECT_EQ(NPEAKX1(1000), kept ? 0.5f : 0.0f);
        EXPECT_EQ(NPEAKX1(1500), 0.25f);
        EXPECT_EQ(SEGTOT(0), 9);
        if (kept) {
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].title, "Low Color Alert");
            EXPECT_EQ(services.messages[0].code, 16);
            // The number of colours is worked out from the depth: 3 bits give 1 << 3, that is 8
            // colours.
            EXPECT_EQ(services.messages[0].text,
                      QString("The Current Image is a Black and White (Line Art) or Low Color Image (%1 Colors).  This "
                              "Image Cannot be Digitized.")
                              .arg(1 << depth) +
                          QChar(13) + QChar(13) + "Re-scan and Save the Image in Grayscale or Color Mode...");
            EXPECT_EQ(TPCXNAME, dir.path() + "/low.bmp");
        } else {
            EXPECT_TRUE(services.messages.isEmpty());
        }
    }
}

// A display that cannot show the gel's greys: no image is asked for, and
// the window leaves with its geometry stored as the user left it.
TEST_F(GelSession, AFailedScreenTestLeavesWithTheWindowsGeometryStored) {
    FORMDIG2& w = FORMDIG2::instance();
    const PictureHandle testPicture = w.canvas(QStringLiteral("Picture3"))->Backdrop();
    ASSERT_NE(testPicture, nullptr);
    // Replaces the reading of the display by the window's own test picture reduced to 4 bits, so
    // the comparison finds the greys missing whatever the machine running the test can show.
    w.ReadDisplay = [&w, testPicture] {
        w.SetSize(700, 560);  // the frame dragged meanwhile
        return FORMDIG2::ShownAtDepth(testPicture->image(), 4);
    };
    w.Show();
    // TearDown resets only ChooseGelMode, so this hook is cleared here; left in place it would
    // fail the screen test of later sessions as well.
    w.ReadDisplay = nullptr;
    EXPECT_TRUE(GelWindowGone());
    EXPECT_EQ(EFLAG, 1);
    EXPECT_EQ(DHV2, 0);
    EXPECT_TRUE(services.fileRequests.isEmpty());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Screen Driver");
    EXPECT_EQ(FV9A, 0);
    // The stored size was 648 x 533 at the opening, so 700 x 560 shows that it was read from the
    // window on leaving and not just kept.
    EXPECT_EQ(FV11, 700);
    EXPECT_EQ(FV12, 560);
}

TEST_F(GelSession, AOneBitFileFromTheOpenDialogIsRefused) {
    // Here the low depth comes from a real 1-bit file read through the open dialog, whereas the
    // pictures of the test above had their depth passed in.
    const QString art =
        fixture::SaveFixture(fixture::DrawGelPicture({120, 90}, 3), dir.path(), "art", fixture::StoredAs::Mono1Png);
    SEGTOT(1) = 5;
    FORMDIG2::instance().ChooseGelMode = [] { ADD_FAILURE() << "no mode choice for a refused image"; };
    services.fileAnswers.enqueue(art);
    test::ChooseOwnGelImage();
    FORMDIG2::instance().Show();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.contains("(2 Colors)"));
    EXPECT_EQ(SEGTOT(1), 5);
}

TEST_F(GelSession, TheSampleChooserStaysInFrontOfTheGelWindowWhoseMenusWait) {
    FORMDIG2& w = FORMDIG2::instance();
    w.ChooseGelMode = Accept({1, 1, 0, 1});
    services.fileAnswers.enqueue(gelFile);
    // The expectations sit in a queued action; without this flag a chooser that never appeared
    // would go unnoticed.
    bool checked = false;
    test::ActWhen(test::GelSampleChooserShowing, [&] {
        checked = true;
        FORMDEM2& chooser = FORMDEM2::instance();
        EXPECT_EQ(chooser.windowModality(), Qt::WindowModal);
        ASSERT_NE(chooser.windowHandle(), nullptr);
        // The transient parent is what makes the window system keep the chooser above the gel
        // window, and it can be checked only once both have native windows.
        EXPECT_EQ(chooser.windowHandle()->transientParent(), w.windowHandle());
        // The gel window's bar offers nothing meanwhile.
        for (QAction* menu : w.menuBarWidget()->actions()) EXPECT_FALSE(menu->isEnabled()) << menu->text().toStdString();
        QTest::mouseClick(chooser.tileButton(4), Qt::LeftButton);
        QTest::keyClick(&chooser, Qt::Key_Return);
    });
    test::ActWhen([&w] { return w.passDepth() == 1 && KK == 0; }, [&w] {
        // The menus that were off behind the chooser must be back by the time the drawing stage
        // waits.
        EXPECT_TRUE(FORMDIG2_menu().item("MNUEXIT").Enabled());
        w._MNUEX_Action();
    });
    w.Show();
    EXPECT_TRUE(checked);
}

// The main window's command: it hides while the gel window works and comes
// back with its menus on; the results of the session stay.
TEST_F(GelSession, TheMainWindowsCommandRunsTheSessionAndComesBack) {
    FORMMAIN& main = FORMMAIN::instance();
    main.SetBounds(20, 30, 700, 520);
    main.show();
    // No stored geometry, so the gel window has to take the main window's place: 20, 30, 700 x
    // 520, checked below both on the open window and in the stored values.
    FV9 = FV10 = FV11 = FV12 = 0;
    // The command asks through the mode dialog and the segment page: OK on both.
    FORMDIG2::instance().ChooseGelMode = nullptr;
    GSM = 2, GNEG = 0, GSQ = 0, GLL = 0;
    // Queued from the outside in: the segment page's answer is prepared inside the mode dialog's
    // action, just before the OK that brings the page up.
    test::ActWhen([] { return FORMSET2::exists() && FORMSET2::instance().isVisible(); }, [] {
        test::ActWhen([] { return FORMSET2B::exists() && FORMSET2B::instance().isVisible(); },
                      [] { FORMSET2B::instance().Command1_Action(); });
        FORMSET2::instance().Command1_Action();
    });
    bool mainHidden = false;
    services.fileAnswers.enqueue(gelFile);
    test::ChooseOwnGelImage();
    // Segments start with the single-region background: its wait ends as an
    // accepted region ends it, and box drawing follows.
    test::ActWhen([] { return KK == 0 && FORMDIG2::instance().Command1()->text() == "Done"; }, [] { KK = 1; });
    auto waiting = [] {
        return FORMDIG2::instance().passDepth() == 1 && DROI == 1 && KK == 0 &&
               FORMDIG2::instance().Command1()->text() == "Digitize";
    };
    test::ActWhen(waiting, [&] {
        FORMDIG2& w = FORMDIG2::instance();
        mainHidden = !main.isVisible();
        EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()), QRect(20, 30, 700, 520));
        w.Command1()->click();  // no boxes: refused with a message, and the stage waits again
        // The message is part of the condition because waiting() alone might still hold from
        // before the refusal; together they show that the stage refused and then resumed.
        test::ActWhen([&] { return !services.messages.isEmpty() && waiting(); }, [&] {
            EXPECT_EQ(services.messages.last().text, "Segments Must be Defined Before Digitizing...");
            EXPECT_EQ(services.messages.last().title, "Segment Definitions");
            FORMDIG2::instance().close();  // the close box ends the session
        });
    });
    main.ZMNUDIGGEL_Click();
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(GelWindowGone());
    EXPECT_EQ(QRect(FV9, FV10, FV11, FV12), QRect(20, 30, 700, 520));
    EXPECT_EQ(FV9A, 0);
    EXPECT_EQ(NOIMAGEV, 0);
    EXPECT_EQ(QPoint(GSQ, GLL), QPoint(1, 1));
    EXPECT_EQ(GCT, 2);  // the grey image's colour mode
    EXPECT_TRUE(FORMMAIN::menuItem("MNUFILE").Enabled());
    EXPECT_TRUE(FORMMAIN::menuItem("MNUDIGGEL").Enabled());
    main.hide();
}

TEST_F(GelSession, StoredGeometryIsTakenWithinItsLimits) {
    // `taken` is the stored geometry as the mode choice sees it, `opened` the window's in the
    // drawing stage; an empty `opened` skips that check. A corner at -40, -10 moves to 0, 0
    // straight away, while a size of 300 x 200 passes the mode choice unchanged and becomes 580 x
    // 387 only when the window is arranged, which is then stored too.
    const struct {
        QRect stored, taken, opened;
    } cases[] = {
        {{-40, -10, 700, 500}, {0, 0, 700, 500}, {}},
        {{50, 60, 300, 200}, {50, 60, 300, 200}, {50, 60, 580, 387}},
    };
    for (const auto& c : cases) {
        FV9 = c.stored.x(), FV10 = c.stored.y(), FV11 = c.stored.width(), FV12 = c.stored.height();
        QRect taken, opened;
        FORMDIG2::instance().ChooseGelMode = [&] {
            taken = QRect(FV9, FV10, FV11, FV12);
            Accept({1, 1, 0, 1})();
        };
        Open(gelFile, [&](FORMDIG2& w) {
            opened = QRect(w.Left(), w.Top(), w.Width(), w.Height());
            // Ties the layout to the window's height at any size: the grid ends DHEIGHT above the
            // bottom edge, also after a too small window has been enlarged.
            EXPECT_EQ(w.Grid1()->y() + w.Grid1()->height(), w.Height() - DHEIGHT);
        });
        EXPECT_EQ(taken, c.taken);
        if (!c.opened.isNull()) {
            EXPECT_EQ(opened, c.opened);
            EXPECT_EQ(QRect(FV9, FV10, FV11, FV12), c.opened);
        }
    }
}

TEST_F(GelSession, OpeningSetsTheSessionState) {
    // The colours are replaced as a set or not at all. With the first four at 0 the defaults come
    // in and even the fifth, 4, becomes 9; a single 3 in the second keeps all five, zeros
    // included. GDELAY is judged on its own: 0 becomes 1, 5 stays.
    const struct {
        int d2col[5], gdelay;
        int expectCol[5], expectDelay;
    } cases[] = {
        {{0, 0, 0, 0, 4}, 0, {0, 12, 12, 13, 9}, 1},
        {{0, 3, 0, 0, 4}, 5, {0, 3, 0, 0, 4}, 5},
    };
    for (const auto& c : cases) {
        D2COL1 = c.d2col[0], D2COL2 = c.d2col[1], D2COL3 = c.d2col[2], D2COL4 = c.d2col[3], D2COL5 = c.d2col[4];
        GDELAY = c.gdelay;
        // Element 0 of each array is marked along with a later one, because opening clears from 1
        // upwards and must leave 0 alone.
        SEQLAB(0) = "keep", SEQLAB(10) = "ACGT", GBOXL(0) = 3, GBOXL(5) = 9, DINDEX = 6;
        // LDV belongs to the window object and not to the globals, so it is filled on the same
        // instance that Open then shows.
        FORMDIG2::instance().LDV(0) = 2, FORMDIG2::instance().LDV(20) = 4;
        FORMDIG2::instance().ChooseGelMode = Accept({1, 1, 0, 1});
        Open(gelFile, [&](FORMDIG2& w) {
            EXPECT_EQ(QList<int>({D2COL1, D2COL2, D2COL3, D2COL4, D2COL5}),
                      QList<int>(std::begin(c.expectCol), std::end(c.expectCol)));
            EXPECT_EQ(GDELAY, c.expectDelay);
            EXPECT_EQ(SEQLAB(0), "keep");
            EXPECT_EQ(SEQLAB(10), "");
            EXPECT_EQ(QPoint(w.LDV(0), w.LDV(20)), QPoint(2, 0));
            EXPECT_EQ(QPoint(GBOXL(0), GBOXL(5)), QPoint(3, 0));
            EXPECT_EQ(QPoint(DINDEX, BINDEX), QPoint(1, 0));
            EXPECT_EQ(QList<int>({w.LDV1, w.LDV2, w.LDV3, w.LDV4, w.LDV5, w.LDV6}), QList<int>({0, 1, 1, 0, 0, 0}));
            EXPECT_EQ(QPoint(GCOUNT, GCOUNT2), QPoint(0, 0));
        });
    }
}

TEST_F(GelSession, ACancelledOpenDialogLeavesAtOnce) {
    FV9 = 11, FV10 = 12, FV11 = 613, FV12 = 414;
    SEGTOT(1) = 5;
    FORMDIG2::instance().ChooseGelMode = [] { ADD_FAILURE() << "no mode choice without an image"; };
    services.fileAnswers.enqueue(QString());
    test::ChooseOwnGelImage();
    FORMDIG2::instance().Show();
    EXPECT_TRUE(GelWindowGone());
    // Unusual numbers on purpose: with no image picked, the window leaves before it is arranged,
    // and the stored place must come back exactly as it was.
    EXPECT_EQ(QRect(FV9, FV10, FV11, FV12), QRect(11, 12, 613, 414));
    EXPECT_EQ(QList<int>({EFLAG, DHV2, NOIMAGEV}), QList<int>({1, 0, 1}));
    EXPECT_EQ(SEGTOT(1), 5);
    // SetUp does not touch this flag, so it is put back here for the tests that follow.
    NOIMAGEV = 0;
}

// A new pass asked for from inside a wait starts at the loop's level: the
// waits unwind instead of nesting one more per cycle.
TEST_F(GelSession, NewPassesUnwindToTheLoop) {
    FORMDIG2& w = FORMDIG2::instance();
    w.ChooseGelMode = Accept({1, 1, 0, 1});
    w.ProfileResume = true;
    int passes = 0, deepest = 0;
    services.fileAnswers.enqueue(gelFile);
    test::ChooseOwnGelImage();
    // The action queues itself again, so it is a named std::function captured by reference; it has
    // to stay alive until Show() returns, as it does in this scope.
    std::function<void()> step = [&] {
        EXPECT_FALSE(FORMDIG2::instance().ProfileResume);
        deepest = std::max(deepest, FORMDIG2::instance().passDepth());
        // Five runs ask for a new pass and the sixth leaves, which is why `passes` ends at 5.
        if (passes == 5) {
            FORMDIG2::instance()._MNUEX_Action();
            return;
        }
        ++passes;
        FORMDIG2::instance().RequestNewPass();
        // Any depth from 1 up is accepted here, unlike in the first wait: if passes did nest, the
        // action would still run and `deepest` would record it, where a test for exactly 1 would
        // just never fire.
        test::ActWhen([] { return KK == 0 && FORMDIG2::instance().passDepth() >= 1; }, step);
    };
    test::ActWhen([] { return KK == 0 && FORMDIG2::instance().passDepth() == 1; }, step);
    w.Show();
    EXPECT_EQ(passes, 5);
    EXPECT_EQ(deepest, 1);
}

TEST_F(GelSession, ModeIconsExplainThemselvesOnce) {
    FORMDIG2::instance().ChooseGelMode = Accept({1, 1, 0, 1});
    Open(gelFile, [&](FORMDIG2& w) {
        services.messages.clear();
        // Three clicks, two messages: the first click on an icon shows its explanation and
        // disables it, and a disabled widget takes no further mouse clicks.
        for (const char* icon : {"Imagetemp3", "Imagetemp3", "Imagetemp4"})
            QTest::mouseClick(w.control(icon), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_EQ(services.messages.size(), 2);
        EXPECT_EQ(services.messages[0].title, "Current Mode");
        EXPECT_EQ(services.messages[0].code, 64);
        EXPECT_FALSE(w.control("Imagetemp3")->isEnabled());
        EXPECT_FALSE(w.control("Imagetemp4")->isEnabled());
    });
}

// Shows the drawing stage of each mode for a person to look at; runs only
// when PQ_GEL_LOOK names a folder (under an X server).
TEST_F(GelSession, LookAtTheDrawingStageOfEachMode) {
    const QString shots = qEnvironmentVariable("PQ_GEL_LOOK");
    if (shots.isEmpty()) GTEST_SKIP() << "set PQ_GEL_LOOK to a folder to look at the window";
    const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                               0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) QBColor(c) = colours[c];
    // One mode for each value of GSM, since the picture's file name is built from it:
    // session_mode1.png to session_mode3.png do not overwrite one another.
    const Mode modes[] = {{1, 1, 0, 1}, {2, 1, 1, 1}, {3, 1, 0, 2}};
    for (const Mode& m : modes) {
        FORMDIG2::instance().ChooseGelMode = Accept(m);
        Open(gelFile, [&](FORMDIG2&) {
            // Gives the window time to be painted before the whole screen is grabbed. The grab
            // then blocks until the program has finished, so Open's Exit cannot close the window
            // under it.
            DoEvents(400);
            QProcess::execute("import", {"-window", "root", shots + QString("/session_mode%1.png").arg(m.gsm)});
        });
    }
}

}  // namespace
}  // namespace pq
