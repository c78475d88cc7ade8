#include "dataset/blank_pair.h"

#include "common/number_text.h"
#include "common/text_signs.h"

namespace pq {

namespace {

bool Parts(QChar c, bool tabsPart) { return c == u' ' || (tabsPart && c == kTab); }

}  // namespace

BlankFields SplitAtBlanks(QStringView line, bool tabsPart, QStringView* first, QStringView* rest) {
    const QStringView fields = line.trimmed();
    qsizetype cut = 0;
    while (cut < fields.size() && !Parts(fields[cut], tabsPart)) ++cut;
    *first = fields.left(cut);
    if (cut == fields.size()) {
        *rest = QStringView();
        return BlankFields::One;
    }
    // The run may hold other white space after its first blank; the last
    // field ends before the trimmed end, so the run ends within the line.
    qsizetype next = cut;
    while (fields[next].isSpace()) ++next;
    *rest = fields.mid(next);
    for (const QChar c : *rest)
        if (Parts(c, tabsPart)) return BlankFields::More;
    return BlankFields::Two;
}

bool BlankPairFields(QStringView line, const NumberReader& reader, QStringView* x, QStringView* y) {
    return SplitAtBlanks(line, false, x, y) == BlankFields::Two && !x->contains(kTab) && !y->contains(kTab) &&
           reader.Read(*x) && reader.Read(*y);
}

}  // namespace pq
