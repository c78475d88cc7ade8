#include "graph/engine/smoothing_table.h"

#include "common/number_text.h"
#include "common/quoted_text.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <numeric>

namespace pq {

SmoothingFileRead ReadSmoothingFile(const QString& path, SmoothingTable& table) {
    SmoothingFileRead result;
    QFile file(path);
    if (!file.exists()) return result;
    const auto fail = [&result](SmoothingFileRead::Status status, const QString& problem) {
        result.status = status;
        result.problem = problem;
        return result;
    };
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(SmoothingFileRead::Unreadable, file.errorString());
    QTextStream in(&file);
    float values[kSmoothingFileNumbers];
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
    for (int w = 1; w <= 11; ++w) {
        read.SMSUM[w] = values[i++];
        if (read.SMSUM[w] == 0.0f) {
            return fail(SmoothingFileRead::Damaged,
                           QStringLiteral("line %1, the divisor of the %2-point window, is 0").arg(i).arg(2 * w + 3));
        }
    }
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
