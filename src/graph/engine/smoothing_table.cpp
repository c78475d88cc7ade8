#include "graph/engine/smoothing_table.h"

#include "common/number_text.h"
#include "common/quoted_text.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <numeric>
#include <system_error>

namespace pq {

namespace {

// What a path that is there but no regular file is, for the message.
QString NotARegularFile(const QString& path) {
    std::error_code error;
    switch (std::filesystem::status(std::filesystem::path(QFile::encodeName(path).toStdString()), error).type()) {
    case std::filesystem::file_type::directory: return QStringLiteral("it is a folder, not a file");
    case std::filesystem::file_type::fifo: return QStringLiteral("it is a named pipe, not a file");
    case std::filesystem::file_type::socket: return QStringLiteral("it is a socket, not a file");
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return QStringLiteral("it is a device, not a file");
    default: return QStringLiteral("it is not a regular file");
    }
}

// The largest data that a window must smooth to a finite result: a lane
// profile holds levels of a few hundred, and a graph's data in everyday
// units lie far below this too.
constexpr double kSaneMagnitude = 1e9;

// Why a table read from the file cannot give finite results on data of
// sane magnitude, as a clause naming the line; empty when it can. `lines`
// holds the text of the file's lines.
QString Unusable(const SmoothingTable& table, const QString (&lines)[kSmoothingFileNumbers]) {
    const double largest = std::numeric_limits<float>::max();
    for (int w = 1; w <= 11; ++w) {
        const int points = 2 * w + 3;
        const int divisorLine = kSmoothingFileNumbers - 11 + w;
        const float divisor = table.SMSUM[w];
        if (divisor == 0.0f)
            return QStringLiteral("line %1, the divisor of the %2-point window, is 0").arg(divisorLine).arg(points);
        // A subnormal divisor: its reciprocal may overflow, and no table of
        // weights is divided by such a number.
        if (std::fpclassify(divisor) != FP_NORMAL) {
            return QStringLiteral("line %1 holds \"%2\", a divisor of the %3-point window too small to divide by")
                .arg(QString::number(divisorLine), QuotedExcerpt(lines[divisorLine - 1]), QString::number(points));
        }
        // The window's weights on its 2w + 3 points, in magnitude: the most
        // that one result's sum, and then its quotient, can grow to.
        double sum = 0, largestWeight = -1;
        int largestLine = 0;
        for (int d = 0; d <= w + 1; ++d) {
            const double weight = std::fabs(double(table.Weight(d, w)));
            sum += d == 0 ? weight : 2 * weight;
            if (weight > largestWeight) {
                largestWeight = weight;
                largestLine = d * 11 + w;
            }
        }
        if (sum * kSaneMagnitude > largest) {
            return QStringLiteral("line %1 holds \"%2\", a weight too large: the results of the %3-point window "
                                  "would lie beyond what can be computed")
                .arg(QString::number(largestLine), QuotedExcerpt(lines[largestLine - 1]), QString::number(points));
        }
        if (sum / std::fabs(double(divisor)) * kSaneMagnitude > largest) {
            return QStringLiteral("line %1 holds \"%2\", a divisor too small for the weights of the %3-point "
                                  "window: its results would lie beyond what can be computed")
                .arg(QString::number(divisorLine), QuotedExcerpt(lines[divisorLine - 1]), QString::number(points));
        }
    }
    return {};
}

}  // namespace

SmoothingFileRead ReadSmoothingFile(const QString& path, SmoothingTable& table) {
    SmoothingFileRead result;
    QFile file(path);
    if (!file.exists()) return result;
    const auto fail = [&result](SmoothingFileRead::Status status, const QString& problem) {
        result.status = status;
        result.problem = problem;
        return result;
    };
    // Opening a named pipe would wait until something writes to it.
    if (!QFileInfo(path).isFile()) return fail(SmoothingFileRead::Damaged, NotARegularFile(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(SmoothingFileRead::Unreadable, file.errorString());
    QTextStream in(&file);
    float values[kSmoothingFileNumbers];
    QString lines[kSmoothingFileNumbers];
    int lineNumber = 0;
    for (float& v : values) {
        if (in.atEnd()) {
            return fail(SmoothingFileRead::Damaged,
                           lineNumber == 0 ? QStringLiteral("it is empty")
                                           : QStringLiteral("it ends after line %1 of its %2 lines")
                                                 .arg(lineNumber)
                                                 .arg(kSmoothingFileNumbers));
        }
        const QString line = in.readLine().trimmed();
        lines[lineNumber] = line;
        ++lineNumber;
        double number = 0;
        const bool numeric = IsNumericText(line, &number);
        v = numeric ? SVAR(line) : 0.0f;
        if (!numeric || !std::isfinite(v)) {
            return fail(SmoothingFileRead::Damaged,
                           QStringLiteral("line %1 holds \"%2\", which is not a coefficient")
                               .arg(QString::number(lineNumber), QuotedExcerpt(line)));
        }
    }
    SmoothingTable read;
    int i = 0;
    for (int p = 13; p >= 1; --p)
        for (int w = 1; w <= 11; ++w) read.SMM[p][w] = values[i++];
    for (int w = 1; w <= 11; ++w) read.SMSUM[w] = values[i++];
    if (const QString problem = Unusable(read, lines); !problem.isEmpty())
        return fail(SmoothingFileRead::Damaged, problem);
    table = read;
    result.status = SmoothingFileRead::Read;
    return result;
}

bool ReadSmoothingTable(const QString& path, SmoothingTable& table) {
    return ReadSmoothingFile(path, table).status == SmoothingFileRead::Read;
}

SmoothingFileNotice SmoothingFileProblem(const SmoothingFileRead& read) {
    const QString name = QLatin1String(kSmoothingFileName);
    const QString notSmoothed =
        QString(QChar(13)) + QChar(13) + QStringLiteral("At present the density profile will not be smoothed...");
    if (read.status == SmoothingFileRead::Missing) {
        return {QStringLiteral("The smoothing file %1 must be in the same directory/folder as the main PLOTQUARRY "
                               "program files in order to properly smooth the density profile. You may wish to "
                               "re-install the original program.")
                        .arg(name) +
                    notSmoothed,
                QStringLiteral("Missing File (%1)").arg(name)};
    }
    const bool damaged = read.status == SmoothingFileRead::Damaged;
    const QString state = damaged ? QStringLiteral("is damaged") : QStringLiteral("cannot be read");
    return {QStringLiteral("The smoothing file %1 in the PLOTQUARRY program folder %2: %3. You may wish to "
                           "re-install the original program.")
                    .arg(name, state, read.problem) +
                notSmoothed,
            QStringLiteral("%1 File (%2)")
                .arg(damaged ? QStringLiteral("Damaged") : QStringLiteral("Unreadable"), name)};
}

namespace {

// Sum of i^k over i = -m..m.
int64_t PowerSum(int m, int k) {
    int64_t s = 0;
    for (int i = 1; i <= m; ++i) {
        int64_t t = 1;
        for (int e = 0; e < k; ++e) t *= i;
        s += 2 * t;
    }
    return k == 0 ? s + 1 : s;
}

SmoothingTable Build(DerivativeWeights kind) {
    SmoothingTable t;
    for (int w = 1; w <= 11; ++w) {
        const int m = w + 1;
        const int64_t s2 = PowerSum(m, 2), s4 = PowerSum(m, 4), s6 = PowerSum(m, 6);
        const int64_t n = 2 * m + 1;
        int64_t weight[13] = {};
        int64_t norm = 0;
        switch (kind) {
        case DerivativeWeights::FirstQuadratic:
            // Slope of the fitted line: sum i y(i) / sum i^2.
            for (int d = 1; d <= m; ++d) weight[d] = d;
            norm = s2;
            break;
        case DerivativeWeights::FirstQuartic:
            // Slope at the centre of the fitted cubic (quartic alike).
            for (int d = 1; d <= m; ++d) weight[d] = s6 * d - s4 * d * d * d;
            norm = s2 * s6 - s4 * s4;
            break;
        case DerivativeWeights::SecondQuadratic: {
            // Twice the curvature of the fitted parabola (cubic alike).
            int64_t curvature = 0;
            for (int d = 0; d <= m; ++d) {
                weight[d] = n * d * d - s2;
                curvature += (d == 0 ? 1 : 2) * weight[d] * d * d;
            }
            for (int64_t& v : weight) v *= 2;
            norm = curvature;
            break;
        }
        }
        int64_t g = norm;
        for (int64_t v : weight) g = std::gcd(g, v);
        for (int d = 0; d <= 12; ++d) t.SMM[13 - d][w] = static_cast<float>(weight[d] / g);
        t.SMSUM[w] = static_cast<float>(norm / g);
    }
    return t;
}

}  // namespace

const SmoothingTable& DerivativeTable(DerivativeWeights kind) {
    static const SmoothingTable first = Build(DerivativeWeights::FirstQuadratic);
    static const SmoothingTable quartic = Build(DerivativeWeights::FirstQuartic);
    static const SmoothingTable second = Build(DerivativeWeights::SecondQuadratic);
    switch (kind) {
    case DerivativeWeights::FirstQuadratic: return first;
    case DerivativeWeights::FirstQuartic: return quartic;
    case DerivativeWeights::SecondQuadratic: return second;
    }
    return first;
}

}  // namespace pq
