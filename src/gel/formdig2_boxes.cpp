// The gel window's box and peak arrays: records of the layer of their
// container, reached by name and index like controls; and the box controls
// made from the box arrays.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/formdig2_layout.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/listbox.h"

namespace pq {

namespace {

// Turns the box arrays, which hold image pixels, into screen records. For each box, Shape2 holds
// the bounds and colour, four edge records copy them to draw the frame, and SLABEL2 is placed
// relative to it. Controls are first created by LoadBoxControls, then positioned by
// ShowBoxControls, while GDRAWGRID1 writes the coordinates to the grid. Later changes to Shape2 do
// not reach the edges or label until SHAPE2D and GDRAWLABEL1 run again.
const QString kEdges[] = {QStringLiteral("ShapeL1"), QStringLiteral("ShapeL2"), QStringLiteral("ShapeL3"),
                          QStringLiteral("ShapeL4")};

}  // namespace

// An unknown name gives null, which the lookups below turn into a null element, false or an empty
// list.
RecordLayer* FORMDIG2::layerOf(const QString& name) const { return arrayLayers_.value(name); }

Record* FORMDIG2::element(const QString& name, int index) const {
    RecordLayer* layer = layerOf(name);
    return layer != nullptr ? layer->element(name, index) : nullptr;
}

Record* FORMDIG2::NewControlElement(const QString& name, int index) {
    RecordLayer* layer = layerOf(name);
    return layer != nullptr ? layer->NewElement(name, index) : nullptr;
}

bool FORMDIG2::CloseControlElement(const QString& name, int index) {
    RecordLayer* layer = layerOf(name);
    return layer != nullptr && layer->CloseElement(name, index);
}

QList<int> FORMDIG2::elementIndices(const QString& name) const {
    RecordLayer* layer = layerOf(name);
    return layer != nullptr ? layer->indices(name) : QList<int>();
}

Record* FORMDIG2::Shape2(int i) const { return element(QStringLiteral("Shape2"), i); }
Record* FORMDIG2::SLABEL2(int i) const { return element(QStringLiteral("SLABEL2"), i); }
Record* FORMDIG2::Line1(int i) const { return element(QStringLiteral("Line1"), i); }

// At a scale of 2, a box from 10 to 30 gets left 2 * 10.5 = 21 and width 2 * 20.5 = 41. iWidth and
// iDepth must not be zero, as they divide.
QRect FORMDIG2::BoxOnScreen(int i) const {
    // Box edges land on the centres of their first pixel column and row; each
    // value is converted on its own.
    const double fx = static_cast<double>(SSX) / iWidth, fy = static_cast<double>(SSY) / iDepth;
    return QRect(WholePixels(fx * (GBOXL(i) + 0.5)), WholePixels(fy * (GBOXT(i) + 0.5)),
                 WholePixels(fx * (GBOXR(i) - GBOXL(i) + 0.5)), WholePixels(fy * (GBOXB(i) - GBOXT(i) + 0.5)));
}

// Shape2 is the source of the colour, so its border colour must be set before this call.
void FORMDIG2::SHAPE2DCOLOR(int i) {
    const Record* box = Shape2(i);
    if (box == nullptr) throw OutOfBoundsError("Shape2: no such element");
    for (const QString& name : kEdges) {
        Record* edge = element(name, i);
        if (edge == nullptr) throw OutOfBoundsError("ShapeL: no such element");
        edge->SetFillColor(static_cast<int>(box->BorderColor()));
    }
}

// SHAPE2DCOLOR throws if the box or an edge is missing, which is why the pointers below are used
// without a test.
void FORMDIG2::SHAPE2D(int i) {
    SHAPE2DCOLOR(i);
    const Record* box = Shape2(i);
    const QRect r(box->Left(), box->Top(), box->Width(), box->Height());
    const int t = box->BorderWidth();
    // The right and bottom strips start on the last column and row: a box at left 10 with width 50
    // has its right strip at 59.
    const QRect edges[] = {
        QRect(r.left(), r.top(), t, r.height()), QRect(r.left() + r.width() - 1, r.top(), t, r.height()),
        QRect(r.left(), r.top(), r.width(), t), QRect(r.left(), r.top() + r.height() - 1, r.width(), t)};
    // One hidden edge is enough to show all four again.
    bool hidden = false;
    for (int k = 0; k < 4; ++k) {
        Record* edge = element(kEdges[k], i);
        edge->SetBounds(edges[k].x(), edges[k].y(), edges[k].width(), edges[k].height());
        hidden = hidden || !edge->Visible();
    }
    if (hidden)
        for (const QString& name : kEdges) element(name, i)->SetVisible(true);
}

void FORMDIG2::SHAPE2DCLOSE(int i) {
    for (const QString& name : kEdges) CloseControlElement(name, i);
}

// Creating a number that is still in use throws, so old controls must be closed before boxes are
// rebuilt.
void FORMDIG2::LOADSHAPE2(int i) {
    if (NewControlElement(QStringLiteral("Shape2"), i) == nullptr) throw OutOfBoundsError("Shape2: element exists");
}

void FORMDIG2::LOADSHAPE2L(int i) {
    JJ = 1;
    for (const QString& name : kEdges)
        if (NewControlElement(name, i) == nullptr) throw OutOfBoundsError("ShapeL: element exists");
    // The edges wait above the visible area until SHAPE2D gives them real bounds; otherwise they
    // could show at a stale position.
    for (const QString& name : kEdges) element(name, i)->SetTop(-100);
    for (const QString& name : kEdges) element(name, i)->SetVisible(true);
    JJ = 0;
}

void FORMDIG2::LOADSLABEL2(int i) {
    if (NewControlElement(QStringLiteral("SLABEL2"), i) == nullptr) throw OutOfBoundsError("SLABEL2: element exists");
}

// PGLP picks the side. For a box at left 100, width 40, and a label 12 wide, the label's left is
// 101 for 0 (inside), 88 for 1 (left of the box) and 140 for 2 (right of it). Other values leave
// it where it is.
void FORMDIG2::GDRAWLABEL1(int i) {
    LABW(31, i);
    const Record* box = Shape2(i);
    Record* label = SLABEL2(i);
    if (box == nullptr || label == nullptr) throw OutOfBoundsError("SLABEL2: no such element");
    switch (PGLP) {
        case 0:
            label->SetBounds(box->Left() + 1, box->Top() + 1, label->Width(), label->Height());
            break;
        case 1:
            label->SetBounds(box->Left() - label->Width(), box->Top(), label->Width(), label->Height());
            break;
        case 2:
            label->SetBounds(box->Left() + box->Width(), box->Top(), label->Width(), label->Height());
            break;
        default:
            break;
    }
}

// Sequence lanes take their own label. In modes 2 and 3 the pair is used when both values are
// positive, so 3 and 2 give 3, BandDot, 2; if either is 0 the caption is the plain box number.
QString FORMDIG2::BoxCaption(int i) const {
    if (GSM == 1 && GSQ == 2) return SEQLAB(i);
    if ((GSM == 2 || GSM == 3) && GBOXV1(i) > 0 && GBOXV2(i) > 0)
        return myCStr(GBOXV1(i)).trimmed() + BandDot + myCStr(GBOXV2(i)).trimmed();
    return myCStr(i);
}

void FORMDIG2::GDRAWGRID1(int i) {
    helpers_.Guarded([&] {
        const int r = i - 1;
        if (r < 0 || r >= Grid1()->ListCount()) throw OutOfBoundsError("Grid1: no such row");
        QString first;
        if (GCOUNT >= 0 && GCOUNT <= 2) {
            first = myCStr(i);
            if ((GSM == 2 || GSM == 3) && GBOXV1(i) > 0 && GBOXV2(i) > 0)
                first = myCStr(GBOXV1(i)).trimmed() + BandDot + myCStr(GBOXV2(i)).trimmed();
        }
        if (GCOUNT == 3) first = myCStr(SEGNAME(i));
        // Comes after the general rule so that it replaces the number for sequence lanes.
        if (GSM == 1 && GSQ == 2 && (GCOUNT == 0 || GCOUNT == 1)) first = SEQLAB(i);
        Grid1()->SetCell(r, 0, first);
        Grid1()->SetCell(r, 1, myCStr(GBOXL(i)));
        Grid1()->SetCell(r, 2, myCStr(GBOXT(i)));
        // The last two columns hold width and height, not the right and bottom edges: 100 to 180
        // shows as 80.
        Grid1()->SetCell(r, 3, myCStr(GBOXR(i) - GBOXL(i)));
        Grid1()->SetCell(r, 4, myCStr(GBOXB(i) - GBOXT(i)));
    });
}

// Does nothing unless GSM is 3. Kind 0 adds the oval of box first and ignores last; kinds 1 and 2
// redraw the picture if there is one, then the ovals of boxes 1 to last, ignoring first.
void FORMDIG2::GDRAWBLOT(int first, int kind, int last) {
    if (GSM != 3 || DUMCT5 == 1 || TMB4 == 1) return;
    Graphics& g = graphics();
    g.ForeColor = SCOL;
    auto outline = [&](int k) {
        const Record* box = Shape2(k);
        if (box == nullptr) throw OutOfBoundsError("Shape2: no such element");
        if (box->Width() > 1 && box->Height() > 1) g.DrawOval(box->Left(), box->Top(), box->Width(), box->Height());
    };
    if (kind == 0) {
        if (first >= 1) outline(first);
        return;
    }
    if (kind != 1 && kind != 2) return;
    const PictureHandle picture = ImageControl1i()->Backdrop();
    if (!gfile.isEmpty() && picture != nullptr && !picture->isNull()) {
        paintedPicture_ = nullptr;
        drawImage(g);
        // Set again because drawImage works on the same graphics object and may leave another
        // colour.
        g.ForeColor = SCOL;
    }
    // The markers and labels are records over the picture: the repaint
    // leaves them whole, so refreshing them is only a repaint of the layer.
    for (int k = 1; k <= last; ++k) outline(k);
    PANREFRESH();
}

// Moves Shape2 alone; ShowBoxControls follows it with the edges and the label.
void FORMDIG2::PlaceShape2(int i) {
    Record* box = Shape2(i);
    if (box == nullptr) throw OutOfBoundsError("Shape2: no such element");
    const QRect r = BoxOnScreen(i);
    box->SetBounds(r.x(), r.y(), r.width(), r.height());
}

// Closes the controls of box 1 and resets the counters to no boxes. Controls with higher numbers
// would stay behind, so it fits when box 1 is the only one; DIGDELALL covers the rest.
void FORMDIG2::DIGDELALL2() {
    helpers_.Guarded([&] {
        CloseControlElement(QStringLiteral("Shape2"), 1);
        SHAPE2DCLOSE(1);
        CloseControlElement(QStringLiteral("SLABEL2"), 1);
        GBOXV1(1) = 0;
        GBOXV2(1) = 0;
        DINDEX = 1;
        MCHECKED();
        BINDEX = 0;
        BINDEXX = 0;
        Grid1()->DeleteAllRows();
    });
}

// Rows are added until there are i of them, so the row of box i exists when it is filled.
void FORMDIG2::AddBoxControls(int i) {
    LoadBoxControls(i);
    while (Grid1()->ListCount() < i) Grid1()->AddRow();
    PlaceBoxControls(i);
}

void FORMDIG2::LoadBoxControls(int i) {
    LOADSHAPE2(i);
    LOADSHAPE2L(i);
    Shape2(i)->SetBorderColor(GSM == 3 ? SCOLA : SCOL);
    SHAPE2DCOLOR(i);
    LOADSLABEL2(i);
    SLABEL2(i)->SetCaption(BoxCaption(i));
}

void FORMDIG2::PlaceBoxControls(int i) {
    ShowBoxControls(i);
    // A box without a row yet is still shown; calling GDRAWGRID1 for it would throw.
    if (i - 1 < Grid1()->ListCount()) GDRAWGRID1(i);
}

void FORMDIG2::ShowBoxControls(int i) {
    PlaceShape2(i);
    SHAPE2D(i);
    SLABEL2(i)->SetVisible(true);
    GDRAWLABEL1(i);
    GDRAWBLOT(i, 0, 0);
}

// Closes the controls but leaves DINDEX and the box arrays as they are, so DREDRAW can build the
// same boxes again.
void FORMDIG2::CloseAllBoxControls() {
    for (int i = DINDEX - 1; i >= 1; --i) {
        CloseControlElement(QStringLiteral("Shape2"), i);
        SHAPE2DCLOSE(i);
        CloseControlElement(QStringLiteral("SLABEL2"), i);
        CloseControlElement(QStringLiteral("Line1"), i);
    }
    Grid1()->DeleteAllRows();
}

void FORMDIG2::GRIDCLEARS() { Grid1()->ClearSelection(); }

void FORMDIG2::ShowCurrentBox(int i) {
    // The previous box's markers take the box colour back.
    if (BINDEXX != i && Shape2(BINDEXX) != nullptr && BINDEXX > 0)
        for (const QString& name : kEdges)
            if (Record* edge = element(name, BINDEXX)) edge->SetFillColor(static_cast<int>(SCOL));
    // Index 0 or a missing box ends here with BINDEXX unchanged.
    if (Shape2(i) == nullptr || i == 0) return;
    // White boxes are marked in black and all others in white, so the mark differs from the box
    // colour.
    const int blink = SCOL == 0xFFFFFFu ? 0 : 0xFFFFFF;
    for (const QString& name : kEdges)
        if (Record* edge = element(name, i)) edge->SetFillColor(blink);
    if (BINDEXX != i) {
        GRIDCLEARS();
        Grid1()->SetSelected(i - 1, true);
    } else if (!Grid1()->Selected(i - 1)) {
        Grid1()->SetSelected(i - 1, true);
    }
    // Stored last, since the tests above compare i with the previously marked box.
    BINDEXX = i;
}

}  // namespace pq
