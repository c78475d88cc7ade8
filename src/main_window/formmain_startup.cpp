// The start-up: the main window's open handler, the settings reader, the
// start screen routine with its splash, and the timer that starts the work
// chosen in the welcome window.
#include "main_window/formmain.h"

#include "common/settings_file.h"
#include "common/globals.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "tutorial/formdemo.h"
#include "tutorial/formdisp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWindow>

#include <cmath>

namespace pq {

namespace {

void FillColourTable() {
    static const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                      0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                      0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) QBColor(i) = colours[i];
    QBColor(17) = 0xC8C8FF;
    QBColor(18) = 0xC8FFC8;
    QBColor(20) = 0xFFC8C8;
    QBColor(21) = 0xFFC8FF;
    QBColor(22) = 0xFFFFC8;
    QBColor(23) = 0xE1E1E1;
}

// The first installed font named like `wanted`, compared in upper case, or
// the metric-compatible family the system draws in its place; its own name as
// the system lists it.
QString InstalledFont(const QString& wanted) { return InstalledFontFamily(services().fontFamilies(), wanted); }

// The image formats are read by the framework's own image plugins, so the
// image import component is always there.
bool ImageImportInstalled() { return true; }

}  // namespace

QString ScreenFont() {
    QString font = InstalledFont(QStringLiteral("ARIAL"));
    if (font.isEmpty()) font = InstalledFont(QStringLiteral("TIMES NEW ROMAN"));
    return font.isEmpty() ? QStringLiteral("System") : font;
}

void FORMMAIN::EventOpen() {
    VARACTIVE = 0;
    if (IBFLAG == 1 || ELFLAG == 1) return;
    try {
        SetWindowStateCode(0);
        TwipsPerPixelX = TwipsPerPixelY = 15;
        MSTATE(0) = false;
        DREFCOL = 0xFEFDFC;
        FillColourTable();
        // The image open dialogs do not offer this list: they offer the types
        // the installed image readers open (ImageTypeExtensions).
        ITSTRING = ImageImportInstalled() ? QStringLiteral("bmp;gif;jp2;jpg;jpeg;pdf;psd;pict;png;sgi;tga;tif;tiff")
                                          : QStringLiteral("pict");
        SFONT = ScreenFont();
        TPPX = TPPY = 1;
        MNUM = 30000;
        MousePointer(0);
        DHV2 = 0;
        label(QStringLiteral("Label2"))->setFont(ProgramFont(SFONT, 10, false));
        DEMOLOOP = true;
        DEMOVAR1 = DEMOVAR2 = DEMOVAR3 = 0;
        SetShown(false);
        SetLeftTop(1080 / TwipsPerPixelX, 975 / TwipsPerPixelY);
        FORMDEMO& demo = FORMDEMO::instance();
        demo.Show();
        // The demonstration hands over to the main window.
        SetShown(true);
        activateWindow();
        demo.Close();
        VARACTIVE = 0;
        NUMFOR = DetectNumberFormat();
        if (UNSTART == 0) UNREGIS();
        startupSequenceRan_ = true;
        if (VARACTIVE == 0 && TESTD2 != QLatin1String("CANCEL")) RunAsActivation([this] { ZFORM_Activate(); });
        PEXIT = QStringLiteral("N");
    } catch (...) {
        MousePointer(0);
        const QString tag = QStringLiteral("ERROR (FORMMAIN.Form.Open)");
        MBDUM = MsgBox(QStringLiteral("PLOTQUARRY Main Error...") + QChar(13) + QChar(13) + tag, 16, tag);
    }
}

void FORMMAIN::UNREGIS() {
    auto fail = [&] {
        ffile.clear();
        MousePointer(0);
        MBDUM = MsgBox(QStringLiteral("ERROR: Bad or missing startup file.") + QChar(13) + QChar(13) +
                           QStringLiteral("The proper version of the startup file Zavreg.dat must be in the same "
                                          "directory/folder as the main PLOTQUARRY program files. You may want to "
                                          "try re-starting the software.") +
                           QChar(13) + QChar(13) + QStringLiteral("Contact Customer Support for further assistance"),
                       16, QStringLiteral("Startup Error (FORMMAIN.UNREGIS)"));
        UNSTART = 1;
        FIRSTSTART = 0;
        TESTD2 = QStringLiteral("CANCEL");
        ZMNUEXIT_Click();
    };
    try {
        TESTMIN();
        if (!ImageImportInstalled()) {
            MBDUM = MsgBox(QStringLiteral("QuickTime is not installed on this computer... only PICT format Images "
                                          "can be digitized... and this software may not run properly.") +
                               QChar(13) + QChar(13) +
                               QStringLiteral("QuickTime is generally included as part of the Macintosh operating "
                                              "system.  The included sample images will not load with QuickTime "
                                              "installed... you should download QuickTime to this computer before "
                                              "attempting to digitize any images..."),
                           48, QStringLiteral("QuickTime Warning"));
        }
        if (fileroot.isEmpty()) fileroot = QCoreApplication::applicationDirPath();
        if (!fileroot.endsWith(QLatin1Char('/'))) fileroot += QLatin1Char('/');
        ffile = fileroot + kSettingsFileName;
        if (!QFileInfo(ffile).isFile()) return fail();
        const TextRead read = ReadTextLines(ffile, 1 << 20);
        if (!read.ok()) return fail();
        // A damaged file gives what it still holds; the quit keeps it beside the new one.
        if (ApplySettingsFile(read.lines) == SettingsFileRead::Bad) return fail();
        NormaliseMainGeometry();
        FitStoredGeometriesOnScreen();

        DUMCT14 = 1;
        GDELAY = 0;
        if (WindowState() == 0) {
            SetBounds(FV1, FV2, FV3, FV4);
            if (FORMDISP::exists() && FORMDISP::instance().isVisible()) {
                FORMDISP& w = FORMDISP::instance();
                w.move(Left() + (Width() - w.Width()) / 2, Top() + (Height() - w.Height()) / 2);
            }
        }
        DUMCT14 = 0;
        if (FV1A == 1) showMinimized();
        if (FV1A == 2) showMaximized();

        if (ZAVKEY != QLatin1String("G") && ZAVKEY != QLatin1String("X")) ZAVKEY = QStringLiteral("X");
        if (ZAVKEY == QLatin1String("X")) {
            setWindowTitle(QStringLiteral("PLOTQUARRY Version 5.2"));
            menuItem(QStringLiteral("MNUDIGGEL")).setVisible(false);
            menuItem(QStringLiteral("MNUDIGGEL")).setEnabled(false);
            menuItem(QStringLiteral("SEP4a")).setVisible(false);
            RefreshMenus();
            menuItem(QStringLiteral("MNUCUST")).setText(QStringLiteral("PLOTQUARRY Customer Support..."));
            menuItem(QStringLiteral("MNUABOUT")).setText(QStringLiteral("About PLOTQUARRY"));
            RefreshMenus();
        }
        if (ZAVKEY == QLatin1String("G")) {
            setWindowTitle(QStringLiteral("PLOTQUARRY gel Version 5.3"));
            menuItem(QStringLiteral("MNUGINFO")).setVisible(false);
            menuItem(QStringLiteral("MNUGINFO")).setEnabled(false);
            RefreshMenus();
            menuItem(QStringLiteral("MNUCUST")).setText(QStringLiteral("PLOTQUARRY gel Customer Support..."));
            menuItem(QStringLiteral("MNUABOUT")).setText(QStringLiteral("About PLOTQUARRY gel"));
            RefreshMenus();
        }
        showEditionPictures();
        if (SHOWLOOP == -1) MBDUM = MsgBox(QStringLiteral("SHOWLOOP IS ON..."), 48, QStringLiteral("Showloop"));
        ffile.clear();
    } catch (...) {
        DUMCT14 = 0;
        fail();
    }
}

void FORMMAIN::ZFORM_Activate() {
    helpers_.Guarded([&] {
        MousePointer(0);
        VARACTIVE = 1;
        // A start action still waiting for its timer tick is kept: activations
        // can come in pairs, and the second must not drop the user's choice.
        if (!(ACTIVEV1 != 0 && Timer1()->isEnabled())) ACTIVEV1 = 0;
        if (UNSTART == 0 && DISP < 4) {
            DHV2 = 6;
            FORMDISP& welcome = FORMDISP::instance();
            // Its frame, title bar included, is centred, leaving the heading
            // above it whole.
            welcome.move(static_cast<int>(Left() + (Width() - welcome.Width()) / 2.0),
                         static_cast<int>(Top() + (Height() - welcome.Height()) / 2.0));
            // The welcome window stays in front of the main window, which takes
            // no input while it is open.
            if (!welcome.isVisible()) {
                welcome.setWindowModality(Qt::ApplicationModal);
                welcome.winId();
                welcome.windowHandle()->setTransientParent(windowHandle());
            }
            // Closing the welcome window activates the main window, whose
            // start screen then takes the choice up; when a run of it is still
            // waiting, the next run does. The main window may have gone by
            // then (closed during the start-up, which quits).
            welcome.AfterClose = [self = QPointer<FORMMAIN>(this)] {
                if (self.isNull()) return;
                if (!self->isActiveWindow()) self->activateWindow();
                self->PostActivate();
            };
            welcome.Show();
            welcome.update();
        }
        auto takeChoice = [&](bool gel) {
            if (FORMDISP::exists()) FORMDISP::instance().Close();
            Timer1()->setEnabled(false);
            if (DISP == 1 || DISP == 11) {
                UNSTART = 1;
                ACTIVEV1 = 1;
            } else if (DISP == 2 || DISP == 12) {
                UNSTART = 1;
                ACTIVEV1 = gel ? 2 : 3;
            } else if (DISP == 3 || DISP == 13) {
                UNSTART = 0;
                KK = 1;
            }
        };
        if (UNSTART == 88 && ZAVKEY == QLatin1String("X")) takeChoice(false);
        if (UNSTART == 88 && ZAVKEY == QLatin1String("G")) takeChoice(true);
        if (UNSTART == 1) FIRSTSTART = 0;
        DUM = NUMFOR == 0 ? QStringLiteral(" Standard Format") : QStringLiteral(" International Format");
        if (UNSTART != 0) MENUON();
        if (UNSTART == 0 && KK == 1) {
            showScreen(Screen::Splash);
            if (ELFLAG == 1) return;
            setWindowTitle(ZAVKEY == QLatin1String("G") ? QStringLiteral("PLOTQUARRY gel")
                                                         : QStringLiteral("PLOTQUARRY"));
            MENUON();
            KK = 0;
            hideScreens();
            // A choice made in the welcome window meanwhile is for the next run.
            if (UNSTART != 88) {
                UNSTART = 1;
                FIRSTSTART = 0;
            }
        }
        MENUCHECK();
        // No menus while the welcome window waits for a choice.
        if (FORMDISP::exists() && FORMDISP::instance().isVisible()) MENUOFF();
        Timer1()->setEnabled(ACTIVEV1 != 0);
    });
}

void FORMMAIN::Timer1_Action() {
    try {
        if (UNSTART == 1 && ACTIVEV1 == 1) {
            Timer1()->setEnabled(false);
            ZMNUDIGXY_Click();
            ACTIVEV1 = 0;
        }
        if (UNSTART == 1 && ACTIVEV1 == 2) {
            Timer1()->setEnabled(false);
            ZMNUDIGGEL_Click();
            ACTIVEV1 = 0;
        }
        if (UNSTART == 1 && ACTIVEV1 == 3) {
            Timer1()->setEnabled(false);
            ZMNULOAD_Click();
            ACTIVEV1 = 0;
        }
    } catch (...) {
    }
}

}  // namespace pq
