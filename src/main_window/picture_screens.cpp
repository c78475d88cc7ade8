// Picture screens: notices the main window shows inside itself, waiting for
// a press, a key or a time, with the main menus off meanwhile.
#include "common/text_signs.h"
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/picture/window_pictures.h"
#include "platform/services.h"
#include "tutorial/formdisp.h"

#include <cmath>

namespace pq {

namespace {

QString AccuracyText() {
    return QStringLiteral("PLOTQUARRY and PLOTQUARRY gel are designed as a general tools for extracting data from "
                          "images. As with any tool, the accuracy of the results can be largely dependent upon how "
                          "that tool is used.") +
           kCr + kCr +
           QStringLiteral("The accuracy of the digitized data is not only a function of the software, but is also "
                          "dependent upon the original conditions of the experiment, the quality of the image, as "
                          "well as the set-up processes and interaction performed by the user. Inherent limitations "
                          "exist in converting image information to digital data, and thus the accuracy and "
                          "precision of the data should not be assumed by the user.") +
           kCr + kCr +
           QStringLiteral("Quillfen makes no representation or warranties with respect to the accuracy of the "
                          "digitized data or the fitness for any particular purpose.  Please contact Quillfen if you "
                          "have any questions regarding the accuracy of the results obtained using this product.");
}

double Seconds() { return Microseconds() / 1000000.0; }

}  // namespace

void FORMMAIN::LABW(int type) {
    if (type != 1) return;
    Label* l = label(QStringLiteral("Label2"));
    // Qt gives -1 as the pixel size of a font that was set in points; 10 stands in then.
    const int size = l->font().pixelSize() > 0 ? l->font().pixelSize() : 10;
    // The width is estimated from the character count, so the caption must be set before this
    // call. With ASV at 0.5 and a 12 pixel font, 16 characters give 96.
    l->resize(static_cast<int>(l->Caption().size() * static_cast<double>(ASV) * size), l->height());
}

bool FORMMAIN::ImageMouseDown(const QString& name, int x, int y) {
    // With a panel up the press is reported as handled and KK stays unchanged, so it cannot end a
    // wait.
    if (panelShown()) return true;
    // This is what ends the waits in showScreen and NOIMAGE. It is set before the spots are
    // tested, so a press on a spot also ends the screen, after its message box is answered.
    KK = 1;
    if (name != QLatin1String("Image3")) return false;
    const Canvas* reference = canvas(QStringLiteral("Image2"));
    const int W = reference->width();
    const int H = reference->height();
    const float px = x * TPPX;
    const float py = y * TPPY;
    // The spots are measured from the right and bottom edges of Image2. At 423 by 266 this one
    // covers x 368 to 422 and y 101 to 156, the place of the Licence button in Splash.
    if (px >= W - 55 && px <= W - 1 && py >= H - 165 && py <= H - 110) {
        MM = LicenceText();
        MBDUM = MsgBox(MM, 64, QStringLiteral("License Information"));
    } else if (px >= W - 70 && px <= W - 5 && py >= H - 105 && py <= H - 60) {
        MM = AccuracyText();
        MBDUM = MsgBox(MM, 64, QStringLiteral("Accuracy Information"));
    }
    return false;
}

// Places and shows the chosen screen, then returns when its wait is over; hiding it again is left
// to the caller. For Splash and About the caller must have put the caption text in DUM.
void FORMMAIN::showScreen(Screen screen) {
    const bool splashPicture = screen == Screen::Splash || screen == Screen::About || screen == Screen::Support;
    const int limit = screen == Screen::Splash || screen == Screen::About ? 25 : 50;
    Canvas* picture = canvas(screen == Screen::Help            ? QStringLiteral("Image9")
                             : screen == Screen::OtherProducts ? QStringLiteral("Image10")
                                                               : QStringLiteral("Image3"));
    // KK is borrowed here for the top position. A window 400 high and a picture 266 high give 67,
    // which is cut to 25 for the splash and About and to 50 for the others.
    KK = static_cast<float>((Height() - canvas(QStringLiteral("Image1"))->height()) / 2.0);
    if (KK > limit) KK = static_cast<float>(limit);
    if (KK < 0) KK = 0;
    const int top = static_cast<int>(KK);
    const int left = static_cast<int>((Width() - picture->width()) / 2.0);
    picture->move(left, top);
    if (screen == Screen::Splash || screen == Screen::About) {
        Label* caption = label(QStringLiteral("Label2"));
        caption->SetCaption(DUM);
        LABW(1);
        // The offset matches the room that Splash leaves between its two buttons.
        caption->move(left + 288, top + 153);
        caption->show();
        caption->raise();
    }
    if (screen == Screen::Support) {
        Canvas* strip = canvas(QStringLiteral("Image4"));
        // On a picture 266 high the support strip starts 183 pixels down, over the lower text and
        // the Accuracy button.
        strip->move(left, top + picture->height() - 83);
        strip->show();
    }
    if (splashPicture) canvas(QStringLiteral("Image7"))->hide();
    picture->show();
    if (screen == Screen::Support) canvas(QStringLiteral("Image4"))->raise();
    MENUOFF();
    const bool timed = screen == Screen::Splash;
    if (timed) TV1 = static_cast<float>(Seconds());
    // KK still holds the top position, and a value of 1 would end the wait at once.
    KK = 0;
    // The splash also ends on a choice made in the welcome window above it.
    waitScreen([&] { return KK == 1 || (timed && (Seconds() - TV1 > 5 || ELFLAG2 == 1 || UNSTART == 88)); });
}

// A screen's wait. An activation of the window meanwhile (after a message
// box from a hot spot, or a click on the menu bar) would switch the menus on
// and cover the screen with the standing picture: it runs once the wait is over.
void FORMMAIN::waitScreen(const std::function<bool()>& done) {
    screenWaiting_ = true;
    while (!done()) DoEvents(10);
    screenWaiting_ = false;
    // Keys that came after the one that ended the screen reach the window
    // once the screen's caller has switched the menus back on.
    ReleaseHeldKeys();
    // The flag keeps one activation however many came, and it is cleared before the new one is
    // posted.
    if (activationHeld_) {
        activationHeld_ = false;
        PostActivate();
    }
}

// The picture names must be those given to RegisterMainWindowPictures. Screens without an edition
// of their own, such as Image10, are not touched.
void FORMMAIN::showEditionPictures() {
    const bool gel = ZAVKEY == QLatin1String("G");
    canvas(QStringLiteral("Image3"))->SetBackdrop(WindowPicture(gel ? kGelSplashPicture : QStringLiteral("mxmaini3.bmp")));
    canvas(QStringLiteral("Image7"))
        ->SetBackdrop(WindowPicture(gel ? kGelBackgroundPicture : QStringLiteral("mxmaini7.bmp")));
    canvas(QStringLiteral("Image9"))->SetBackdrop(WindowPicture(gel ? kGelHelpPicture : QStringLiteral("mxmaini9.bmp")));
}

void FORMMAIN::hideScreens() {
    // Image7, the standing picture, is left out on purpose of this list, since it belongs behind
    // the screens and not among them.
    for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image9", "Image10", "Image12"})
        canvas(QString::fromLatin1(name))->hide();
    label(QStringLiteral("Label1"))->hide();
    label(QStringLiteral("Label2"))->hide();
}

// A Help-menu screen: shown until a press or key, then the main menu again.
void FORMMAIN::runScreen(Screen screen) {
    helpers_.Guarded([&] {
        TESTMIN();
        if (screen == Screen::About)
            DUM = NUMFOR == 0 ? QStringLiteral(" Standard Format") : QStringLiteral(" International Format");
        showScreen(screen);
        // With ELFLAG at 1 the menus and controls are left alone.
        if (ELFLAG == 1) return;
        MENUON();
        KK = 0;
        hideScreens();
        // The screens of the splash picture hid the standing picture.
        if (screen == Screen::Support || screen == Screen::About) MENUCHECK();
    });
}

void FORMMAIN::MNUHHELP_Action() { runScreen(Screen::Help); }
void FORMMAIN::MNUGINFO_Action() { runScreen(Screen::OtherProducts); }
void FORMMAIN::MNUCUST_Action() { runScreen(Screen::Support); }
void FORMMAIN::MNUABOUT_Action() { runScreen(Screen::About); }

void FORMMAIN::MNUHSTART_Action() {
    // UNSTART at 88 would end the splash's wait at once, so it is reset before the activation code
    // runs again.
    UNSTART = 0;
    DISP = 0;
    RunAsActivation([this] { ZFORM_Activate(); });
}

void FORMMAIN::MNUSCAN2_Action() {
    CC = QStringLiteral("This software imports standard images from scanners, digital cameras, and other image input "
                        "devices.") +
         kCr + kCr +
         QStringLiteral("These images should be obtained and modified using the hardware and software provided with "
                        "these devices, or by using third party imaging software.") +
         kCr + kCr +
         QStringLiteral("The final image should be saved in a standard image format (e.g. JPG, TIFF, BMP, PICT, etc.) "
                        "for use in this software.");
    MBDUM = MsgBox(CC, 64, QStringLiteral("Scan/Modify Image"));
}

void FORMMAIN::NOIMAGE() {
    helpers_.Guarded([&] {
        TESTMIN();
        Canvas* notice = canvas(QStringLiteral("Image12"));
        // 127 is the width of the notice picture; a window 800 wide puts it at 336, the half pixel
        // dropped.
        notice->move(static_cast<int>((Width() - 127) / 2.0), 15);
        notice->show();
        notice->raise();
        TV1 = static_cast<float>(Seconds());
        MENUOFF();
        KK = 0;
        // The notice goes after 3 seconds, on KK at 1 or on ELFLAG2 at 1, whichever comes first.
        waitScreen([] { return Seconds() - TV1 > 3 || KK == 1 || ELFLAG2 == 1; });
        if (ELFLAG != 1) {
            MENUON();
            KK = 0;
            hideScreens();
        }
    });
}

}  // namespace pq
