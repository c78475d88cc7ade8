#include "gel_samples.h"

#include "gel/engine/gel_sample_presets.h"
#include "sample_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace pq::samples {

namespace {

using gelsamples::kSamples;

// Darkness (0 none .. 1 full) accumulated per pixel, then turned into grey.
class Density {
public:
    Density(int w, int h) : w_(w), h_(h), d_(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0) {}
    double& at(int x, int y) { return d_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]; }
    int width() const { return w_; }
    int height() const { return h_; }

    // A smooth-edged rectangle: full inside, falling off over `soft` pixels.
    void band(double cx, double cy, double halfW, double halfH, double soft, double amount) {
        const int x0 = std::max(0, static_cast<int>(cx - halfW - 3 * soft));
        const int x1 = std::min(w_ - 1, static_cast<int>(cx + halfW + 3 * soft));
        const int y0 = std::max(0, static_cast<int>(cy - halfH - 3 * soft));
        const int y1 = std::min(h_ - 1, static_cast<int>(cy + halfH + 3 * soft));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double ex = std::max(0.0, std::abs(x - cx) - halfW) / soft;
                const double ey = std::max(0.0, std::abs(y - cy) - halfH) / soft;
                at(x, y) += amount * std::exp(-(ex * ex + ey * ey));
            }
    }
    // A round spot with a soft rim.
    void spot(double cx, double cy, double radius, double soft, double amount) {
        const int x0 = std::max(0, static_cast<int>(cx - radius - 3 * soft));
        const int x1 = std::min(w_ - 1, static_cast<int>(cx + radius + 3 * soft));
        const int y0 = std::max(0, static_cast<int>(cy - radius - 3 * soft));
        const int y1 = std::min(h_ - 1, static_cast<int>(cy + radius + 3 * soft));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double r = std::max(0.0, std::hypot(x - cx, y - cy) - radius) / soft;
                // Stained spots are darker towards their rim.
                const double rim = 0.85 + 0.15 * std::min(1.0, std::hypot(x - cx, y - cy) / std::max(radius, 1.0));
                at(x, y) += amount * rim * std::exp(-r * r);
            }
    }

private:
    int w_, h_;
    std::vector<double> d_;
};

// Grey levels from darkness: `paper` where there is none, `ink` at full;
// a light positive picture, or the reverse for a negative one; grain from
// a fixed seed so the output is the same at every build.
QImage ToGrey(Density& d, int paper, int ink, unsigned seed) {
    QImage image(d.width(), d.height(), QImage::Format_Grayscale8);
    std::mt19937 random(seed);
    std::normal_distribution<double> grain(0.0, 2.0);
    for (int y = 0; y < d.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < d.width(); ++x) {
            const double t = std::clamp(d.at(x, y), 0.0, 1.0);
            const double v = paper + (ink - paper) * t + grain(random);
            line[x] = static_cast<uchar>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
        }
    }
    return image;
}

QImage Lanes() {
    const gelsamples::Sample& s = kSamples[0];
    Density d(s.width, s.height);
    // A slightly uneven gel: darker towards the bottom.
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) d.at(x, y) = 0.03 + 0.04 * y / d.height();
    // Lanes: a faint smear over the whole lane, then the bands; the
    // rightmost lane is a size ladder with evenly falling bands.
    for (size_t k = 0; k < s.boxes.size(); ++k) {
        const gelsamples::PresetBox& b = s.boxes[k];
        const double cx = (b.left + b.right) / 2.0, half = (b.right - b.left) / 2.0 - 14;
        // The smear runs a little past both ends of the Show Me! box, so
        // that the box sits on the drawn lane from end to end.
        d.band(cx, (b.top + b.bottom) / 2.0, half, (b.bottom - b.top) / 2.0 + 6, 3, 0.08);
        for (const gelsamples::LaneBand& band : gelsamples::kLaneBands[k]) {
            // Bands curve a little at the lane edges ("smiling"); along
            // the lane each is a bell of darkness, as a real band is.
            for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); x += 2) {
                const double u = (x - cx) / half;
                d.band(x, band.row - 3 * u * u, 1, 0, band.spread, band.amount * 0.17);
            }
        }
    }
    return ToGrey(d, 228, 20, 1);
}

QImage Segments() {
    const gelsamples::Sample& s = kSamples[1];
    Density d(s.width, s.height);
    // Six bands of a dilution series, light on the dark gel (stored as
    // darkness here and turned the other way round below).
    const double amounts[] = {0.95, 0.8, 0.65, 0.5, 0.35, 0.25};
    const double centres[] = {77.5, 195.0, 312.5, 427.5, 545.0, 661.5};
    for (int k = 0; k < 6; ++k) d.band(centres[k], 60.5, 40, 12, 5, amounts[k]);
    return ToGrey(d, 30, 235, 2);
}

QImage DotBlot() {
    const gelsamples::Sample& s = kSamples[2];
    Density d(s.width, s.height);
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) d.at(x, y) = 0.02 + 0.03 * x / d.width();
    int k = 0;
    for (const gelsamples::PresetBox& b : s.boxes) {
        const double amount = 0.9 - 0.045 * k++;
        d.spot((b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0, 22, 4, amount);
    }
    return ToGrey(d, 230, 25, 3);
}

// Left edge of lane k of `lanes` lanes spread evenly over the width.
int LaneLeft(int width, int lanes, int laneWidth, int k) {
    const int pitch = width / std::max(1, lanes);
    return k * pitch + (pitch - laneWidth) / 2;
}

}  // namespace

WesternBlot DrawWesternBlot(bool saturated) {
    constexpr int width = 820, height = 560, lanes = 10, pitch = 80, first = 50;
    constexpr int loadingRow = 150, targetRow = 360;
    constexpr double spread = 5.0;  // the bands' row spread
    // Darkness of each lane's bands at their middle, in grey levels.
    const double loading[lanes] = {100, 96, 104, 98, 102, 100, 97, 103, 72, 101};
    const double target[lanes] = {20, 35, 50, 70, 90, 110, 130, saturated ? 200.0 : 140.0, saturated ? 400.0 : 150.0,
                                  60};
    // Across a lane: flat over 37 columns, then a soft edge of 8 on each side.
    const auto across = [](int dx) {
        const int d = std::abs(dx);
        if (d <= 18) return 1.0;
        if (d >= 26) return 0.0;
        return 0.5 * (1 + std::cos(3.14159265358979 * (d - 18) / 8.0));
    };
    const auto along = [&](int y, int middle) {
        const double e = (y - middle) / spread;
        return std::exp(-0.5 * e * e);
    };
    WesternBlot blot;
    blot.image = QImage(width, height, QImage::Format_Grayscale8);
    uint32_t grain = 2468;
    for (int y = 0; y < height; ++y) {
        uchar* line = blot.image.scanLine(y);
        const double membrane = 228.0 - 48.0 * y / (height - 1);
        for (int x = 0; x < width; ++x) {
            const int lane = std::clamp((x - first + pitch / 2) / pitch, 0, lanes - 1);
            const double a = across(x - (first + lane * pitch));
            const double dark = a * (loading[lane] * along(y, loadingRow) + target[lane] * along(y, targetRow));
            grain = grain * 1664525u + 1013904223u;
            const int noise = static_cast<int>((grain >> 24) % 9) - 4;  // -4 .. 4
            const int value = static_cast<int>(std::lround(membrane - dark)) + noise;
            line[x] = static_cast<uchar>(std::clamp(value, 0, 255));
        }
    }
    for (int k = 0; k < lanes; ++k) {
        const int middle = first + k * pitch;
        blot.lanes.emplace_back(QPoint(middle - 30, 20), QPoint(middle + 30, 540));
        blot.trueRatio.push_back(target[k] / loading[k]);
    }
    return blot;
}

QImage DrawLargeGel(int width, int height, int lanes, int laneWidth) {
    QImage image(width, height, QImage::Format_Grayscale8);
    // Darkness of every row of every lane: a faint smear and a dozen bands
    // whose rows and strengths vary from lane to lane.
    std::vector<double> laneRows(static_cast<size_t>(lanes) * static_cast<size_t>(height), 0.05);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < lanes; ++k) {
        double* rows = laneRows.data() + static_cast<size_t>(k) * static_cast<size_t>(height);
        for (int b = 0; b < 12; ++b) {
            const double centre = height * (0.06 + 0.88 * unit(random));
            const double spread = 3 + 12 * unit(random), amount = 0.2 + 0.7 * unit(random);
            const int y0 = std::max(0, static_cast<int>(centre - 4 * spread));
            const int y1 = std::min(height - 1, static_cast<int>(centre + 4 * spread));
            for (int y = y0; y <= y1; ++y) {
                const double e = (y - centre) / spread;
                rows[y] += amount * std::exp(-e * e);
            }
        }
    }
    const int paper = 228, ink = 20;
    uint32_t grain = 12345;  // a small linear congruential generator: fast and fixed
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        const double base = 0.03 + 0.04 * y / std::max(1, height);
        // Grey from darkness t, with grain -4 .. 3.
        const auto grey = [&](double t) {
            grain = grain * 1664525u + 1013904223u;
            const int value = static_cast<int>(std::lround(paper + (ink - paper) * std::clamp(t, 0.0, 1.0)));
            return static_cast<uchar>(std::clamp(value + static_cast<int>(grain >> 29) - 4, 0, 255));
        };
        for (int x = 0; x < width; ++x) line[x] = grey(base);
        for (int k = 0; k < lanes; ++k) {
            const int left = LaneLeft(width, lanes, laneWidth, k);
            const double t = base + laneRows[static_cast<size_t>(k) * static_cast<size_t>(height) + static_cast<size_t>(y)];
            for (int x = std::max(0, left); x < std::min(width, left + laneWidth); ++x) line[x] = grey(t);
        }
    }
    return image;
}

std::vector<QRect> LargeGelLanes(int width, int height, int lanes, int laneWidth) {
    std::vector<QRect> boxes;
    for (int k = 0; k < lanes; ++k) {
        const int left = LaneLeft(width, lanes, laneWidth, k);
        boxes.push_back(QRect(QPoint(left + 2, 10), QPoint(left + laneWidth - 3, height - 11)));
    }
    return boxes;
}

QImage DrawGelSample(int sample) {
    switch (sample) {
        case 1:
            return Lanes();
        case 2:
            return Segments();
        case 3:
            return DotBlot();
        default:
            return {};
    }
}

bool WriteGelSamples(const QString& folder, QString* error) {
    for (int i = 1; i <= 3; ++i) {
        const QString name = QString::fromLatin1(kSamples[static_cast<size_t>(i - 1)].fileName);
        const bool tiff = name.endsWith(QLatin1String(".tif"));
        if (!WriteImage(DrawGelSample(i), folder + QLatin1Char('/') + name, tiff ? "tiff" : "jpeg", tiff ? -1 : 92,
                        error))
            return false;
    }
    return true;
}

}  // namespace pq::samples
