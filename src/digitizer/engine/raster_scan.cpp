#include "digitizer/engine/raster_scan.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/bit_mirror.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/engine/image_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>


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

// ---- The tile in locals ----

namespace {

// The tile centre, the offsets and the re-centring flags held in locals
// while a loop moves the scan point many times; `store` writes them back.
// The re-centring rule applied to the locals.
struct Tile {
    int32_t xa = XA, ya = YA, txa = TXA, tya = TYA;
    int32_t limitX = SSW2 - RS - 1, limitY = SSH2 - RS - 1;
    int32_t dflag = DFLAG, dflag2 = DFLAG2;
    bool moved = false;  // some re-centring moved the tile

    int32_t x() const { return xa + txa; }
    int32_t row() const { return ya + tya; }
    void store() const {
        XA = xa;
        YA = ya;
        TXA = txa;
        TYA = tya;
        DFLAG = dflag;
        DFLAG2 = dflag2;
    }
    void recentre() {
        if (RecentreOn(xa, txa, ya, tya, dflag, dflag2, limitX, limitY)) moved = true;
    }
    void toRow(int32_t y) {
        tya = y - ya;
        recentre();
    }
    // Whether, just after a re-centring, the scan point can move in this
    // column to row y and back without re-centring the tile.
    bool reaches(int32_t y) const { return limitX > 0 && std::abs(int64_t{y} - ya) < limitY; }
    // `moves` moves of `step` rows, each followed by the re-centring rule.
    void move(int64_t moves, int32_t step) {
        if (moves <= 0) return;
        tya += step;
        recentre();
        if (moves == 1) return;
        // The offset moves one way: when it ends short of the edge, no move folded.
        const int64_t end = tya + (moves - 1) * step;
        if (std::abs(int64_t{tya}) < limitY && std::abs(end) < limitY && limitX > 0) {
            tya = static_cast<int32_t>(end);
            dflag2 = 0;
            return;
        }
        bool lastFolded = false;
        const bool folded = AdvanceOffset(ya, tya, step, moves - 1, limitY, lastFolded);
        const bool everyMove = limitX <= 0;  // even an offset of 0 counts as at the edge
        if (folded || everyMove) {
            dflag = 1;
            moved = true;
        }
        dflag2 = lastFolded || everyMove ? 1 : 0;
    }
};

}  // namespace

// ---- Verdicts by column ----

ColumnVerdicts::ColumnVerdicts(const ImageRows& picture, const DataPixelSettings& settings, int32_t top, int32_t bottom,
                               size_t groupBytes)
    : picture_(picture), test_(picture, settings) {
    top_ = std::max(top, 0);
    rows_ = std::max(0, std::min(bottom, picture.height - 1) - top_ + 1);
    words_ = (rows_ + 63) / 64;
    masks_ = (words_ + 63) / 64;
    const size_t columnBytes = static_cast<size_t>(std::max(words_, 1)) * 8;
    const auto fits = static_cast<int32_t>(std::min<size_t>(groupBytes / columnBytes, size_t{1} << 30));
    groupColumns_ = std::max(1024, fits / 64 * 64);
}

namespace {

struct Spare {
    std::unique_ptr<uint64_t[]> words;
    size_t size;
};
std::mutex spareLock;
std::vector<Spare> spares;  // at most kSpares, kSpareBytes in all
constexpr size_t kSpares = 4, kSpareBytes = size_t{64} << 20;

}  // namespace

ColumnVerdicts::Words::~Words() {
    if (words == nullptr || size * sizeof(uint64_t) > kSpareBytes) return;
    const std::lock_guard lock(spareLock);
    size_t kept = size;
    for (const Spare& s : spares) kept += s.size;
    // Room made by dropping the smallest spares, never for a buffer smaller than they are.
    while (!spares.empty() && (spares.size() >= kSpares || kept * sizeof(uint64_t) > kSpareBytes)) {
        const auto smallest = std::min_element(spares.begin(), spares.end(),
                                               [](const Spare& a, const Spare& b) { return a.size < b.size; });
        if (smallest->size > size) return;
        kept -= smallest->size;
        spares.erase(smallest);
    }
    spares.push_back({std::move(words), size});
}

void ColumnVerdicts::Words::resize(size_t n) {
    if (n <= size) return;
    {
        // The smallest spare that holds n words.
        const std::lock_guard lock(spareLock);
        auto best = spares.end();
        for (auto s = spares.begin(); s != spares.end(); ++s)
            if (s->size >= n && (best == spares.end() || s->size < best->size)) best = s;
        if (best != spares.end()) {
            words = std::move(best->words);
            size = best->size;
            spares.erase(best);
            return;
        }
    }
    words = std::make_unique_for_overwrite<uint64_t[]>(n);
    size = n;
}

bool ColumnVerdicts::slowAt(int32_t x, int32_t y) {
    const uint64_t* bits = y >= top_ && y < top_ + rows_ ? column(x) : nullptr;
    if (bits != nullptr) return last_ = bit(bits, y - top_);
    if (x >= 0 && y >= 0 && x < picture_.width && y < picture_.height) last_ = test_(x, y);
    return last_;
}

const uint64_t* ColumnVerdicts::groupColumn(int32_t x) {
    if (x < 0 || x >= picture_.width || rows_ == 0) return nullptr;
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
    const int32_t left = std::max(r.left, group.left), right = std::min(r.right, group.left + group.columns - 1);
    if (from > to || left > right) return;
    if (group.own.empty()) {
        group.own.assign(static_cast<size_t>(group.columns) * static_cast<size_t>(masks_), 0);
        group.seen.resize(static_cast<size_t>(group.columns) * static_cast<size_t>(words_));
    }
    // The rows' words and their masks are the same in every column.
    const int32_t first = from >> 6, last = to >> 6;
    const uint64_t firstMask = ~uint64_t{0} << (from & 63);
    const uint64_t lastMask = (to & 63) == 63 ? ~uint64_t{0} : (uint64_t{1} << ((to & 63) + 1)) - 1;
    const auto c = static_cast<size_t>(left - group.left);
    const uint64_t* bits = group.bits.data() + c * static_cast<size_t>(words_);
    uint64_t* column = group.seen.data() + c * static_cast<size_t>(words_);
    uint64_t* own = group.own.data() + c * static_cast<size_t>(masks_);
    if (last - first <= 1 && first >> 6 == last >> 6) {
        // The usual small rectangle: one or two words of each column, whose
        // flags lie in one mask word.
        const int32_t m = first >> 6;
        const uint64_t firstFlag = uint64_t{1} << (first & 63), lastFlag = uint64_t{1} << (last & 63);
        const uint64_t firstClear = first == last ? firstMask & lastMask : firstMask;
        for (int32_t x = left; x <= right; ++x, bits += words_, column += words_, own += masks_) {
            const uint64_t mine = own[m];
            column[first] = ((mine & firstFlag) != 0 ? column[first] : bits[first]) & ~firstClear;
            if (last != first) column[last] = ((mine & lastFlag) != 0 ? column[last] : bits[last]) & ~lastMask;
            own[m] = mine | firstFlag | lastFlag;
        }
        return;
    }
    for (int32_t x = left; x <= right; ++x, bits += words_, column += words_, own += masks_) {
        // Each word read and written once, the mask word held meanwhile:
        // the buffers never overlap, which the compiler cannot know.
        int32_t m = first >> 6;
        uint64_t mine = own[m];
        for (int32_t w = first; w <= last; ++w) {
            if (w >> 6 != m) {
                own[m] = mine;
                m = w >> 6;
                mine = own[m];
            }
            const uint64_t mask = (w == first ? firstMask : ~uint64_t{0}) & (w == last ? lastMask : ~uint64_t{0});
            // The word's first rectangle: its own copy to clear.
            const uint64_t flag = uint64_t{1} << (w & 63);
            const uint64_t word = (mine & flag) != 0 ? column[w] : bits[w];
            mine |= flag;
            column[w] = word & ~mask;
        }
        own[m] = mine;
    }
}

void ColumnVerdicts::hide(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    const Rectangle r{left, right, top, bottom};
    for (Group& group : groups_) {
        if (group.columns == 0) continue;
        clear(group, r);
    }
    // Kept for groups still to be worked out; none will be once a group
    // holds the whole picture.
    const bool whole = std::any_of(groups_.begin(), groups_.end(),
                                   [&](const Group& g) { return g.left == 0 && g.columns == picture_.width; });
    if (!whole) hidden_.push_back(r);
    hiding_ = true;
}

void ColumnVerdicts::showAll() {
    hidden_.clear();
    hiding_ = false;
    for (Group& group : groups_) group.showAll();
}

bool ColumnVerdicts::seen(int32_t x, int32_t y) {
    const uint64_t* bits = y >= top_ && y < top_ + rows_ ? column(x) : nullptr;
    seenKept_ = bits != nullptr && hiding_;
    if (!seenKept_) return at(x, y);
    last_ = bit(bits, y - top_);
    return bit(seenColumn(x, bits), y - top_);
}

int32_t ColumnVerdicts::atHidden(int32_t x, int32_t y, bool& data) {
    if (!hiding_) {
        data = at(x, y);
        return 0;
    }
    const uint64_t* bits = y >= top_ && y < top_ + rows_ ? column(x) : nullptr;
    if (bits == nullptr) {
        data = at(x, y);
        return -1;
    }
    data = last_ = bit(bits, y - top_);
    return data && !bit(seenColumn(x, bits), y - top_) ? 1 : 0;
}

int32_t ColumnVerdicts::firstSeen(int32_t x, int32_t y, int32_t step, int32_t count) {
    seenKept_ = false;
    if (count <= 0 || !hiding_) return firstData(x, y, step, count);
    const uint64_t* bits = within(y, step, count) ? column(x) : nullptr;
    if (bits == nullptr) return firstData(x, y, step, count);
    seenKept_ = true;
    // A column without data is passed at once: the search crosses many.
    if (empty(x)) return last_ = false;
    const int32_t found = firstBit(seenColumn(x, bits), y, step, count, true);
    last_ = found != 0 || bit(bits, y - top_ + step * count);
    return found;
}

void ColumnVerdicts::workOut(Group& group, int32_t left) {
    const int32_t right = std::min(left + groupColumns_, picture_.width);
    const int32_t blocks = (right - left + 63) / 64;
    group.left = left;
    group.columns = right - left;
    group.bits.resize(static_cast<size_t>(blocks) * 64 * static_cast<size_t>(words_));
    row_.assign(static_cast<size_t>(blocks), 0);
    // Many bands of 64 rows at once (every band where the buffer stays
    // small), so that each column takes its words of those bands side by
    // side, whole cache lines in few passes, rather than one word in a line
    // each pass.
    const size_t bandWords = static_cast<size_t>(blocks) * 64;
    constexpr size_t kBandBytes = size_t{4} << 20;
    const int32_t kBands = std::clamp(static_cast<int32_t>(std::min<size_t>(kBandBytes / (bandWords * 8), 1024)), 8,
                                      std::max(words_, 8));
    group.filled.assign(bandWords, 0);
    Words rows;  // a spare buffer when there is one: its pages are in place
    rows.resize(bandWords * kBands);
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
            MirrorBitBlocks(band, blocks);
        }
        for (size_t c = 0; c < bandWords; ++c) {
            uint64_t* column = group.bits.data() + c * static_cast<size_t>(words_) + w0;
            const size_t from = c / 64 * 64 + 63 - c % 64;
            uint64_t any = 0;
            for (int32_t k = 0; k < bands; ++k) {
                column[k] = rows.data()[bandWords * static_cast<size_t>(k) + from];
                any |= column[k];
            }
            group.filled[c] |= any != 0 ? 1 : 0;
        }
    }
    group.showAll();
    for (const Rectangle& r : hidden_) clear(group, r);
}

int32_t ColumnVerdicts::firstData(int32_t x, int32_t y, int32_t step, int32_t count) {
    if (count <= 0) return 0;
    const uint64_t* bits = within(y, step, count) ? column(x) : nullptr;
    if (bits == nullptr) {
        for (int32_t k = 1; k <= count; ++k)
            if (at(x, y + k * step)) return k;
        return 0;
    }
    if (empty(x)) return last_ = false;
    const int32_t found = firstBit(bits, y, step, count, true);
    last_ = found != 0;
    return found;
}

// ---- Symbol rectangles ----

namespace {

constexpr int kCellShift = 6;

}  // namespace

void SymbolRectangles::index(int32_t j) {
    const int32_t c0 = RSL1(j) >> kCellShift, c1 = RSL2(j) >> kCellShift;
    const int32_t r0 = RSL3(j) >> kCellShift, r1 = RSL4(j) >> kCellShift;
    if (c0 > c1 || r0 > r1) return;
    if (c0 < left_ || r0 < top_ || c1 >= left_ + columns_ || r1 >= top_ + rows_) {
        // A grid that takes this rectangle too, with room to grow on the side
        // it grew, every rectangle before indexed again.
        const int32_t room = 64;
        const int32_t left = columns_ == 0 ? c0 - room : c0 < left_ ? c0 - room : left_;
        const int32_t top = rows_ == 0 ? r0 - room : r0 < top_ ? r0 - room : top_;
        const int32_t right = columns_ == 0 ? c1 + room : c1 >= left_ + columns_ ? c1 + room : left_ + columns_ - 1;
        const int32_t bottom = rows_ == 0 ? r1 + room : r1 >= top_ + rows_ ? r1 + room : top_ + rows_ - 1;
        left_ = left;
        top_ = top;
        columns_ = right - left + 1;
        rows_ = bottom - top + 1;
        const auto cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
        first_.assign(cells, -1);
        last_.assign(cells, -1);
        entries_.clear();
        for (int32_t k = 1; k < j; ++k) index(k);
    }
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c) {
            const size_t at = cell(c, r);
            const auto e = static_cast<int32_t>(entries_.size());
            entries_.push_back({j, -1});
            if (last_[at] < 0) first_[at] = e;
            else entries_[static_cast<size_t>(last_[at])].next = e;
            last_[at] = e;
        }
}

bool SymbolRectangles::sync() {
    if (RST3 == known_) return false;
    std::fill(first_.begin(), first_.end(), -1);
    std::fill(last_.begin(), last_.end(), -1);
    entries_.clear();
    indexed_ = 0;
    known_ = RST3;
    return true;
}

void SymbolRectangles::added() { known_ = RST3; }

int32_t SymbolRectangles::holding(int32_t x, int32_t y) {
    while (indexed_ < known_) index(++indexed_);
    const int32_t c = x >> kCellShift, r = y >> kCellShift;
    if (c < left_ || r < top_ || c >= left_ + columns_ || r >= top_ + rows_) return 0;
    for (int32_t e = first_[cell(c, r)]; e >= 0; e = entries_[static_cast<size_t>(e)].next) {
        const int32_t j = entries_[static_cast<size_t>(e)].j;
        if (RSL1(j) <= x && x <= RSL2(j) && RSL3(j) <= y && y <= RSL4(j)) return j;
    }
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

RasterScan::RasterScan(TraceHost& host, const ImageRows& picture)
    : host_(host), picture_(picture), plain_(host.plain() != nullptr) {
    // Whole rows: a row is past YARMAX when above its ceiling, past YARMIN when below its floor.
    top_ = static_cast<int32_t>(std::ceil(ScanD(YARMAX)));
    bottom_ = static_cast<int32_t>(std::floor(ScanD(YARMIN)));
    settings_ = host_.pixelSettings();
    verdicts_.emplace(picture_, settings_, WholePixels(YARMAX), WholePixels(YARMIN));
}

// A turn of the event loop; a pause run meanwhile may have changed the data
// colour, and the verdicts then follow the settings in force.
void RasterScan::Yield() {
    // The plain picture host turns no event loop and keeps its settings.
    if (plain_) return;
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

void RasterScan::ShowView() {
    if (!viewDue_) return;
    viewDue_ = false;
    host_.view();
}

// `moves` moves of `step` rows, each followed by the re-centring rule.
void RasterScan::Move(int64_t moves, int32_t step) {
    Tile tile;
    tile.move(moves, step);
    tile.store();
    if (tile.moved) viewDue_ = true;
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

// Inside the rectangle of a symbol found before, no pixel opens a run: the
// search passes on to the rectangle's last row in this column at once.
void RasterScan::PassRectangle(int32_t j) {
    const int32_t y = Row(), ahead = LL == 2 ? RSL4(j) - y : y - RSL3(j);
    if (ahead < RS) return;
    Move(ahead / RS, Forward());
    verdicts_->at(X(), Row());  // the reading there is the last one
}

void RasterScan::Gather(Span& span, int32_t x, int32_t y) {
    if (RST2 == 0) {
        span = Span{};
        span.left = span.right = x;
        span.top = span.bottom = y;
    }
    span.add(x, y);
    RST2 += 1;
}

void RasterScan::GiveUp() {
    ShowView();
    MBDUM = host_.message(QStringLiteral("Current Symbol Extends Beyond Upper/Lower Raster Scan Limit. Current Symbol "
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
            ShowMemoryFull(host_);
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
        host_.showStatus({"Standard Raster Scan"});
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
        host_.showStatus({"Symbol Raster Scan"});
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
            if (!SeekData(true)) return;
            // A pixel the verdicts found with every symbol's rectangle left
            // out lies in none of them.
            const int32_t j = verdicts_->seenKept() && hidden_ == RST3 ? 0 : symbols_.holding(X(), Row());
            if (j == 0) break;
            PassRectangle(j);
        }
        RST1 = 1;
        RSY1 = Row();
        // The symbol's sums, a local throughout: no copy of it is made.
        Span span;
        Gather(span, X(), Row());
        // The symbol is followed with the tile in locals: nothing inside
        // reads the globals until it is given up or stored.
        Tile tile;
        const auto leave = [&] {
            tile.store();
            if (tile.moved) viewDue_ = true;
        };
        const int32_t forward = Forward(), back = -forward, across = LD == 2 ? -RS : RS, rs = RS;
        // Grid positions from y on in the direction `step` before the far or the start row.
        const int32_t low = top_, high = bottom_;
        const auto room = [low, high, rs](int32_t y, int32_t step) {
            const int64_t r = step > 0 ? int64_t{high} - y : int64_t{y} - low;
            return r < 0 ? 0 : static_cast<int32_t>(rs == 1 ? r : r / rs);
        };
        for (;;) {
            tile.move(1, forward);
            if (PastFarRow(tile.row())) {
                leave();
                return GiveUp();
            }
            if (PastFarColumn(tile.x())) return leave();
            bool data = false;
            const int32_t x = tile.x(), y = tile.row();
            const int32_t hidden = verdicts_->atHidden(x, y, data);
            if (data && (hidden == 0 || (hidden < 0 && symbols_.holding(x, y) == 0))) Gather(span, x, y);
            if (!data) break;
        }
        int32_t rsy1 = RSY1, rsy2 = tile.row() - forward;
        RSY2 = rsy2;
        RSX3 = tile.x();
        RSY3 = rsy2;
        RST1 = 0;
        // The symbol's span in each next column, until a column holds none of
        // it. Gathered in locals: the globals could otherwise alias them.
        int32_t total = RST2;
        bool more = true;
        // The columns ahead are asked for before they are read: each column's
        // bits lie apart from its neighbour's, and each waits for the last.
        constexpr int32_t kAhead = 6;
        for (int32_t k = 1; k < kAhead; ++k) verdicts_->fetch(tile.x() + k * across, rsy1);
        // The usual columns (both runs and the span within one window of the
        // group's bits, the tile still) one after another, in locals with
        // the symbol's sums, until a column is not one: that column is read
        // below, from the state it found.
        const bool keptRows = rs == 1 && verdicts_->keeps(low, high);
        const auto usualColumns = [&] {
            Tile t = tile;
            Span sums = span;
            int32_t first = rsy1, last = rsy2, gatheredAll = total;
            bool read = false, lastData = false, gathering = true;
            const ColumnVerdicts::Kept kept = verdicts_->keptGroup(t.x() + across);
            for (;;) {
                Tile next = t;
                next.txa += across;
                next.toRow(first);
                const int32_t x = next.x();
                if (!kept.holds(x)) break;
                const uint64_t* bits = kept.column(x);
                if (kept.holds(x + (kAhead - 1) * across)) verdicts_->fetch(x + (kAhead - 1) * across, first);
                // One window from `start` holds the span's rows (from bit
                // kBelow on) and the runs beyond both its ends, where they
                // end within it.
                constexpr int32_t kBelow = 24, kSpan = 16;
                const int32_t lo = std::min(first, last), hi = std::max(first, last), start = lo - kBelow;
                uint64_t window = 0;
                if (hi - lo >= kSpan || !kept.window(bits, start, window)) break;
                // The runs of data beyond the span's low and high rows.
                const int32_t lowRun = __builtin_clzll(~(window << (64 - kBelow)));
                const int32_t highRun = __builtin_ctzll(~(window >> (hi - start + 1)));
                if (lowRun >= kBelow || highRun >= 63 - (hi - start)) break;
                const int32_t backRun = back > 0 ? highRun : lowRun, forwardRun = forward > 0 ? highRun : lowRun;
                const int32_t backEnd = back > 0 ? first + backRun + 1 : first - backRun - 1;
                const int32_t forwardEnd = forward > 0 ? last + forwardRun + 1 : last - forwardRun - 1;
                // Neither run reaches its limit (the start or the far row).
                if ((back > 0 ? backEnd > high : backEnd < low) || (forward > 0 ? forwardEnd > high : forwardEnd < low))
                    break;
                if (!next.reaches(backEnd) || !next.reaches(forwardEnd)) break;
                first = backEnd + forward;
                last = forwardEnd - forward;
                const int32_t base = std::min(first, last), rows = std::max(first, last) - base + 1;
                const uint64_t spanWord = window >> (base - start) & ((uint64_t{1} << rows) - 1);
                const int32_t gathered = spanWord != 0 ? sums.addWord(x, base, spanWord, back) : 0;
                read = true;
                lastData = (window >> (first - start) & 1) != 0;
                gatheredAll += gathered;
                next.tya = first - next.ya;
                next.dflag2 = 0;
                t = next;
                if (gathered == 0) {
                    gathering = false;
                    break;
                }
            }
            tile = t;
            span = sums;
            rsy1 = first;
            rsy2 = last;
            total = gatheredAll;
            if (read) verdicts_->setLast(lastData);
            return gathering;
        };
        while (more) {
            if (keptRows && !usualColumns()) break;
            more = false;
            tile.txa += across;
            tile.toRow(rsy1);
            const int32_t x = tile.x();
            verdicts_->fetch(x + (kAhead - 1) * across, rsy1);
            // Where the column's bits are kept for every row a run may reach,
            // they are read straight from them.
            const uint64_t* bits = rs == 1 ? verdicts_->keptColumn(x, low, high) : nullptr;
            const auto dataRun = [&](int32_t from, int32_t step, int32_t limit) {
                return bits != nullptr ? verdicts_->dataRunIn(bits, from, step, limit)
                                       : verdicts_->dataRun(x, from, step, limit);
            };
            // The usual run, ending within a word's reach short of its limit,
            // from a window of the bits; a run that may reach its limit (the
            // symbol given up) is read as ever, for the readings it leaves.
            const auto run = [&](int32_t from, int32_t step, int32_t limit) {
                uint64_t word = 0;
                const int32_t kWindow = ColumnVerdicts::kWindow;
                if (bits != nullptr && verdicts_->window(bits, step > 0 ? from + 1 : from - kWindow, word) && ~word != 0) {
                    const int32_t length = step > 0 ? __builtin_ctzll(~word) : __builtin_clzll(~word);
                    if (length < limit) return length;
                }
                return dataRun(from, step, limit);
            };
            const auto giveUp = [&] {
                RSY1 = rsy1;
                RSY2 = rsy2;
                RST2 = total;
                leave();
                GiveUp();
            };
            // Backward through data from the last span's backward end, then
            // forward from its forward end: a run reaching the start or far
            // row gives the symbol up. The scan point moves one past each
            // run's end, then down the span.
            const int32_t backLimit = room(rsy1, back), backRun = run(rsy1, back, backLimit);
            const int32_t backEnd = rsy1 + back * (backRun + 1);
            if (backRun >= backLimit) {
                tile.move(int64_t{backRun} + 1, back);
                return giveUp();
            }
            const int32_t forwardLimit = room(rsy2, forward), forwardRun = run(rsy2, forward, forwardLimit);
            const int32_t forwardEnd = rsy2 + forward * (forwardRun + 1);
            // Both ends within the tile's reach: no move re-centres it, and
            // the scan point ends at the span's backward end.
            const bool still = forwardRun < forwardLimit && tile.reaches(backEnd) && tile.reaches(forwardEnd);
            if (!still) {
                tile.move(int64_t{backRun} + 1, back);
                tile.toRow(rsy2);
                tile.move(int64_t{forwardRun} + 1, forward);
            }
            rsy1 = backEnd + forward;
            if (forwardRun >= forwardLimit) return giveUp();
            rsy2 = forwardEnd - forward;
            const int32_t rows = (rs == 1 ? std::abs(rsy2 - rsy1) : std::abs(rsy2 - rsy1) / rs) + 1;
            int32_t gathered = 0;
            const auto addWord = [&](int32_t base, uint64_t word) { gathered += span.addWord(x, base, word, back); };
            uint64_t window = 0;
            if (bits != nullptr && rows <= ColumnVerdicts::kWindow &&
                verdicts_->window(bits, std::min(rsy1, rsy2), window)) {
                // The span within one window: its bits as one word.
                if (rows < ColumnVerdicts::kWindow) window &= (uint64_t{1} << rows) - 1;
                if (window != 0) addWord(std::min(rsy1, rsy2), window);
                verdicts_->readLast(bits, rsy1);
            } else if (bits != nullptr) {
                verdicts_->eachDataWordIn(bits, rsy2, back, rows, addWord);
            } else {
                verdicts_->eachDataWord(x, rsy2, back, rows, addWord, [&](int32_t y) {
                    span.add(x, y);
                    ++gathered;
                });
            }
            total += gathered;
            more = gathered > 0;
            if (still) {
                tile.tya = rsy2 + back * (rows - 1) - tile.ya;
                tile.dflag2 = 0;
            } else {
                tile.toRow(rsy2);
                tile.move(rows - 1, back);
            }
        }
        RSY1 = rsy1;
        RSY2 = rsy2;
        RST2 = total;
        leave();
        // The centre: the mean of the gathered pixels.
        TXA = WholePixels(static_cast<float>(ScanD(span.totalX()) / RST2)) - XA;
        TYA = WholePixels(static_cast<float>(ScanD(span.totalY()) / RST2)) - YA;
        ShowView();
        Yield();
        XAT = X();
        YAT = Row();
        PixelToValue(XAT, YAT);
        NUM += 1;
        if (RST3 + 1 > RSL1.Ubound())
            for (Array<int32_t>* list : {&RSL1, &RSL2, &RSL3, &RSL4}) list->Redim(2 * RSL1.Ubound() + 1);
        RST3 += 1;
        RSL1(RST3) = span.left;
        RSL2(RST3) = span.right;
        RSL3(RST3) = span.top;
        RSL4(RST3) = span.bottom;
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
