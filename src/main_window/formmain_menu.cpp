// The main menu bar and its enabling: codes 1 and 2 switch the four menus
// on and off around the main window's waits, code 3 recomputes the data
// commands from the current data set.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/menu_state.h"
#include "dataset/polar.h"
#include "platform/canvas.h"
#include "platform/menus.h"

#include <QCoreApplication>

namespace pq {

// An empty parent marks a menu of the bar; the other rows name the menu they belong to. The names
// are the keys for menuItem() and for binding handlers, while the texts are only starting values,
// since UNREGIS and recomputeMenus rewrite several of them.
QList<MenuRow> FormMainMenuRows() {
    auto item = [](const char* name, const char* text, const char* parent, const char* shortcut = "") {
        MenuRow r;
        r.name = QString::fromLatin1(name);
        r.text = QString::fromLatin1(text);
        r.parent = QString::fromLatin1(parent);
        r.shortcut = QString::fromLatin1(shortcut);
        return r;
    };
    // Separators have names of their own so that they can be addressed singly: UNREGIS hides SEP4a
    // together with MNUDIGGEL.
    return {
        item("MNUFILE", "&File", ""),
        item("MNUCLIP", "&Copy Data to Clipboard...", "MNUFILE", "Cmd+C"),
        item("MNUPASTE", "&Paste (x,y) Data from Clipboard...", "MNUFILE", "Cmd+V"),
        item("SEP1", "-", "MNUFILE"),
        item("MNULOAD", "&Load (x,y) Data...", "MNUFILE", "Cmd+L"),
        item("MNUAPPEND", "&Append (x,y) Data...", "MNUFILE"),
        item("MNUTRANS", "&Transform (x,y) Data Resolution...", "MNUFILE", "Cmd+T"),
        item("MNUSAVE", "&Save Data...", "MNUFILE", "Cmd+S"),
        item("MNUSAVEF", "Data &Format (Save)", "MNUFILE"),
        item("MNUSAVEF1", "ASCII Text [Tab]", "MNUSAVEF"),
        item("MNUSAVEF2", "ASCII Text [,]", "MNUSAVEF"),
        item("MNUSAVEF3", "JCAMP DX", "MNUSAVEF"),
        item("MNUVIEW", "&View Data...", "MNUFILE"),
        item("SEP2", "-", "MNUFILE"),
        item("MNUPRINT", "&Print Data...", "MNUFILE"),
        item("MNUCLEAR", "&Clear Data", "MNUFILE", "Cmd+E"),
        item("MNURESET", "&Restore All Default Settings", "MNUFILE"),
        item("SEP3", "-", "MNUFILE"),
        item("MNUSCAN2", "Scan/Modify Image...", "MNUFILE", "Cmd+M"),
        item("SEP4", "-", "MNUFILE"),
        item("MNUEXIT", "&Quit", "MNUFILE", "Cmd+Q"),
        item("MNUDIG", "&Digitize", ""),
        item("MNUDIGXY", "&Digitize (x,y) Graph Image...", "MNUDIG", "Cmd+D"),
        item("MNUDIGRET", "&Return to Current (x,y) Graph Image...", "MNUDIG", "Cmd+R"),
        item("SEP4a", "-", "MNUDIG"),
        item("MNUDIGGEL", "Digitize &Gel Image...", "MNUDIG", "Cmd+G"),
        item("MNUGDATA", "&Graph", ""),
        item("MNUGRAPH", "&Graph/Modify (x,y) Data...", "MNUGDATA"),
        item("MNUHELP", " &Help", ""),
        item("MNUHHELP", "&Help...", "MNUHELP", "Cmd+1"),
        item("MNUHSTART", "&Show Startup Screen", "MNUHELP", "Cmd+2"),
        item("SEP5", "-", "MNUHELP"),
        item("MNUCUST", "&PLOTQUARRY Customer Support...", "MNUHELP"),
        item("MNUABOUT", "&About PLOTQUARRY", "MNUHELP"),
        item("MNUGINFO", "&Other Products...", "MNUHELP"),
    };
}

// The first call builds the model and later calls return the same one, so a text or state set here
// shows in every window that uses it. That first call must come after the application object
// exists, because instance() is null before then.
MenuModel& FORMMAIN::FORMMAIN_menu() {
    static auto* model = new MenuModel(FormMainMenuRows(), QCoreApplication::instance());
    return *model;
}

MenuItem& FORMMAIN::menuItem(const QString& name) { return FORMMAIN_menu().item(name); }

namespace {

// The main window's block of the menu state save area: its valid mark and
// the enabled states of these twelve items.
const QStringList& BlockItems() {
    // The four bar menus, then the eight data commands that step g of recomputeMenus switches. A
    // command added there belongs in this list too, or its state is left out of the block.
    static const QStringList items = {"MNUFILE",   "MNUDIG",   "MNUGDATA", "MNUHELP",
                                      "MNUVIEW",   "MNUCLIP",  "MNUAPPEND", "MNUTRANS",
                                      "MNUSAVE",   "MNUPRINT", "MNUCLEAR", "MNUGRAPH"};
    return items;
}

}  // namespace

// MENUVAR carries the request. Codes 1 and 2 are remembered in menusWanted_ even during a hold,
// when the menus themselves stay off; ReleaseCommands later applies the remembered wish. With a
// hold active and code 1, menusWanted_ becomes true but `on` is false.
void FORMMAIN::EventEnableMenuItems() {
    helpers_.Guarded([&] {
        MenuStateBlock block(0, BlockItems());
        block.Run(FORMMAIN_menu(), [&] {
            if (MENUVAR == 1 || MENUVAR == 2) menusWanted_ = MENUVAR == 1;
            const bool held = CommandsHeld();
            const bool on = MENUVAR == 1 && !held;
            // Code 3 without a hold leaves the four menus as they are; during a hold any code
            // turns them off again.
            if (MENUVAR == 1 || MENUVAR == 2 || held)
                FORMMAIN_menu().setItemsEnabled({"MNUFILE", "MNUDIG", "MNUGDATA", "MNUHELP"}, on);
            if (MENUVAR == 3) recomputeMenus();
        });
    });
}

void FORMMAIN::HoldCommands() {
    // MENUOFF records "off" as the latest wish, so the earlier wish is kept here and put back
    // afterwards. Otherwise the last release would leave the menus off.
    const bool wanted = menusWanted_;
    ++commandHolds_;
    if (commandHolds_ == 1) {
        MENUOFF();
        menusWanted_ = wanted;
    }
}

// Only the release that brings the count to 0 acts; a surplus call is ignored. CommandsHeld() also
// counts a shown panel, so a panel must be hidden before its release, as ChooseGelColumns does, or
// MENUON would leave the menus off.
void FORMMAIN::ReleaseCommands() {
    if (commandHolds_ == 0) return;
    if (--commandHolds_ > 0) return;
    if (menusWanted_) MENUON();
    else MENUOFF();
}

// The order of the steps matters: later ones overwrite the captions and enabled states set by
// earlier ones.
void FORMMAIN::recomputeMenus() {
    auto item = [](const char* name) -> MenuItem& { return menuItem(QString::fromLatin1(name)); };

    // a. The standing background picture.
    if (Canvas* back = canvas(QStringLiteral("Image7"))) {
        back->move((Width() - back->width()) / 2, 25);
        back->show();
    }

    // b. The coordinate label.
    const bool polar = THETAT(7) == 1;
    CC = DataPairName();
    const QString label = CC;

    // c. Captions by edition.
    auto dataCaptions = [&](const QString& view, const QString& kind) {
        // `kind` brings its own trailing space, so an empty one gives "&Save Data..." without a
        // double space.
        item("MNUVIEW").setText(view);
        item("MNUCLIP").setText("&Copy " + kind + "Data to Clipboard...");
        item("MNUSAVE").setText("&Save " + kind + "Data...");
        item("MNUPRINT").setText("&Print " + kind + "Data...");
        item("MNUCLEAR").setText("&Clear " + kind + "Data");
    };
    // These captions last only while there is no data; step g replaces them otherwise.
    if (ZAVKEY == QLatin1String("X")) dataCaptions("View " + label + " Data...", label + " ");
    if (ZAVKEY == QLatin1String("G")) dataCaptions(QStringLiteral("&View Data..."), QString());

    // d. The return item starts hidden.
    item("MNUDIGRET").setVisible(false);
    // Undoes the "Digitize New" caption that offerReturn may have set in an earlier run.
    item("MNUDIGXY").setText(QStringLiteral("&Digitize (x,y) Graph Image..."));

    // A point counts as missing only when both coordinates are 0; (0, 12) is placed.
    auto placed = [](float x, float y) { return !(x == 0 && y == 0); };
    // FTT has to be "D" here, because MNUDIGRET_Action returns without opening the window for any
    // other value.
    auto offerReturn = [&](const QString& caption) {
        item("MNUDIGRET").setVisible(true);
        item("MNUDIGRET").setText(caption);
        item("MNUDIGXY").setText(QStringLiteral("&Digitize New (x,y) Graph Image..."));
        FTT = QStringLiteral("D");
    };
    // After a digitizer session a reference point may have x = 0, as long as it is placed. Without
    // one, every x must differ from 0 as well.
    const bool entered = DI == QLatin1String("D") || FTT == QLatin1String("D");
    // e. Return to a Cartesian image.
    if (SM != 5 && (entered || (XX0 != 0 && XX1 != 0 && XX2 != 0 && XX3 != 0))) {
        if (placed(XX0, YY0) && placed(XX1, YY1) && placed(XX2, YY2) && placed(XX3, YY3))
            offerReturn("&Return to Current " + label + " Graph Image...");
    }
    // f. Return to a polar image.
    if (SM == 5 && (entered || (PXX0 != 0 && PXX1 != 0 && PXX2 != 0))) {
        if (placed(PXX0, PYY0) && placed(PXX1, PYY1) && placed(PXX2, PYY2))
            offerReturn("&Return to Current " + label + " Image...");
    }

    // g. The data commands.
    const bool data = NUM >= 2 || DINDEX >= 2;
    // All eight are switched together first; the polar rule and step h then only take commands
    // away.
    FORMMAIN_menu().setItemsEnabled(
        {"MNUVIEW", "MNUCLIP", "MNUAPPEND", "MNUTRANS", "MNUSAVE", "MNUPRINT", "MNUCLEAR", "MNUGRAPH"}, data);
    // When both kinds are present the gel captions win, being set last: NUM = 5 with DINDEX = 3
    // reads "&View gel Data...". SaveBeforeNewImage names the gel results first in the same way.
    if (data) {
        if (NUM >= 2) dataCaptions("&View " + label + " Data...", label + " ");
        if (DINDEX >= 2) dataCaptions(QStringLiteral("&View gel Data..."), QStringLiteral("gel "));
        // MNUGRAPH stays enabled for polar data, and its command answers with a message instead of
        // opening the graph window.
        if (polar) {
            item("MNUTRANS").setEnabled(false);
            item("MNUAPPEND").setEnabled(false);
        }
    }
    // h. Too few points to graph or transform.
    if (NUM < 2) {
        // Needed for gel results alone: NUM = 0 with DINDEX = 4 passes the test in step g, yet
        // there are no pairs to draw.
        item("MNUGRAPH").setEnabled(false);
        item("MNUTRANS").setEnabled(false);
    }
    // i. The save format's check mark.
    if (FTF == 0) FTF = 1;
    // Exactly one format is marked for 1 to 3: FTF = 2 checks MNUSAVEF2 and clears the other two.
    // A negative value leaves the marks untouched.
    if (FTF > 0) {
        for (int i = 1; i <= 3; ++i) menuItem(QStringLiteral("MNUSAVEF") + QString::number(i)).setChecked(FTF == i);
    }
}

}  // namespace pq
