// The gel window's box and peak arrays: records of the layer of their
// container, reached by name and index like controls; and the box controls
// made from the box arrays.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2_layout.h"
#include "gel/record_layer.h"
#include "platform/listbox.h"

namespace pq {

namespace {

const QString kEdges[] = {QStringLiteral("ShapeL1"), QStringLiteral("ShapeL2"), QStringLiteral("ShapeL3"),
                          QStringLiteral("ShapeL4")};

}  // namespace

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

QRect FORMDIG2::BoxOnScreen(int i) const {
    // Box edges land on the centres of their first pixel column and row; each
    // value is converted on its own.
    const double fx = static_cast<double>(SSX) / iWidth, fy = static_cast<double>(SSY) / iDepth;
    return QRect(WholePixels(fx * (GBOXL(i) + 0.5)), WholePixels(fy * (GBOXT(i) + 0.5)),
                 WholePixels(fx * (GBOXR(i) - GBOXL(i) + 0.5)), WholePixels(fy * (GBOXB(i) - GBOXT(i) + 0.5)));
}

void FORMDIG2::SHAPE2D(int i) {
    Record* box = Shape2(i);
    const QRect r(box->Left(), box->Top(), box->Width(), box->Height());
    const int t = box->BorderWidth();
    const QRect edges[] = {
        QRect(r.left(), r.top(), t, r.height()), QRect(r.left() + r.width() - 1, r.top(), t, r.height()),
        QRect(r.left(), r.top(), r.width(), t), QRect(r.left(), r.top() + r.height() - 1, r.width(), t)};
    bool hidden = false;
    for (int k = 0; k < 4; ++k) {
        Record* edge = element(kEdges[k], i);
        edge->SetFillColor(static_cast<int>(box->BorderColor()));
        edge->SetBounds(edges[k].x(), edges[k].y(), edges[k].width(), edges[k].height());
        hidden = hidden || !edge->Visible();
    }
    if (hidden)
        for (const QString& name : kEdges) element(name, i)->SetVisible(true);
}

void FORMDIG2::AddBoxControls(int i) {
    Record* box = NewControlElement(QStringLiteral("Shape2"), i);
    if (box == nullptr) throw OutOfBoundsError("Shape2: element exists");
    box->SetFillColor(-1);
    box->SetBorderColor(SCOL);
    for (const QString& name : kEdges) NewControlElement(name, i);
    Record* label = NewControlElement(QStringLiteral("SLABEL2"), i);
    label->SetCaption(GSM == 1 && GSQ == 2 ? SEQLAB(i) : QString::number(i));
    while (Grid1()->ListCount() < i) Grid1()->AddRow();
    PlaceBoxControls(i);
}

void FORMDIG2::PlaceBoxControls(int i) {
    Record* box = Shape2(i);
    const QRect r = BoxOnScreen(i);
    box->SetBounds(r.x(), r.y(), r.width(), r.height());
    box->SetVisible(true);
    SHAPE2D(i);
    Record* label = SLABEL2(i);
    label->SetVisible(true);
    LABW(31, i);
    switch (PGLP) {
        case 1:
            label->SetBounds(box->Left() - label->Width(), box->Top(), label->Width(), label->Height());
            break;
        case 2:
            label->SetBounds(box->Left() + box->Width(), box->Top(), label->Width(), label->Height());
            break;
        default:
            label->SetBounds(box->Left() + 1, box->Top() + 1, label->Width(), label->Height());
            break;
    }
    if (i - 1 < Grid1()->ListCount()) {
        const QStringList cells = {label->Caption(), myCStr(GBOXL(i)), myCStr(GBOXT(i)), myCStr(GBOXR(i) - GBOXL(i)),
                                   myCStr(GBOXB(i) - GBOXT(i))};
        for (int c = 0; c < 5; ++c) Grid1()->SetCell(i - 1, c, cells[c]);
    }
}

void FORMDIG2::CloseAllBoxControls() {
    for (int i = DINDEX - 1; i >= 1; --i) {
        CloseControlElement(QStringLiteral("Shape2"), i);
        for (const QString& name : kEdges) CloseControlElement(name, i);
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
    if (Shape2(i) == nullptr || i == 0) return;
    const int blink = SCOL == 0xFFFFFFu ? 0 : 0xFFFFFF;
    for (const QString& name : kEdges)
        if (Record* edge = element(name, i)) edge->SetFillColor(blink);
    if (BINDEXX != i) {
        GRIDCLEARS();
        Grid1()->SetSelected(i - 1, true);
    } else if (!Grid1()->Selected(i - 1)) {
        Grid1()->SetSelected(i - 1, true);
    }
    BINDEXX = i;
}

}  // namespace pq
