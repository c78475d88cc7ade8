#include "dataset/blank_pair.h"

#include "common/number_text.h"
#include "common/text_signs.h"

namespace pq {

BlankFields SplitAtBlanks(QStringView line, bool tabsPart, QStringView* first, QStringView* rest) {
    const QStringView fields = line.trimmed();
    // The first blank, or the first TAB before it: the line may be
    // megabytes long, and each search runs at the speed of memory.
    qsizetype cut = fields.indexOf(u' ');
    if (cut < 0) cut = fields.size();
    if (tabsPart) {
        const qsizetype tab = fields.left(cut).indexOf(kTab);
        if (tab >= 0) cut = tab;
    }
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
    return rest->contains(u' ') || (tabsPart && rest->contains(kTab)) ? BlankFields::More : BlankFields::Two;
}

bool BlankPairFields(QStringView line, const NumberReader& reader, QStringView* x, QStringView* y) {
    return SplitAtBlanks(line, false, x, y) == BlankFields::Two && !x->contains(kTab) && !y->contains(kTab) &&
           reader.Read(*x) && reader.Read(*y);
}

}  // namespace pq
