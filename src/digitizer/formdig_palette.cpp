// The icon palette: the strip above the instruction panel with a twin for
// every set-up icon of the scan mode, the setup table's rows for the mode,
// the icons switched on and off as one set, and the follow arrows.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "digitizer/engine/setup_icon_table.h"
#include "digitizer/engine/setup_palette.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/menus.h"
#include "platform/shapes.h"

namespace pq {

namespace {

// The set-up icons in the order they are switched on and off.
const char* const kSwitchedIcons[] = {"Imagecol1", "Imagecol2", "Imagecol3", "Imagex1", "Imagex2", "Imagey1",
                                      "Imagey2",   "Imageend",  "Imagebeg",  "Imageline", "Imagell", "Imageul",
                                      "Imagefl",   "Imagegr",   "Imagelc",   "Imagerc"};

// Changes only whether the icons react, not whether they show. The set has three parts: the named
// icons, the ten indexed Imagepb canvases and Imagep1 to Imagep3.
void SwitchIcons(FORMDIG& w, bool on) {
    for (const char* name : kSwitchedIcons) w.control(QString::fromLatin1(name))->setEnabled(on);
    for (int i = 0; i <= 9; ++i) w.canvas(QStringLiteral("Imagepb"), i)->setEnabled(on);
    for (const char* name : {"Imagep1", "Imagep2", "Imagep3"}) w.control(QString::fromLatin1(name))->setEnabled(on);
}

// Copies the picture of a picture store into `target` as its backdrop.
void TakePicture(FORMDIG& w, Canvas* target, const QString& store) {
    target->SetBackdrop(w.canvas(store)->Backdrop());
}

}  // namespace

// Rebuilds the palette for the current mode: places the strip, renews the rows of the setup table,
// then moves each twin and shows or hides its icon. SM2, SM, GREM, MLM, PA and PAM must hold their
// new values before the call.
void FORMDIG::DDRAWICON2() {
    helpers_.Guarded([&] {
        TESTMIN();
        QWidget* strip = control(QStringLiteral("Imagebkg"));
        // Has to be tested before the strip is made visible below, or the icons would never be
        // switched on here.
        if (!ControlVisible(strip)) DICONON();
        // An empty map goes in first, so a mode without setup rows does not keep the map of the
        // mode before it.
        StoreSetupRowMap(SetupRowMap{});

        BevelButton* panel1 = Panel3D1();
        // The strip sits above the instruction panel's height: a window 600 high with a panel of
        // 80 and a strip of 40 puts its top at 480.
        const int stripTop = Height() - panel1->height() - DHEIGHT2;
        SetControlBounds(strip, 0, stripTop, Width() - DWIDTH, DHEIGHT2);
        strip->setVisible(true);
        // Panel3D6 gets exactly the strip's place and covers it when shown; whether it shows is
        // not decided here.
        SetControlBounds(Panel3D6(), 0, stripTop, Width() - DWIDTH, DHEIGHT2);

        const PaletteLayout palette = PaletteLayoutFor(SM2, SM, GREM, MLM, PA, PAM, DHEIGHT2);
        const SetupRowMap rows = SetupRowMapFor(SM2, SM, PAM);
        // If no palette branch applied and the mode has no rows, the grid keeps its present
        // contents.
        if (palette.branchApplied || rows.rows > 0) {
            StoreSetupRowMap(rows);
            ListBox* grid = Grid1();
            // The old rows are dropped before DDGROWS blank ones are added, so repeated calls do
            // not pile rows up.
            grid->DeleteAllRows();
            for (int r = 0; r < DDGROWS; ++r) grid->AddRow({QString()});
        }
        DUMCT = static_cast<float>(palette.end);
        const int top = ControlTop(panel1);
        for (const PaletteSlot& slot : palette.twins) {
            // The result is dereferenced at once, so each code the layout hands out needs an entry
            // in the icon table.
            const SetupIconEntry& entry = *SetupIconByCode(slot.code);
            QWidget* twin = canvas(entry.twin, slot.index);
            QWidget* icon = canvas(entry.icon, slot.index);
            // The slot's top is counted from the top of Panel3D1, its left from the window's edge.
            // The twin is moved even when its icon stays hidden.
            MoveControl(twin, slot.left, top + slot.top);
            if (slot.iconShown) {
                twin->setVisible(true);
                icon->setVisible(true);
            } else {
                // Only the icon is hidden; the twin keeps whatever visibility it had.
                icon->setVisible(false);
            }
        }
        // Comes after the loop so that it overrides a slot that has just shown the colour icon.
        if (palette.colourHidden) {
            shape(QStringLiteral("Picture2"))->setVisible(false);
            canvas(QStringLiteral("Imagecol1a"))->setVisible(false);
            canvas(QStringLiteral("Imagecol1"))->setVisible(false);
        }
        // Can only bring the divider icon up; hiding it is left to ShowDivider.
        if (palette.dividerShown) control(QStringLiteral("Imageline"))->setVisible(true);

        DDRAWICON1();
        DDRAWGRID();
    });
}

// Locks the slide command together with the icons, whatever the set-up stage; DICONON is the
// counterpart.
void FORMDIG::DICONOFF() {
    helpers_.Guarded([&] {
        FORMDIG_menu().item(QStringLiteral("MNUSLIDE")).setEnabled(false);
        SwitchIcons(*this, false);
    });
}

void FORMDIG::DICONON() {
    helpers_.Guarded([&] {
        // Code 6 enables the slide command again, even when the icons themselves stay off.
        helpers_.MenuCommand(6);
        // SwitchIcons treats the icons as one set, so the state of Imagecol1 tells that of the
        // others, and a set that is already on is left alone.
        if (SETM == 1 && !canvas(QStringLiteral("Imagecol1"))->isEnabled()) SwitchIcons(*this, true);
    });
}

// Puts the follow arrow beside the mode icon, on the side towards which the line is followed. With
// the mode icon hidden it returns early and leaves the arrow untouched.
void FORMDIG::DDARROW() {
    helpers_.Guarded([&] {
        Canvas* mode = canvas(QStringLiteral("Imagetemp3"));
        if (!ControlVisible(mode)) return;
        Canvas* arrow = canvas(QStringLiteral("Imagetemp4"));
        // Hidden before the choice is made, so a combination without an arrow simply leaves it
        // hidden.
        arrow->setVisible(false);
        int store = 0;  // Imagear<n>a
        if (SM >= 1 && SM <= 3) {
            if (PA == 3) store = LD == 1 ? 5 : 6;
            else if (LL == 1) store = LD == 1 ? 1 : LD == 2 ? 2 : 0;
            else if (LL == 2) store = LD == 1 ? 3 : LD == 2 ? 4 : 0;
            // The mid-line branch above gives 6 for every LD other than 1; this takes it back when
            // LD is neither 1 nor 2.
            if (PA == 3 && LD != 1 && LD != 2) store = 0;
        } else if (SM == 4 && AUTOM == 1) {
            // In this mode an arrow appears only while automatic increments are on.
            store = LD == 1 ? 7 : LD == 2 ? 8 : 0;
        }
        if (store > 0) {
            TakePicture(*this, arrow, QStringLiteral("Imagear%1a").arg(store));
            // Odd pictures go with left to right, even ones with right to left. LL = 2 with LD = 1
            // gives picture 3, so the arrow stands right of the icon, one pixel clear of it.
            const bool right = store % 2 == 1;
            const int left = right ? ControlLeft(mode) + mode->width() + 1 : ControlLeft(mode) - arrow->width() - 1;
            MoveControl(arrow, left, ControlTop(mode) + 4);
            arrow->setVisible(true);
        }
        Graphics& g = arrow->graphics();
        // Cleared first so that nothing of the former arrow shows through; the new picture is then
        // stretched over the whole canvas, if there is one.
        g.ClearRect(0, 0, arrow->width(), arrow->height());
        if (const PictureHandle& p = arrow->Backdrop())
            g.DrawPicture(*p, 0, 0, arrow->width(), arrow->height(), 0, 0, p->width(), p->height());
    });
}

void FORMDIG::DDARROW2() {
    helpers_.Guarded([&] {
        Canvas* arrow = canvas(QStringLiteral("Imagetemp2"));
        QWidget* upper = control(QStringLiteral("Imageul"));
        QWidget* lower = control(QStringLiteral("Imagell"));
        int store = 0;
        // Without a matching side and direction the arrow keeps its picture and its left position.
        int left = ControlLeft(arrow);
        if (LL == 1 && LD == 1) store = 1, left = ControlLeft(upper) + upper->width();
        else if (LL == 1 && LD == 2) store = 2, left = ControlLeft(upper) - 21;
        else if (LL == 2 && LD == 1) store = 3, left = ControlLeft(lower) + lower->width();
        else if (LL == 2 && LD == 2) store = 4, left = ControlLeft(lower) - 21;
        if (store > 0) TakePicture(*this, arrow, QStringLiteral("Imagear%1").arg(store));
        // Lies between the two icons: tops at 100 and 140 with a height of 20 give 110. A half
        // pixel is cut off.
        const int top = static_cast<int>((ControlTop(upper) + ControlTop(lower) - lower->height()) / 2.0);
        MoveControl(arrow, left, top);
        // The arrow follows the upper icon, even when it stands beside the lower one. An icon
        // moved off the left edge counts as hidden.
        if (ControlLeft(upper) > 0 && ControlVisible(upper)) arrow->setVisible(true);
        if (ControlLeft(upper) < 0 || !ControlVisible(upper)) arrow->setVisible(false);
    });
}

}  // namespace pq
