// The smoothing coefficient file, the derivative weights and the window results.
#include "graph/engine/convolution.h"
#include "graph/engine/smoothing_table.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <vector>

namespace pq {
namespace {

// The coefficient file is looked up beside the test executable, so the build has to place it
// there.
QString ShippedFile() { return QCoreApplication::applicationDirPath() + "/" + kSmoothingFileName; }

SmoothingTable Shipped() {
    SmoothingTable t;
    // EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function returning void.
    EXPECT_TRUE(ReadSmoothingTable(ShippedFile(), t));
    return t;
}

// Points 1..n with x = x0 + (j - 1) h; element 0 unused.
struct Data {
    std::vector<float> x, y;
    // Room for n + 2 leaves element 0 and one element after the last point, both zero. A negative
    // h gives descending x.
    Data(int n, float x0, float h, const std::function<float(float)>& f) : x(n + 2), y(n + 2) {
        for (int j = 1; j <= n; ++j) {
            x[j] = x0 + (j - 1) * h;
            y[j] = f(x[j]);
        }
    }
};

// The second index picks the window: w spans 2w + 3 points, from 5 for w = 1 to 25 for w = 11. The
// first index is 13 for the centre and drops by one for each point of distance from it.
TEST(SmoothingFile, ShippedFileHoldsTheCentreWeightsAndNormalisers) {
    const SmoothingTable t = Shipped();
    EXPECT_EQ(t.SMM[13][1], 17);
    EXPECT_EQ(t.SMM[13][2], 7);
    EXPECT_EQ(t.SMM[13][3], 59);
    EXPECT_EQ(t.SMM[13][4], 89);
    EXPECT_EQ(t.SMM[12][1], 12);
    EXPECT_EQ(t.SMM[11][1], -3);
    EXPECT_EQ(t.SMM[10][1], 0);  // beyond the 5-point window
    EXPECT_EQ(t.SMSUM[1], 35);
    EXPECT_EQ(t.SMSUM[2], 21);
    EXPECT_EQ(t.SMSUM[3], 231);
    EXPECT_EQ(t.SMSUM[11], 5175);
    // Every window's weights sum to its normaliser.
    for (int w = 1; w <= 11; ++w) {
        // The weights are symmetric, so the centre counts once and every other distance twice. For
        // w = 1 that is 17 + 2 * (12 - 3) = 35. These whole numbers are exact in a float, which
        // allows EXPECT_EQ.
        float sum = t.Weight(0, w);
        for (int d = 1; d <= w + 1; ++d) sum += 2 * t.Weight(d, w);
        EXPECT_EQ(sum, t.SMSUM[w]) << w;
    }
}

TEST(SmoothingFile, ShortGarbledOrZeroNormaliserCountsAsMissing) {
    QFile shipped(ShippedFile());
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = shipped.readAll().split('\n');
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::function<void(QList<QByteArray>&)> change;
        bool readable;
        const char* problem;  // what the damaged file's message says is wrong
    };
    // The file has 13 rows of 11 weights, one row per distance and one column per window, then 11
    // divisors. Index 11 * d + w - 1 is thus the weight at distance d, and 142 + w the divisor:
    // l[11] belongs to the 5-point window at distance 1, l[150] to w = 8, the 19-point window.
    // Messages count lines from 1, one more than the index.
    const std::vector<Case> cases = {
        {"extra lines ignored", [](QList<QByteArray>& l) { l.insert(154, "zzz"); }, true, ""},
        {"153 lines", [](QList<QByteArray>& l) { l = l.mid(0, 153); }, false,
         "it ends after line 153 of its 154 lines"},
        {"empty", [](QList<QByteArray>& l) { l.clear(); }, false, "it is empty"},
        {"not a number", [](QList<QByteArray>& l) { l[40] = "x7"; }, false,
         "line 41 holds \"x7\", which is not a coefficient"},
        {"infinite", [](QList<QByteArray>& l) { l[5] = "1E39"; }, false,
         "line 6 holds \"1E39\", which is not a coefficient"},
        {"zero normaliser", [](QList<QByteArray>& l) { l[150] = "0"; }, false,
         "line 151, the divisor of the 19-point window, is 0"},
        // Finite numbers whose results cannot be: a result of data of
        // everyday size would overflow the single, or the divisor is
        // subnormal.
        {"huge weight", [](QList<QByteArray>& l) { l[11] = "1e38"; }, false,
         "line 12 holds \"1e38\", a weight too large: the results of the 5-point window would lie beyond what can "
         "be computed"},
        {"subnormal divisor", [](QList<QByteArray>& l) { l[143] = "1e-45"; }, false,
         "line 144 holds \"1e-45\", a divisor of the 5-point window too small to divide by"},
        {"divisor too small for the weights", [](QList<QByteArray>& l) { l[144] = "1e-30"; }, false,
         "line 145 holds \"1e-30\", a divisor too small for the weights of the 7-point window: its results would "
         "lie beyond what can be computed"},
        {"large weights over a large divisor", [](QList<QByteArray>& l) {
             // These are the five weights of the 9-point window and its divisor, all multiplied by
             // 1e20. The quotients are unchanged, 5.9e21 / 2.31e22 = 59 / 231, so large numbers
             // alone are no reason to refuse a file.
             l[2] = "5.9e21"; l[13] = "5.4e21"; l[24] = "3.9e21"; l[35] = "1.4e21"; l[46] = "-2.1e21";
             l[145] = "2.31e22";
         }, true, ""},
        {"a huge weight beyond the window's points", [](QList<QByteArray>& l) { l[132] = "1e38"; }, true, ""},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so no change carries over to the next.
        QList<QByteArray> changed = lines;
        c.change(changed);
        const QString path = dir.filePath(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(changed.join('\n'));
        f.close();
        SmoothingTable t;
        // 99 is a marker: a refused file must leave the caller's table untouched, while an
        // accepted one replaces it with 35.
        t.SMSUM[1] = 99;
        EXPECT_EQ(ReadSmoothingTable(path, t), c.readable) << c.name;
        EXPECT_EQ(t.SMSUM[1], c.readable ? 35 : 99) << c.name;
        const SmoothingFileRead read = ReadSmoothingFile(path, t);
        EXPECT_EQ(read.status, c.readable ? SmoothingFileRead::Read : SmoothingFileRead::Damaged) << c.name;
        EXPECT_EQ(read.problem, QString::fromUtf8(c.problem)) << c.name;
    }
    SmoothingTable t;
    EXPECT_FALSE(ReadSmoothingTable(dir.filePath("none"), t));
    // An absent file has its own status, apart from one that is there but unusable.
    EXPECT_EQ(ReadSmoothingFile(dir.filePath("none"), t).status, SmoothingFileRead::Missing);
}

// A path that is there but is no regular file is refused before it is
// opened: a named pipe would hold the reading until something wrote to it.
TEST(SmoothingFile, AFolderOrANamedPipeIsRefusedUnopened) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe");
    // Without the pipe the second case would test a missing path, so the test stops here if it
    // cannot be made.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        const char* problem;
    } cases[] = {{dir.path(), "it is a folder, not a file"}, {pipe, "it is a named pipe, not a file"}};
    for (const auto& c : cases) {
        SmoothingTable t;
        t.SMSUM[1] = 99;
        const SmoothingFileRead read = ReadSmoothingFile(c.path, t);
        EXPECT_EQ(read.status, SmoothingFileRead::Damaged) << c.problem;
        EXPECT_EQ(read.problem, QString::fromUtf8(c.problem));
        EXPECT_EQ(t.SMSUM[1], 99);
    }
}

// A symmetric quadratic fit also reproduces cubics at its centre, as the odd terms cancel. With x
// in steps of 0.5 the squares and cubes are exact floats, so the results are compared for
// equality.
TEST(Smoothing, QuadraticsAndCubicsComeBackExactInEveryWindow) {
    const SmoothingTable t = Shipped();
    const Data square(30, -7.0f, 0.5f, [](float x) { return x * x; });
    const Data cube(30, -7.0f, 0.5f, [](float x) { return x * x * x; });
    for (int w = 1; w <= 11; ++w) {
        const ConvolutionWindow win = WindowOf(t, w, ConvolutionKind::Smooth);
        // npd is the number of points on each side of the centre, so these are the centres whose
        // whole window lies within 1..30. For 25 points npd is 12 and j runs from 13 to 18.
        for (int j = win.npd + 1; j <= 30 - win.npd; ++j) {
            EXPECT_EQ(ConvolutionResult(win, square.x.data(), square.y.data(), j), square.y[j]) << w << " " << j;
            EXPECT_EQ(ConvolutionResult(win, cube.x.data(), cube.y.data(), j), cube.y[j]) << w << " " << j;
        }
    }
}

TEST(Smoothing, OneTwentyFivePointWindowGivesTheCentreOfAQuadratic) {
    const Data d(25, 1.0f, 1.0f, [](float x) { return 3 * x * x - 2 * x + 5; });
    const ConvolutionWindow win = WindowOf(Shipped(), 11, ConvolutionKind::Smooth);
    EXPECT_FALSE(EnoughPointsFor(win, 24));  // no centre with its whole window
    EXPECT_TRUE(EnoughPointsFor(win, 25));
    // The centre is point 13, where x is also 13: 507 - 26 + 5 = 486.
    EXPECT_EQ(ConvolutionResult(win, d.x.data(), d.y.data(), 13), 3 * 169 - 26 + 5);
}

TEST(Derivatives, SquareGivesTwoXAndTwoAndAConstantZeroWhateverTheDirection) {
    struct Kind {
        DerivativeWeights weights;
        ConvolutionKind kind;
    };
    const Kind kinds[] = {{DerivativeWeights::FirstQuadratic, ConvolutionKind::FirstDerivative},
                          {DerivativeWeights::FirstQuartic, ConvolutionKind::FirstDerivative},
                          {DerivativeWeights::SecondQuadratic, ConvolutionKind::SecondDerivative}};
    for (const Kind& k : kinds) {
        for (float h : {1.0f, 0.5f, -0.5f}) {
            // With h = -0.5 the points run from 7.5 down to -7, the same x as for 0.5 in reverse.
            // The slope must still be 2x, so the sign of the step has to enter the first
            // derivative.
            const float x0 = h > 0 ? -7.0f : 7.5f;
            const Data square(30, x0, h, [](float x) { return x * x; });
            const Data level(30, x0, h, [](float) { return 4.25f; });
            for (int w = 1; w <= 11; ++w) {
                const ConvolutionWindow win = WindowOf(DerivativeTable(k.weights), w, k.kind);
                for (int j = win.npd + 1; j <= 30 - win.npd; ++j) {
                    const float expected = k.kind == ConvolutionKind::SecondDerivative ? 2.0f : 2 * square.x[j];
                    EXPECT_EQ(ConvolutionResult(win, square.x.data(), square.y.data(), j), expected)
                        << int(k.weights) << " h " << h << " w " << w << " j " << j;
                    // Weights that did not cancel exactly would leave a trace of the constant 4.25
                    // here.
                    EXPECT_EQ(ConvolutionResult(win, level.x.data(), level.y.data(), j), 0.0f);
                }
            }
        }
    }
}

TEST(Derivatives, CubicGivesTheSlopeThroughTheQuarticWeights) {
    const Data cube(30, -7.0f, 0.5f, [](float x) { return x * x * x; });
    for (int w = 1; w <= 11; ++w) {
        const ConvolutionWindow win = WindowOf(DerivativeTable(DerivativeWeights::FirstQuartic), w,
                                               ConvolutionKind::FirstDerivative);
        // The 5-point window at x = 1 gives (8 * (3.375 - 0.125) - (8 - 0)) / (12 * 0.5) = 3, the
        // true slope.
        for (int j = win.npd + 1; j <= 30 - win.npd; ++j)
            EXPECT_NEAR(ConvolutionResult(win, cube.x.data(), cube.y.data(), j), 3 * cube.x[j] * cube.x[j], 1e-4);
    }
    // The classic five-point weights.
    const SmoothingTable& q = DerivativeTable(DerivativeWeights::FirstQuartic);
    EXPECT_EQ(q.Weight(1, 1), 8);
    EXPECT_EQ(q.Weight(2, 1), -1);
    EXPECT_EQ(q.SMSUM[1], 12);
    // First derivative weights are antisymmetric, so the centre point itself contributes nothing.
    EXPECT_EQ(q.Weight(0, 1), 0);
}

TEST(Derivatives, ZeroStepOrNormaliserGivesANonFiniteResult) {
    Data d(10, 1.0f, 1.0f, [](float x) { return x; });
    // Points 5 and 6 now share an x. The result at 5 is not finite while the one at 4 is, so the
    // step is measured from the centre to the next point. The division is not guarded, and callers
    // have to test the result with isfinite.
    d.x[6] = d.x[5];
    ConvolutionWindow win = WindowOf(DerivativeTable(DerivativeWeights::FirstQuadratic), 1,
                                     ConvolutionKind::FirstDerivative);
    EXPECT_FALSE(std::isfinite(ConvolutionResult(win, d.x.data(), d.y.data(), 5)));
    EXPECT_TRUE(std::isfinite(ConvolutionResult(win, d.x.data(), d.y.data(), 4)));
    // Point 4 was finite just before, so the zero divisor alone is responsible for the change.
    win.norm = 0;
    EXPECT_FALSE(std::isfinite(ConvolutionResult(win, d.x.data(), d.y.data(), 4)));
}

TEST(StandardDerivative, SlopesAtTheMiddleAndTheFirstDistinctPair) {
    const float x[] = {0, 1, 1, 3, 3, 2};
    const float y[] = {0, 5, 6, 10, 4, 8};
    struct Row {
        int j;
        bool has;
        float sx, sy;
    };
    // Row j pairs points j and j + 1, with element 0 unused. Row 4 joins (3, 4) and (2, 8): the
    // middle is 2.5 and the slope 4 / -1 = -4. Equal x give no slope.
    const Row rows[] = {{1, false, 0, 0}, {2, true, 2, 2}, {3, false, 0, 0}, {4, true, 2.5f, -4}};
    for (const Row& r : rows) {
        // The -1 marks the point as unwritten; without a slope it must stay that way.
        SlopePoint s{-1, -1};
        EXPECT_EQ(SlopeAt(x, y, r.j, s), r.has) << r.j;
        if (r.has) {
            EXPECT_EQ(s.x, r.sx);
            EXPECT_EQ(s.y, r.sy);
        } else {
            EXPECT_EQ(s.x, -1);
        }
    }
    // The result is the first j whose x differs from the next one: points 1 and 2 are both 1,
    // points 2 and 3 are 1 and 3. Zero means there is no such pair, as with a single point.
    EXPECT_EQ(FirstDistinctPair(x, 5), 2);
    const float same[] = {0, 2, 2, 2};
    EXPECT_EQ(FirstDistinctPair(same, 3), 0);
    EXPECT_EQ(FirstDistinctPair(same, 1), 0);
}

}  // namespace
}  // namespace pq
