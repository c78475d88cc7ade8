// Each help picture is a small scene: a framed panel with a plotted curve
// or a gel strip, a mark that shows where the topic's step happens, and a
// short caption.
#include "help/help_pictures.h"

#include "common/text_signs.h"
#include "platform/picture/window_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pq {

namespace {

// DrawSketch picks the drawing by this value. Graph and Profile get axes under their curve, Gel
// draws its own grey ground without axes, and Text shows one large question mark.
enum class Scene { Graph, Gel, Profile, Text };

struct Sketch {
    QString name;
    QSize size;
    Scene scene;
    QString caption;
    // The y fraction runs down from the top, so {0.0, 1.0} is the corner where the axes meet and
    // {1.0, 1.0} the right end of the x axis. DrawSketch tests x alone to decide whether a mark is
    // drawn.
    QPointF mark;  // where the topic's mark sits, as fractions of the plot; negative: none
};

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kWine(0x80, 0x00, 0x40);

// Leaves 14 pixels at the left, 8 at the top and right, and 22 at the bottom for the caption. A
// 123 by 123 picture gives a plot of 101 by 93 that ends at y 101, two pixels above the caption's
// box.
QRectF PlotArea(QSize s) { return QRectF(14, 8, s.width() - 22, s.height() - 30); }

// A damped sine with a slight upward drift, where y is a fraction measured down from the top. It
// starts at 0.55 and is near 0.57 at t 0.95, which is where the "Begin" and "End" marks in
// Sketches() sit, so a change to the formula needs those marks moved too.
void DrawCurve(QPainter& p, const QRectF& r) {
    QPainterPath path;
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0;
        const double y = 0.55 - 0.35 * std::sin(t * 5.2) * std::exp(-t * 0.8) - 0.15 * t;
        const QPointF pt(r.left() + t * r.width(), r.top() + y * r.height());
        // The first point must be a moveTo; a lineTo on an empty path would draw a stray line from
        // the picture's corner (0, 0).
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(path);
}

// Five ticks per axis stand at the quarters, ends included. They point outwards by 3 pixels, into
// the margins that PlotArea leaves.
void DrawAxes(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topLeft());
    for (int i = 0; i <= 4; ++i) {
        const double x = r.left() + i * r.width() / 4;
        const double y = r.bottom() - i * r.height() / 4;
        p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + 3));
        p.drawLine(QPointF(r.left() - 3, y), QPointF(r.left(), y));
    }
}

void DrawGel(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(0xE8, 0xE8, 0xE8));
    const int lanes = 4;
    for (int l = 0; l < lanes; ++l) {
        // The half centres a band in its lane: lane 0 has its middle at 1/8 of the width. A band
        // is 1/6 of the width in a lane of 1/4, so neighbouring lanes stay apart.
        const double x = r.left() + (l + 0.5) * r.width() / lanes;
        for (int b = 0; b < 4; ++b) {
            // Each lane sits 0.03 lower than the one before, which slants the rows. The lowest
            // band starts at 0.15 + 0.66 + 0.09 = 0.90 of the height, so it still fits inside the
            // strip.
            const double y = r.top() + (0.15 + 0.22 * b + 0.03 * l) * r.height();
            // Gives the greys 40, 75, 110 and 145, shifted by one from lane to lane; even the
            // lightest stands out from the ground at 232.
            const int shade = 40 + 35 * ((l + b) % 4);
            p.fillRect(QRectF(x - r.width() / 12, y, r.width() / 6, 4), QColor(shade, shade, shade));
        }
    }
    p.setPen(QPen(kWine, 1, Qt::DashLine));
    // The dashed frame surrounds lane 0 alone. With a plot 101 wide it runs from about 3 to 26,
    // and that lane's bands from about 4 to 21.
    p.drawRect(QRectF(r.left() + r.width() / 32, r.top() + 4, r.width() / 4 - 2, r.height() - 8));
}

// Here y is measured up from the bottom, unlike in DrawCurve. Three bell curves at 0.2, 0.45 and
// 0.7 add 0.72, 0.62 and 0.52 to a floor of 0.05, so the peaks fall off to the right.
void DrawProfile(QPainter& p, const QRectF& r) {
    QPainterPath path;
    for (int i = 0; i <= 80; ++i) {
        const double t = i / 80.0;
        double y = 0.05;
        for (double c : {0.2, 0.45, 0.7}) y += 0.8 * std::exp(-std::pow((t - c) / 0.05, 2)) * (1.0 - c * 0.5);
        const QPointF pt(r.left() + t * r.width(), r.bottom() - y * r.height());
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(path);
    p.setPen(QPen(Qt::red, 1));
    // The red baseline runs under the first peak at the floor height of the curve, so its 0.05 has
    // to stay equal to the starting y above.
    p.drawLine(QPointF(r.left() + 0.12 * r.width(), r.bottom() - 0.05 * r.height()),
               QPointF(r.left() + 0.3 * r.width(), r.bottom() - 0.05 * r.height()));
}

void DrawSketch(QPainter& p, QSize s, const Sketch& k) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), s), Qt::white);
    p.setPen(QPen(kNavy, 2));
    // The two-pixel pen straddles the rectangle's edge, so an inset of one pixel keeps the whole
    // frame inside the picture.
    p.drawRect(QRectF(1, 1, s.width() - 2, s.height() - 2));
    const QRectF r = PlotArea(s);
    switch (k.scene) {
        case Scene::Graph:
            DrawAxes(p, r);
            DrawCurve(p, r);
            break;
        case Scene::Gel: DrawGel(p, r); break;
        case Scene::Profile:
            DrawAxes(p, r);
            DrawProfile(p, r);
            break;
        case Scene::Text: {
            QFont f = p.font();
            // A third of the height, but at least 18 pixels: 41 for a picture 123 high.
            f.setPixelSize(std::max(18, s.height() / 3));
            f.setBold(true);
            p.setFont(f);
            p.setPen(kNavy);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
    }
    // Drawn after the scene so that the cross and circle lie on top of the curve.
    if (k.mark.x() >= 0) {
        const QPointF c(r.left() + k.mark.x() * r.width(), r.top() + k.mark.y() * r.height());
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 6, 6);
        p.drawLine(c - QPointF(10, 0), c + QPointF(10, 0));
        p.drawLine(c - QPointF(0, 10), c + QPointF(0, 10));
    }
    // The Text scene leaves a large bold font on the painter, so both size and weight are set
    // again for the caption.
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(false);
    p.setFont(f);
    p.setPen(kWine);
    p.drawText(QRectF(3, s.height() - 20, s.width() - 6, 18), Qt::AlignCenter | Qt::TextSingleLine, k.caption);
}

// Builds the whole table anew on each call. Registration and HelpPictureNames both read it, which
// keeps the listed names equal to the registered ones.
QList<Sketch> Sketches() {
    const QSize d(123, 123);
    const QSize g(239, 122);
    const QPointF none(-1, -1);
    QList<Sketch> out;
    // Digitizer set-up marks, with the spot each step marks on the plot.
    const QList<QPair<QString, QPointF>> digitizer = {
        {"Drag icons", {0.5, 0.3}},      {"Crosshair", {0.5, 0.5}},     {"Data line color", {0.3, 0.32}},
        {"Grid line color", {0.5, 0.0}}, {"X min", {0.0, 1.0}},         {"X max", {1.0, 1.0}},
        {"Y min", {0.0, 1.0}},           {"Y max", {0.0, 0.0}},         {"Tilted graph", none},
        {"End", {0.95, 0.58}},           {"Upper limit", {0.5, 0.05}},  {"Lower limit", {0.5, 0.95}},
        {"Flat spot", {0.8, 0.5}},       {"Begin", {0.02, 0.55}},       {"Upper right", {0.95, 0.1}},
        {"Lower left", {0.05, 0.9}},     {"Polar origin", {0.5, 0.5}},  {"(r, " + ThetaSign + ")", {0.8, 0.2}},
        {"Pause bar", {0.35, 0.3}},      {"Variable surface", {0.5, 0.6}}};
    // The file number is the place in the list plus one, so "Drag icons" is mxhelp1i1.bmp. An
    // entry put in the middle would rename every later picture; new ones belong at the end.
    for (int i = 0; i < digitizer.size(); ++i)
        out.append({QStringLiteral("mxhelp1i%1.bmp").arg(i + 1), d, Scene::Graph, digitizer[i].first,
                    digitizer[i].second});
    out.append({"mxhelp1i3a.bmp", d, Scene::Graph, "Background color", {0.8, 0.85}});
    out.append({"mxhelp1ihelp.bmp", d, Scene::Text, "Digitizing help", none});
    const QStringList graph = {"Left / right cursor", "Cursor movement", "Area",        "Expand",
                               "Edit point",          "Insert point",    "Delete point", "Erase data",
                               "Sort",                "Smooth",          "Derivative",   "Trans resol",
                               "Least squares"};
    // The mark moves right and up with each entry, from (0.1, 0.5) for the first to (0.82, 0.26)
    // for the thirteenth. From a seventeenth entry on it would leave the plot at the right.
    for (int i = 0; i < graph.size(); ++i)
        out.append({QStringLiteral("mxhelp3i%1.bmp").arg(i + 1), g, Scene::Graph, graph[i],
                    {0.1 + 0.06 * i, 0.5 - 0.02 * i}});
    out.append({"mxhelp3ihelp.bmp", g, Scene::Text, "Graph help", none});
    const QStringList lanes = {"Lane shapes",  "Segment shapes", "Dot blot",  "Drawing",      "Highlighting",
                               "Coordinates",  "Background",     "Copying",   "Deleting",     "Aligning",
                               "Save positions", "Load positions"};
    for (int i = 0; i < lanes.size(); ++i)
        out.append({QStringLiteral("mxhelp2i%1.bmp").arg(i + 1), d, Scene::Gel, lanes[i], none});
    const QStringList profile = {"Profile screen", "General", "Peaks",  "Baselines", "Quantify", "Undo",
                                 "Add peak",       "Delete peak", "Auto find", "Baseline", "Save (x,y)", "Save image"};
    // Gel and profile pictures share the prefix mxhelp2i. Profile numbers start at 100, so the gel
    // list can grow to 99 entries before two names collide.
    for (int i = 0; i < profile.size(); ++i)
        out.append({QStringLiteral("mxhelp2i%1.bmp").arg(100 + i), d, Scene::Profile, profile[i],
                    {0.2 + 0.05 * i, 0.3}});
    out.append({"mxhelp2i1help.bmp", d, Scene::Text, "Gel help", none});
    return out;
}

}  // namespace

void RegisterHelpPictures() {
    static bool done = false;
    if (done) return;
    done = true;
    // The lambda copies k, because the list lives only as long as this loop while the painter
    // function is kept for later drawing.
    for (const Sketch& k : Sketches())
        RegisterWindowPicture(k.name, k.size, [k](QPainter& p, QSize size) { DrawSketch(p, size, k); });
}

QStringList HelpPictureNames() {
    QStringList names;
    for (const Sketch& k : Sketches()) names << k.name;
    return names;
}

}  // namespace pq
