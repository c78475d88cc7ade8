// The window made ready for the chosen scan mode: its picture and title
// suffix, the option menu items it offers, the set-up table's columns, and
// the strip right of the image and the band below it.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/menus.h"
#include "platform/shapes.h"

#include <cmath>

namespace pq {

namespace {

bool In(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}

// Show Me! suits the loaded sample image in these modes; with no sample it always shows.
bool ShowMeSuits(int32_t sample, int32_t sm2) {
    switch (sample) {
    case 0: return true;
    case 1:
    case 2:
    case 3: return sm2 == 1;
    case 4: return sm2 == 2;
    case 5: return sm2 == 9;
    default: return false;
    }
}

// The caption the bar's table gives the item `name`.
QString MenuRowCaption(const char* name) {
    for (const MenuRow& row : FormDigMenuRows())
        if (row.name == QLatin1String(name)) return row.text;
    return QString();
}

}  // namespace

void FORMDIG::applyModePicture() {
    TEMP7 = ScanModeTitleSuffix(SM2);
    Canvas* mode = canvas(QStringLiteral("Imagetemp3"));
    mode->Refresh(true);
    if (SM2 < 1 || SM2 > 10) return;
    mode->SetBackdrop(canvas(QStringLiteral("Imagemode%1").arg(SM2))->Backdrop());
    if (const PictureHandle p = mode->Backdrop())
        mode->graphics().DrawPicture(*p, 0, 0, mode->width(), mode->height(), 0, 0, p->width(), p->height());
}

void FORMDIG::applyModeMenus() {
    MenuModel& menus = FORMDIG_menu();
    const struct {
        const char* item;
        bool shown;
    } table[] = {
        {"MNUPAM1", In(SM2, {1, 2, 5, 6})},
        {"MNULSL", In(SM2, {1, 2, 4, 5, 6}) && PA == 2},
        {"MNUPAM2", In(SM2, {9, 10})},
        {"MNUBAR", SM2 == 4},
        {"MNUSIDE", In(SM2, {3, 6})},
        {"MNUDIR", SM2 >= 1 && SM2 <= 9},
        {"MNUINC", SM2 == 9},
        {"MNULDS", In(SM2, {3, 6})},
        {"MNUPBAR", SM2 == 2 && MLM == 1},
        {"MNUPBAR2", SM2 == 2 && MLM == 1},
        {"MNURES", SM2 >= 1 && SM2 <= 9},
        {"MNUSPEED", SM2 >= 1 && SM2 <= 8},
        {"MNUERA", true},
        {"MNUVERT", SM == 2},
        {"MNUSYMB", In(SM2, {9, 10})},
        {"MNUCOL", SM2 >= 1 && SM2 <= 9},
        {"MNUSCREEN", true},
        {"MNUPAU", false},
    };
    for (const auto& row : table) menus.item(QString::fromLatin1(row.item)).setVisible(false);
    for (const auto& row : table)
        if (row.shown) menus.item(QString::fromLatin1(row.item)).setVisible(true);
    // The raster modes name the direction item by what it sets there; the
    // other modes give it its own caption back, since the one menu model
    // lives for the whole run.
    menus.item(QStringLiteral("MNUDIR"))
        .setText(SM2 == 7 || SM2 == 8 ? QStringLiteral("Digitizing Direction") : MenuRowCaption("MNUDIR"));
    // The set-up table's columns.
    Grid1()->SetColumnWidths(QStringLiteral("24%,22%,22%,35%"));
    const QStringList headings = {"Setup", SM == 5 ? "Pos" : "Xpos", SM == 5 ? "Pos" : "Ypos", "Value"};
    for (int c = 0; c < 4; ++c) Grid1()->SetHeading(c, headings[c]);
}

void FORMDIG::applyModeLayout() {
    ShapeControl* frame = Shape1();
    ListBox* grid = Grid1();
    ShapeControl* modePanel = Panel3D7();
    // Group A: the zoom box and its frame, the sizes of the table and the mode panel.
    grid->resize(frame->width(), Height() - frame->height() - DHEIGHT - 3);
    modePanel->resize(frame->width(), DHEIGHT2);
    MoveControl(frame, Width() - frame->width() - 1, 2);
    MoveControl(ImageControl1(), ControlLeft(frame) + 3, ControlTop(frame) + 3);
    frame->setVisible(true);
    DoEventsOnce();
    ImageControl1()->setVisible(true);
    // The crosshair at the image centre.
    VX = static_cast<int32_t>(std::lround(iWidth / 2.0));
    VY = static_cast<int32_t>(std::lround(iDepth / 2.0));
    DCMOVE2();
    DoEvents(20);
    DCMOVE2();
    DWTEST();
    // Group B.
    MoveControl(grid, ControlLeft(frame), ControlTop(frame) + frame->height() + 1);
    grid->setVisible(true);
    BevelButton* panel = Panel3D1();
    MoveControl(modePanel, ControlLeft(frame), Height() - panel->height() - modePanel->height());
    modePanel->setVisible(true);
    QWidget* swatch = control(QStringLiteral("Picture2"));
    swatch->resize(static_cast<int>(std::lround(0.32 * grid->width())), 10);
    MoveControl(swatch, ControlLeft(grid) + grid->width() - swatch->width() - 1, ControlTop(grid) + 17);
    swatch->setVisible(true);
    QWidget* swatch2 = control(QStringLiteral("Picture2a"));
    MoveControl(swatch2, ControlLeft(swatch) + swatch->width() / 2 + 1, ControlTop(swatch));
    MoveControl(panel, 0, Height() - panel->height());
    panel->resize(Width() - DWIDTH, panel->height());
    panel->setEnabled(true);
    panel->setVisible(true);
    PANTEXT1();
    control(QStringLiteral("Line1"))->setVisible(true);
    control(QStringLiteral("Line2"))->setVisible(true);
    TextField* value = Text1();
    MoveControl(value, ControlLeft(panel) + (panel->width() - value->width()) / 2,
                ControlTop(panel) + (panel->height() - value->height()) / 2 + 8);
    PushButton* main = Command1();
    MoveControl(main, ControlLeft(frame) + 16, ControlTop(panel) + 5);
    main->resize(frame->width() - 33, panel->height() - 11);
    main->setVisible(true);
    BevelButton* erase = Command3();
    MoveControl(erase, ControlLeft(frame) - erase->width() - 6, ControlTop(panel) - erase->height() - 4);
    MoveControl(Command9(), ControlLeft(erase), ControlTop(erase));
    Command9()->setVisible(ShowMeSuits(DEMOVAR1, SM2));
    // Group C: the mode picture centred in its panel, the arrow over it.
    Canvas* mode = canvas(QStringLiteral("Imagetemp3"));
    MoveControl(mode, ControlLeft(modePanel) + modePanel->width() / 2 - mode->width() / 2,
                ControlTop(modePanel) + modePanel->height() / 2 - mode->height() / 2);
    mode->setVisible(true);
    DDARROW();
    erase->SetIcon(canvas(QStringLiteral("Imagerase1"))->Backdrop());
    erase->SetCaption(QString());
}

}  // namespace pq
