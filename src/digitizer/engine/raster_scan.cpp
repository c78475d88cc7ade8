#include "digitizer/engine/raster_scan.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/engine/image_view.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>


namespace pq {

namespace {

double ScanD(float v) { return static_cast<double>(v); }

}  // namespace

// ---- Re-centring over many moves ----

bool AdvanceOffset(int32_t& centre, int32_t& offset, int32_t step, int64_t moves, int32_t limit, bool& lastFolded) {
    lastFolded = false;
    if (moves <= 0 || step == 0) return false;
    // Work with a positive step; the signs come back at the end.
    const int64_t sign = step < 0 ? -1 : 1;
    const int64_t s = std::abs(int64_t{step});
    int64_t t = sign * offset, gained = 0;
    if (limit <= 0) {
        // Every move folds.
        gained = t + moves * s;
        t = 0;
        lastFolded = true;
    } else {
        // The first fold: the first move that leaves the offset at the limit or beyond.
        const int64_t first = t + s <= -limit ? 1 : std::max<int64_t>(1, (limit - t + s - 1) / s);
        if (moves < first) {
            t += moves * s;
        } else {
            gained = t + first * s;
            const int64_t period = (limit + s - 1) / s, rest = moves - first;
            gained += rest / period * period * s;
            t = rest % period * s;
            lastFolded = t == 0;
        }
    }
    centre += static_cast<int32_t>(sign * gained);
    offset = static_cast<int32_t>(sign * t);
    return gained != 0 || lastFolded;
}

// ---- Verdicts by column ----

namespace {

// One pass of the mirroring below: the J x J blocks swapped across the
// anti-diagonal of each 2J x 2J block; plain loops the compiler unrolls and
// vectorizes.
template <int J, uint64_t M>
void MirrorPass(uint64_t a[64]) {
    for (int base = 0; base < 64; base += 2 * J)
        for (int k = base; k < base + J; ++k) {
            const uint64_t t = (a[k] ^ (a[k + J] >> J)) & M;
            a[k] ^= t;
            a[k + J] ^= t << J;
        }
}

// Mirrors a 64 x 64 bit matrix across its anti-diagonal: bit c of word i
// goes to bit 63 - i of word 63 - c.
void MirrorBits(uint64_t a[64]) {
    MirrorPass<32, 0x00000000FFFFFFFFULL>(a);
    MirrorPass<16, 0x0000FFFF0000FFFFULL>(a);
    MirrorPass<8, 0x00FF00FF00FF00FFULL>(a);
    MirrorPass<4, 0x0F0F0F0F0F0F0F0FULL>(a);
    MirrorPass<2, 0x3333333333333333ULL>(a);
    MirrorPass<1, 0x5555555555555555ULL>(a);
}

}  // namespace

ColumnVerdicts::ColumnVerdicts(const Picture& picture, const DataPixelSettings& settings, int32_t top, int32_t bottom,
                               size_t groupBytes)
    : picture_(picture), test_(picture, settings) {
    top_ = std::max(top, 0);
    rows_ = std::max(0, std::min(bottom, picture.height() - 1) - top_ + 1);
    words_ = (rows_ + 63) / 64;
    const size_t columnBytes = static_cast<size_t>(std::max(words_, 1)) * 8;
    const auto fits = static_cast<int32_t>(std::min<size_t>(groupBytes / columnBytes, size_t{1} << 30));
    groupColumns_ = std::max(1024, fits / 64 * 64);
}

bool ColumnVerdicts::slowAt(int32_t x, int32_t y) {
    const uint64_t* bits = y >= top_ && y < top_ + rows_ ? column(x) : nullptr;
    if (bits != nullptr) return last_ = bit(bits, y - top_);
    if (x >= 0 && y >= 0 && x < picture_.width() && y < picture_.height()) last_ = test_(x, y);
    return last_;
}

const uint64_t* ColumnVerdicts::groupColumn(int32_t x) {
    if (x < 0 || x >= picture_.width() || rows_ == 0) return nullptr;
    const auto holds = [x](const Group& g) { return x >= g.left && x < g.left + g.columns; };
    if (current_ == nullptr || !holds(*current_)) {
        Group* other = current_ == &groups_[0] ? &groups_[1] : &groups_[0];
        if (!holds(*other)) workOut(*other, x / groupColumns_ * groupColumns_);
        current_ = other;
    }
    return current_->bits.data() + static_cast<size_t>(x - current_->left) * words_;
}

// The bits of the columns left.. of a group: 64 rows at a time, each row's
// verdicts packed into words of 64 columns, each 64 x 64 block mirrored so
// that its words hold columns.
void ColumnVerdicts::clear(Group& group, const Rectangle& r) const {
    const int32_t from = std::max(r.top, top_) - top_, to = std::min(r.bottom, top_ + rows_ - 1) - top_;
    if (from > to) return;
    for (int32_t x = std::max(r.left, group.left); x <= r.right && x < group.left + group.columns; ++x) {
        if (group.seenAt.empty()) group.seenAt.assign(static_cast<size_t>(group.columns), -1);
        int64_t& at = group.seenAt[static_cast<size_t>(x - group.left)];
        if (at < 0) {
            // The column's first rectangle: its own copy to clear.
            const uint64_t* bits = group.bits.data() + static_cast<size_t>(x - group.left) * words_;
            at = static_cast<int64_t>(group.seen.size());
            group.seen.insert(group.seen.end(), bits, bits + words_);
        }
        uint64_t* column = group.seen.data() + at;
        for (int32_t w = from >> 6; w <= to >> 6; ++w) {
            uint64_t mask = ~uint64_t{0};
            if (w == from >> 6) mask &= ~uint64_t{0} << (from & 63);
            if (w == to >> 6 && (to & 63) != 63) mask &= (uint64_t{1} << ((to & 63) + 1)) - 1;
            column[w] &= ~mask;
        }
    }
}

void ColumnVerdicts::hide(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    const Rectangle r{left, right, top, bottom};
    for (Group& group : groups_) {
        if (group.columns == 0) continue;
        clear(group, r);
    }
    hidden_.push_back(r);
}

void ColumnVerdicts::showAll() {
    hidden_.clear();
    for (Group& group : groups_) group.showAll();
}

bool ColumnVerdicts::seen(int32_t x, int32_t y) {
    const uint64_t* bits = y >= top_ && y < top_ + rows_ ? column(x) : nullptr;
    if (bits == nullptr || hidden_.empty()) return at(x, y);
    last_ = bit(bits, y - top_);
    return bit(current_->seenColumn(bits, words_), y - top_);
}

int32_t ColumnVerdicts::atHidden(int32_t x, int32_t y, bool& data) {
    if (hidden_.empty()) {
        data = at(x, y);
        return 0;
    }
    const uint64_t* bits = y >= top_ && y < top_ + rows_ ? column(x) : nullptr;
    if (bits == nullptr) {
        data = at(x, y);
        return -1;
    }
    data = last_ = bit(bits, y - top_);
    return data && !bit(current_->seenColumn(bits, words_), y - top_) ? 1 : 0;
}

int32_t ColumnVerdicts::firstSeen(int32_t x, int32_t y, int32_t step, int32_t count) {
    if (count <= 0 || hidden_.empty()) return firstData(x, y, step, count);
    const uint64_t* bits = within(y, step, count) ? column(x) : nullptr;
    if (bits == nullptr) return firstData(x, y, step, count);
    const uint64_t* seen = current_->seenColumn(bits, words_);
    const int32_t found = firstBit(seen, y, step, count, true);
    last_ = found != 0 || bit(bits, y - top_ + step * count);
    return found;
}

void ColumnVerdicts::workOut(Group& group, int32_t left) {
    const int32_t right = std::min(left + groupColumns_, picture_.width());
    const int32_t blocks = (right - left + 63) / 64;
    group.left = left;
    group.columns = right - left;
    group.bits.assign(static_cast<size_t>(blocks) * 64 * words_, 0);
    row_.assign(static_cast<size_t>(blocks), 0);
    // Several bands of 64 rows at once, so that each column takes its words
    // of those bands side by side (whole cache lines) rather than one word
    // in a line each pass.
    constexpr int32_t kBands = 8;
    const size_t bandWords = static_cast<size_t>(blocks) * 64;
    std::vector<uint64_t> rows(bandWords * kBands);
    for (int32_t w0 = 0; w0 < words_; w0 += kBands) {
        const int32_t bands = std::min(kBands, words_ - w0);
        for (int32_t k = 0; k < bands; ++k) {
            uint64_t* band = rows.data() + bandWords * static_cast<size_t>(k);
            for (int32_t i = 0; i < 64; ++i) {
                const int32_t r = 64 * (w0 + k) + i;
                if (r < rows_) test_.rowBits(top_ + r, left, right, row_.data());
                else std::fill(row_.begin(), row_.end(), uint64_t{0});
                for (int32_t b = 0; b < blocks; ++b) band[static_cast<size_t>(b) * 64 + 63 - i] = row_[static_cast<size_t>(b)];
            }
            for (int32_t b = 0; b < blocks; ++b) MirrorBits(band + static_cast<size_t>(b) * 64);
        }
        for (size_t c = 0; c < bandWords; ++c) {
            uint64_t* column = group.bits.data() + c * static_cast<size_t>(words_) + w0;
            const size_t from = c / 64 * 64 + 63 - c % 64;
            for (int32_t k = 0; k < bands; ++k) column[k] = rows[bandWords * static_cast<size_t>(k) + from];
        }
    }
    group.showAll();
    for (const Rectangle& r : hidden_) clear(group, r);
}

// The first of the positions y + step, ... (`count`) whose bit is `value`:
// its number (1 for the first), 0 for none. All lie within the rows kept.
[[gnu::always_inline]] inline int32_t ColumnVerdicts::firstBit(const uint64_t* bits, int32_t y, int32_t step, int32_t count, bool value) {
    const int32_t from = y - top_ + step, to = from + step * (count - 1);
    const uint64_t flip = value ? 0 : ~uint64_t{0};
    int32_t found = -1;
    if (step == 1) {
        for (int32_t w = from >> 6; w <= to >> 6 && found < 0; ++w) {
            uint64_t word = (bits[w] ^ flip);
            if (w == from >> 6) word &= ~uint64_t{0} << (from & 63);
            if (word != 0) found = 64 * w + __builtin_ctzll(word);
        }
        if (found > to) found = -1;
    } else if (step == -1) {
        for (int32_t w = from >> 6; w >= to >> 6 && found < 0; --w) {
            uint64_t word = (bits[w] ^ flip);
            if (w == from >> 6 && (from & 63) != 63) word &= (uint64_t{1} << ((from & 63) + 1)) - 1;
            if (word != 0) found = 64 * w + 63 - __builtin_clzll(word);
        }
        if (found < to) found = -1;
    } else {
        for (int32_t r = from, k = 0; k < count; r += step, ++k)
            if (bit(bits, r) == value) {
                found = r;
                break;
            }
    }
    if (found < 0) return 0;
    // No division for the usual steps: it would cost more than the search.
    return (step == 1 ? found - from : step == -1 ? from - found : (found - from) / step) + 1;
}

int32_t ColumnVerdicts::firstData(int32_t x, int32_t y, int32_t step, int32_t count) {
    if (count <= 0) return 0;
    const uint64_t* bits = within(y, step, count) ? column(x) : nullptr;
    if (bits == nullptr) {
        for (int32_t k = 1; k <= count; ++k)
            if (at(x, y + k * step)) return k;
        return 0;
    }
    const int32_t found = firstBit(bits, y, step, count, true);
    last_ = found != 0;
    return found;
}

int32_t ColumnVerdicts::dataRun(int32_t x, int32_t y, int32_t step, int32_t count) {
    if (count <= 0) return 0;
    const uint64_t* bits = within(y, step, count) ? column(x) : nullptr;
    if (bits == nullptr) {
        for (int32_t k = 1; k <= count; ++k)
            if (!at(x, y + k * step)) return k - 1;
        return count;
    }
    const int32_t gap = firstBit(bits, y, step, count, false);
    last_ = gap == 0;
    return gap == 0 ? count : gap - 1;
}

// ---- Symbol rectangles ----

namespace {

constexpr int kCellShift = 6;

int64_t CellKey(int32_t column, int32_t row) {
    return static_cast<int64_t>(column) << 32 ^ static_cast<int64_t>(static_cast<uint32_t>(row));
}

}  // namespace

void SymbolRectangles::index(int32_t j) {
    for (int32_t c = RSL1(j) >> kCellShift; c <= RSL2(j) >> kCellShift; ++c)
        for (int32_t r = RSL3(j) >> kCellShift; r <= RSL4(j) >> kCellShift; ++r) byCells_[CellKey(c, r)].push_back(j);
}

bool SymbolRectangles::sync() {
    if (RST3 == indexed_) return false;
    byCells_.clear();
    for (int32_t j = 1; j <= RST3; ++j) index(j);
    indexed_ = RST3;
    return true;
}

void SymbolRectangles::added() {
    index(RST3);
    indexed_ = RST3;
}

int32_t SymbolRectangles::holding(int32_t x, int32_t y) const {
    const auto found = byCells_.find(CellKey(x >> kCellShift, y >> kCellShift));
    if (found == byCells_.end()) return 0;
    for (const int32_t j : found->second)
        if (RSL1(j) <= x && x <= RSL2(j) && RSL3(j) <= y && y <= RSL4(j)) return j;
    return 0;
}

// ---- The scan ----

namespace {

bool SameSettings(const DataPixelSettings& a, const DataPixelSettings& b) {
    const ColourReference &r = a.reference, &q = b.reference;
    return r.colourType == q.colourType && r.imageType == q.imageType && r.greyWidth == q.greyWidth &&
           r.lineColour == q.lineColour && r.background == q.background && r.red == q.red && r.green == q.green &&
           r.blue == q.blue && r.hsb == q.hsb && a.gridFilter == b.gridFilter && a.threshold == b.threshold &&
           a.probeLength == b.probeLength && a.range == b.range && a.filtersApply == b.filtersApply;
}

}  // namespace

RasterScan::RasterScan(TraceHost& host, const Picture& picture) : host_(host), picture_(picture) {
    // Whole rows: a row is past YARMAX when above its ceiling, past YARMIN when below its floor.
    top_ = static_cast<int32_t>(std::ceil(ScanD(YARMAX)));
    bottom_ = static_cast<int32_t>(std::floor(ScanD(YARMIN)));
    settings_ = host_.pixelSettings();
    verdicts_.emplace(picture_, settings_, WholePixels(YARMAX), WholePixels(YARMIN));
}

// A turn of the event loop; a pause run meanwhile may have changed the data
// colour, and the verdicts then follow the settings in force.
void RasterScan::Yield() {
    host_.yield();
    const DataPixelSettings now = host_.pixelSettings();
    if (SameSettings(now, settings_)) return;
    settings_ = now;
    verdicts_.emplace(picture_, settings_, WholePixels(YARMAX), WholePixels(YARMIN));
    hidden_ = 0;
}

int32_t RasterScan::StartRow() const { return WholePixels(LL == 2 ? YARMAX : YARMIN); }
bool RasterScan::PastFarColumn(int32_t x) const { return LD == 2 ? x < ScanD(XARMIN) : x > ScanD(XARMAX); }

int32_t RasterScan::RoomForward(int32_t y) const {
    const int64_t room = LL == 2 ? int64_t{bottom_} - y : int64_t{y} - top_;
    return room < 0 ? 0 : static_cast<int32_t>(RS == 1 ? room : room / RS);
}

int32_t RasterScan::RoomBackward(int32_t y) const {
    const int64_t room = LL == 2 ? int64_t{y} - top_ : int64_t{bottom_} - y;
    return room < 0 ? 0 : static_cast<int32_t>(RS == 1 ? room : room / RS);
}

void RasterScan::ShowView() {
    if (!viewDue_) return;
    viewDue_ = false;
    host_.view();
}

// `moves` moves of `step` rows, each followed by the re-centring rule.
void RasterScan::Move(int64_t moves, int32_t step) {
    if (moves <= 0) return;
    TYA += step;
    Refold();
    if (moves == 1) return;
    // The offset moves one way: when it ends short of the edge, no move folded.
    const int64_t end = TYA + (moves - 1) * step, limit = SSH2 - RS - 1;
    if (std::abs(int64_t{TYA}) < limit && std::abs(end) < limit && SSW2 - RS - 1 > 0) {
        TYA = static_cast<int32_t>(end);
        DFLAG2 = 0;
        return;
    }
    bool lastFolded = false;
    const bool folded = AdvanceOffset(YA, TYA, step, moves - 1, SSH2 - RS - 1, lastFolded);
    const bool everyMove = SSW2 - RS - 1 <= 0;  // even an offset of 0 counts as at the edge
    if (folded || everyMove) {
        DFLAG = 1;
        viewDue_ = true;
    }
    DFLAG2 = lastFolded || everyMove ? 1 : 0;
}

void RasterScan::ToRow(int32_t y) {
    TYA = y - YA;
    Refold();
}

void RasterScan::Wrap() {
    TYA = StartRow() - YA;
    TXA += LD == 2 ? -RS : RS;
    Refold();
}

// On from the scan point in raster order to the next data pixel; false when
// the scan point passed the far column first. For a `newSymbol` the pixels
// of the symbols found are passed over where the verdicts allow: inside one
// no pixel opens a run, and the search passes on as PassRectangle does.
bool RasterScan::SeekData(bool newSymbol) {
    for (;;) {
        const int32_t room = RoomForward(Row());
        const int32_t found = newSymbol ? verdicts_->firstSeen(X(), Row(), Forward(), room)
                                        : verdicts_->firstData(X(), Row(), Forward(), room);
        if (found > 0) {
            Move(found, Forward());
            return true;
        }
        Move(int64_t{room} + 1, Forward());
        Wrap();
        if (PastFarColumn(X())) return false;
        if (newSymbol ? verdicts_->seen(X(), Row()) : verdicts_->at(X(), Row())) return true;
    }
}

// The symbols found are hidden from the search for new ones.
void RasterScan::HideSymbols() {
    for (; hidden_ < RST3; ++hidden_) {
        const int32_t j = hidden_ + 1;
        verdicts_->hide(RSL1(j), RSL2(j), RSL3(j), RSL4(j));
    }
}

// Steps on through data in the direction `step` to the first position without
// data; false (the symbol given up) when the data reach past the start or
// the far row, whose position is not read.
bool RasterScan::Extend(int32_t step) {
    const int32_t room = step == Forward() ? RoomForward(Row()) : RoomBackward(Row());
    const int32_t run = verdicts_->dataRun(X(), Row(), step, room);
    Move(int64_t{run} + 1, step);
    if (run < room) return true;
    GiveUp();
    return false;
}

// Inside the rectangle of a symbol found before, no pixel opens a run: the
// search passes on to the rectangle's last row in this column at once.
void RasterScan::PassRectangle(int32_t j) {
    const int32_t y = Row(), ahead = LL == 2 ? RSL4(j) - y : y - RSL3(j);
    if (ahead < RS) return;
    Move(ahead / RS, Forward());
    verdicts_->at(X(), Row());  // the reading there is the last one
}

void RasterScan::Gather(int32_t x, int32_t y) {
    if (RST2 == 0) {
        span_ = Span{};
        span_.left = span_.right = x;
        span_.top = span_.bottom = y;
    }
    span_.add(x, y);
    RST2 += 1;
}

void RasterScan::GiveUp() {
    ShowView();
    MBDUM = MsgBox(QStringLiteral("Current Symbol Extends Beyond Upper/Lower Raster Scan Limit. Current Symbol "
                                  "Aborted..."),
                   48, QStringLiteral("Raster Limit"));
    RST1 = 2;
}

void RasterScan::Run() {
    DUMCT6 = 1;
    RSX3 = RSY3 = 0;
    RST3 = 0;
    NUMOLD = NUM;
    XA = WholePixels(LD == 2 ? XARMAX : XARMIN);
    YA = WholePixels(LL == 2 ? YARMAX : YARMIN);
    TXA = TYA = 0;
    host_.view();
    for (;;) {
        if (XDELAY > 0) host_.delay();
        Yield();
        if (NUM >= MNUM) {
            ShowMemoryFull();
            break;
        }
        if (EFLAG == 1 || PastFarColumn(X())) break;
        if (SM2 == 7) DSEARCH2();
        if (SM2 == 8) DSEARCH2B();
        if (SM2 == 8 && RST1 == 2) {
            TogglePause();
            host_.pause();
        }
    }
}

void RasterScan::DSEARCH2() {
    try {
        host_.status(QStringLiteral("Standard Raster Scan"));
        host_.showTurboBox(true);
        Yield();
        if (EFLAG == 1) return;
        const bool found = SeekData(false);
        ShowView();
        if (!found) return;
        Yield();
        Store();
        host_.pointReadouts(false);
    } catch (...) {
        host_.error();
    }
}

void RasterScan::DSEARCH2B() {
    try {
        host_.status(QStringLiteral("Symbol Raster Scan"));
        host_.showTurboBox(false);
        RST1 = 0;
        RST2 = 0;
        Yield();
        if (symbols_.sync()) {
            verdicts_->showAll();
            hidden_ = 0;
        }
        HideSymbols();
        struct ViewAtEnd {
            RasterScan& scan;
            ~ViewAtEnd() { scan.ShowView(); }
        } viewAtEnd{*this};
        // The first run of a symbol not found before. No event runs inside
        // these loops, so EFLAG is read once per loop.
        if (EFLAG == 1) return;
        for (;;) {
            if (RST1 == 0) {
                if (!SeekData(true)) return;
                if (const int32_t j = symbols_.holding(X(), Row())) {
                    PassRectangle(j);
                } else {
                    RST1 = 1;
                    RSY1 = Row();
                    Gather(X(), Row());
                }
                continue;
            }
            Move(1, Forward());
            if (PastFarRow(Row())) return GiveUp();
            if (PastFarColumn(X())) return;
            bool data = false;
            const int32_t hidden = verdicts_->atHidden(X(), Row(), data);
            if (data && (hidden == 0 || (hidden < 0 && symbols_.holding(X(), Row()) == 0))) Gather(X(), Row());
            if (!data) break;
        }
        RSY2 = Row() - Forward();
        RSX3 = X();
        RSY3 = RSY2;
        RST1 = 0;
        // The symbol's span in each next column, until a column holds none of
        // it. Gathered in a local: the globals could otherwise alias it.
        Span span = span_;
        do {
            RST1 = 0;
            TXA += LD == 2 ? -RS : RS;
            ToRow(RSY1);
            if (!Extend(-Forward())) return;
            RSY1 = Row() + Forward();
            ToRow(RSY2);
            if (!Extend(Forward())) return;
            RSY2 = Row() - Forward();
            const int32_t rows = (RS == 1 ? std::abs(RSY2 - RSY1) : std::abs(RSY2 - RSY1) / RS) + 1;
            ToRow(RSY2);
            int32_t gathered = 0;
            const int32_t x = X();
            const int32_t step = -Forward();
            verdicts_->eachDataWord(
                x, RSY2, step, rows,
                [&](int32_t base, uint64_t word) { gathered += span.addWord(x, base, word, step); },
                [&](int32_t y) {
                    span.add(x, y);
                    ++gathered;
                });
            RST2 += gathered;
            if (gathered > 0) RST1 = 1;
            Move(rows - 1, -Forward());
        } while (RST1 == 1);
        span_ = span;
        // The centre: the mean of the gathered pixels.
        TXA = WholePixels(static_cast<float>(ScanD(span_.totalX()) / RST2)) - XA;
        TYA = WholePixels(static_cast<float>(ScanD(span_.totalY()) / RST2)) - YA;
        ShowView();
        Yield();
        XAT = X();
        YAT = Row();
        PixelToValue(XAT, YAT);
        NUM += 1;
        if (RST3 + 1 > RSL1.Ubound())
            for (Array<int32_t>* list : {&RSL1, &RSL2, &RSL3, &RSL4}) list->Redim(2 * RSL1.Ubound() + 1);
        RST3 += 1;
        RSL1(RST3) = span_.left;
        RSL2(RST3) = span_.right;
        RSL3(RST3) = span_.top;
        RSL4(RST3) = span_.bottom;
        symbols_.added();
        if (NUM == 1) host_.menuCode(16);
        PEXIT = QStringLiteral("Y");
        XTT(NUM) = XTTT;
        YTT(NUM) = YTTT;
        host_.markStoredPoint();
        host_.pointReadouts(true);
        if (RSX3 != 0 && RSY3 != 0) {
            XA = RSX3;
            YA = RSY3;
            TXA = TYA = 0;
            host_.view();
        }
    } catch (...) {
        host_.error();
    }
}

// A point at the scan point.
void RasterScan::Store() {
    XAT = X();
    YAT = Row();
    PixelToValue(XAT, YAT);
    NUM += 1;
    if (NUM == 1) host_.menuCode(16);
    PEXIT = QStringLiteral("Y");
    XTT(NUM) = XTTT;
    YTT(NUM) = YTTT;
    host_.markStoredPoint();
}

}  // namespace pq
