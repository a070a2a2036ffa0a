// The 42 transition effects. Each effect is a reveal mask: for every row of
// the frame it lists the spans where the new picture shows. The frame is then
// built row by row from scanline copies: the old picture (or the background),
// overwritten by the new picture inside the spans.
//
// Masks work in pixel centres: a line of n pixels is "revealed up to the
// fraction c" when the centre of a pixel lies below c * n (see `cut`), so a
// half-way wipe of an even line shows exactly half of it.
#include "platform/fximage/effects.h"

#include "platform/fximage/effect_names.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

namespace bildax::fx {

namespace {

static_assert(kEffectNames.size() == kEffectCount);

enum Effect {
    NoEffect,
    LeftToRight,
    RightToLeft,
    TopToBottom,
    BottomToTop,
    HorizontalWipeIn,
    HorizontalWipeOut,
    VerticalWipeIn,
    VerticalWipeOut,
    HorizontalInterlace,
    VerticalInterlace,
    HorizontalDoublePass,
    VerticalDoublePass,
    HorizontalDoublePass2,
    VerticalDoublePass2,
    VerticalBlind,
    HorizontalBlind,
    DoubleBlind,
    DiagonalTlBr,
    DiagonalBlTr,
    DiagonalTrBl,
    DiagonalBrTl,
    DoubleDiagonalTlBr,
    DoubleDiagonalTrBl,
    DiagonalOutTlBr,
    DiagonalOutTrBl,
    DiagonalQuad,
    VerticalStripes,
    HorizontalStripes,
    VerticalBigStripes,
    HorizontalBigStripes,
    Kaleidoscope,
    DoubleWipeOut,
    DoubleWipeIn,
    RandomLines,
    RandomBlocks,
    CheckerBoard,
    ScreenDrip,
    Spray,
    SwirlIn,
    HorizontalSnake,
    VerticalSnake,
};

// Pattern sizes. Counts are per picture, so the look does not depend on its size.
constexpr int kBlindSlats = 10;
constexpr int kStripes = 16;
constexpr int kBigStripes = 4;
constexpr int kSnakeBands = 8;
constexpr int kCheckerCells = 8;       // cells along the longer side
constexpr int kBlocksAcross = 20;      // random blocks along the longer side
constexpr int kKaleidoscopeCells = 20; // cells per side, even: mirrored halves
constexpr int kSwirlCellsAcross = 320; // resolution of the swirl along the longer side
constexpr double kSwirlTurns = 2.0;
constexpr int kDripStrips = 128; // at least, or one per kDripStripWidth pixels
constexpr int kDripStripWidth = 4;
constexpr double kDripLatestStart = 0.6;             // the last strip starts dripping here
constexpr int kSprayTile = 128;                      // side of the tile of spray moments
constexpr int kSprayCells = kSprayTile * kSprayTile; // a power of two

constexpr int kShortSpan = 8; // pixels copied one by one rather than by memcpy
// Spans per row, on average over a band, up to which the columns a band
// reveals are found before its rows are made; effects of more (the
// interlaces, the drip) take the new picture across the band.
constexpr std::size_t kBoundedSpansPerRow = 4;

struct Span {
    int x0, x1; // [x0, x1)
};
using Spans = std::vector<Span>;
// Appends the spans of row y where the new picture shows (unordered, may overlap).
using RowMask = std::function<void(int y, Spans& out)>;
// For scattered effects: sets shown[x] to 1 where row y shows the new picture, else 0.
using PixelMask = std::function<void(int y, std::uint8_t* shown)>;

// Number of leading pixels of a line of n whose centres lie below c * n.
int cut(double c, int n) {
    if (!(c > 0)) {
        return 0;
    }
    const double k = std::ceil(c * n - 0.5);
    return k >= n ? n : std::max(0, static_cast<int>(k));
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Edges of n bands over a line of len pixels: edges[k] to edges[k + 1] is band k.
std::vector<int> bandEdges(int len, int n) {
    std::vector<int> edges(n + 1);
    for (int k = 0; k <= n; ++k) {
        edges[k] = static_cast<int>(static_cast<std::int64_t>(k) * len / n);
    }
    return edges;
}

// Like bandEdges for an even n, but mirror-symmetric about the line's middle.
std::vector<int> symmetricBandEdges(int len, int n) {
    std::vector<int> edges = bandEdges(len, n);
    for (int k = 0; k <= n / 2; ++k) {
        edges[n - k] = len - edges[k];
    }
    return edges;
}

// The band of every pixel of the line.
std::vector<int> bandOfPixel(const std::vector<int>& edges) {
    std::vector<int> band(edges.back());
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        std::fill(band.begin() + edges[k], band.begin() + edges[k + 1], static_cast<int>(k));
    }
    return band;
}

// A fixed pseudo-random generator (splitmix64), the same on every platform.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// The position of each of n items in a fixed shuffled order.
std::vector<int> shuffledRanks(int n, std::uint64_t seed) {
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) {
        order[i] = i;
    }
    Random random{seed};
    for (int i = n - 1; i > 0; --i) {
        std::swap(order[i], order[static_cast<int>(random.next() % (i + 1))]);
    }
    std::vector<int> rank(n);
    for (int i = 0; i < n; ++i) {
        rank[order[i]] = i;
    }
    return rank;
}

// Whether the item with this rank of n is shown at progress p.
bool rankShown(int rank, int n, double p) { return rank < p * n; }

// The whole row, or nothing.
RowMask wholeRows(std::vector<char> shown, int w) {
    return [shown = std::move(shown), w](int y, Spans& out) {
        if (shown[y]) {
            out.push_back({0, w});
        }
    };
}

RowMask sameInEveryRow(Spans spans) {
    return [spans = std::move(spans)](int, Spans& out) {
        out.insert(out.end(), spans.begin(), spans.end());
    };
}

// Every second column, starting at column `first`.
void everyOtherColumn(int first, int w, Spans& out) {
    for (int x = first; x < w; x += 2) {
        out.push_back({x, x + 1});
    }
}

// Cells of a grid, each shown or not; consecutive shown cells make one span.
// Cell columns lie between xEdges; cellRow gives the cell row of every pixel row.
RowMask cellGrid(std::vector<char> shown, std::vector<int> xEdges, std::vector<int> cellRow) {
    return [shown = std::move(shown), xEdges = std::move(xEdges),
            cellRow = std::move(cellRow)](int y, Spans& out) {
        const std::size_t columns = xEdges.size() - 1;
        const char* row = shown.data() + cellRow[y] * columns;
        for (std::size_t i = 0; i < columns; ++i) {
            if (row[i]) {
                if (!out.empty() && out.back().x1 == xEdges[i]) {
                    out.back().x1 = xEdges[i + 1];
                } else {
                    out.push_back({xEdges[i], xEdges[i + 1]});
                }
            }
        }
    };
}

// Edges of square cells of side `side` along a line of len pixels.
std::vector<int> squareCellEdges(int len, int side) {
    std::vector<int> edges;
    for (int x = 0; x < len; x += side) {
        edges.push_back(x);
    }
    edges.push_back(len);
    return edges;
}

int squareCellSide(int w, int h, int cellsAcross) {
    return std::max(1, (std::max(w, h) + cellsAcross - 1) / cellsAcross);
}

// --- Wipes ------------------------------------------------------------------

// Horizontal bands from the top and the bottom edge closing onto the middle.
std::vector<char> rowsFromBothEdges(int h, double p) {
    const int k = cut(p / 2, h);
    std::vector<char> shown(h, 0);
    for (int y = 0; y < h; ++y) {
        shown[y] = y < k || y >= h - k;
    }
    return shown;
}

// A band around the middle row growing to both edges: the complement of
// rowsFromBothEdges at 1 - p, so "In" and "Out" mirror each other.
std::vector<char> rowsFromMiddle(int h, double p) {
    std::vector<char> shown = rowsFromBothEdges(h, 1 - p);
    for (char& s : shown) {
        s = !s;
    }
    return shown;
}

Spans columnsFromBothEdges(int w, double p) {
    const int k = cut(p / 2, w);
    return {{0, k}, {w - k, w}};
}

Spans columnsFromMiddle(int w, double p) {
    const int k = cut((1 - p) / 2, w);
    return {{k, w - k}};
}

// --- Diagonals --------------------------------------------------------------
// With u = (x + 0.5) / w and v = (y + 0.5) / h, a diagonal edge is the line
// where u + v (or its mirror) reaches a threshold.

double rowCentre(int y, int h) { return (y + 0.5) / h; }

// Pixels of the row with u + a < c (from the left edge) or with (1 - u) + a < c
// (from the right edge).
void fromLeft(double c, double a, int w, Spans& out) { out.push_back({0, cut(c - a, w)}); }
void fromRight(double c, double a, int w, Spans& out) { out.push_back({w - cut(c - a, w), w}); }

// One diagonal edge sweeping from a corner to the opposite one.
RowMask diagonal(bool fromTop, bool fromLeftEdge, int w, int h, double p) {
    return [=](int y, Spans& out) {
        const double v = rowCentre(y, h);
        const double a = fromTop ? v : 1 - v;
        if (fromLeftEdge) {
            fromLeft(2 * p, a, w, out);
        } else {
            fromRight(2 * p, a, w, out);
        }
    };
}

// Two edges from opposite corners, meeting on the other diagonal; with
// `outward` the complement at 1 - p: a band around that diagonal growing to
// the two corners.
RowMask doubleDiagonal(bool mainCorners, bool outward, int w, int h, double p) {
    const double c = outward ? 1 - p : p;
    return [=](int y, Spans& out) {
        const double v = rowCentre(y, h);
        // How far the edges from the top corner and from the bottom corner reach.
        const int top = cut(c - v, w);
        const int bottom = cut(c - (1 - v), w);
        const int left = mainCorners ? top : bottom;
        const int right = mainCorners ? bottom : top;
        if (outward) {
            if (left < w - right) {
                out.push_back({left, w - right});
            }
        } else {
            out.push_back({0, left});
            out.push_back({w - right, w});
        }
    };
}

// Four edges from the four corners, closing in a diamond on the middle.
RowMask diagonalQuad(int w, int h, double p) {
    return [=](int y, Spans& out) {
        const double v = rowCentre(y, h);
        const double a = std::min(v, 1 - v);
        fromLeft(p, a, w, out);
        fromRight(p, a, w, out);
    };
}

// --- Lines, blinds, stripes, snakes ------------------------------------------

// Single lines: even ones from the top (left), odd ones from the bottom
// (right), at the same time.
RowMask horizontalInterlace(int w, int h, double p) {
    const int n = cut(p, h);
    std::vector<char> shown(h);
    for (int y = 0; y < h; ++y) {
        shown[y] = y % 2 == 0 ? y < n : y >= h - n;
    }
    return wholeRows(std::move(shown), w);
}

RowMask verticalInterlace(int w, int h, double p) {
    const int n = cut(p, h);
    return [=](int y, Spans& out) {
        if (y < n) {
            everyOtherColumn(0, w, out);
        }
        if (y >= h - n) {
            everyOtherColumn(1, w, out);
        }
    };
}

// Two passes over single lines: the even lines in the first half of the time,
// the odd ones in the second half, the second pass in the same direction or,
// for `reverse` ("Double Pass 2"), coming back.
RowMask horizontalDoublePass(bool reverse, int w, int h, double p) {
    const int first = cut(2 * p, h);
    const int second = cut(2 * p - 1, h);
    std::vector<char> shown(h);
    for (int y = 0; y < h; ++y) {
        shown[y] = y % 2 == 0 ? y < first : (reverse ? y >= h - second : y < second);
    }
    return wholeRows(std::move(shown), w);
}

RowMask verticalDoublePass(bool reverse, int w, double p) {
    const int first = cut(2 * p, w);
    const int second = cut(2 * p - 1, w);
    Spans spans;
    for (int x = 0; x < w; ++x) {
        if (x % 2 == 0 ? x < first : (reverse ? x >= w - second : x < second)) {
            spans.push_back({x, x + 1});
        }
    }
    return sameInEveryRow(std::move(spans));
}

// Slats that open from their top (left) edge, all at once.
std::vector<char> horizontalSlats(int h, double p) {
    const std::vector<int> edges = bandEdges(h, kBlindSlats);
    std::vector<char> shown(h, 0);
    for (int k = 0; k < kBlindSlats; ++k) {
        const int open = cut(p, edges[k + 1] - edges[k]);
        std::fill(shown.begin() + edges[k], shown.begin() + edges[k] + open, 1);
    }
    return shown;
}

Spans verticalSlats(int w, double p) {
    const std::vector<int> edges = bandEdges(w, kBlindSlats);
    Spans spans;
    for (int k = 0; k < kBlindSlats; ++k) {
        spans.push_back({edges[k], edges[k] + cut(p, edges[k + 1] - edges[k])});
    }
    return spans;
}

RowMask doubleBlind(int w, int h, double p) {
    return [rows = horizontalSlats(h, p), columns = verticalSlats(w, p), w](int y, Spans& out) {
        if (rows[y]) {
            out.push_back({0, w});
        } else {
            out.insert(out.end(), columns.begin(), columns.end());
        }
    };
}

// Bands that slide in along their length, even bands from the top (left),
// odd ones from the bottom (right).
RowMask verticalStripes(int count, int w, int h, double p) {
    const std::vector<int> edges = bandEdges(w, count);
    Spans even, odd;
    for (int k = 0; k < count; ++k) {
        (k % 2 == 0 ? even : odd).push_back({edges[k], edges[k + 1]});
    }
    const int n = cut(p, h);
    return [=](int y, Spans& out) {
        if (y < n) {
            out.insert(out.end(), even.begin(), even.end());
        }
        if (y >= h - n) {
            out.insert(out.end(), odd.begin(), odd.end());
        }
    };
}

RowMask horizontalStripes(int count, int w, int h, double p) {
    const int n = cut(p, w);
    return [band = bandOfPixel(bandEdges(h, count)), n, w](int y, Spans& out) {
        if (band[y] % 2 == 0) {
            out.push_back({0, n});
        } else {
            out.push_back({w - n, w});
        }
    };
}

// How far the snake has come through band k of `bands` (0 to 1).
double snakeFill(int k, int bands, double p) { return clamp01(p * bands - k); }

// Along horizontal bands, left to right, then back right to left, ...
RowMask horizontalSnake(int w, int h, double p) {
    return [band = bandOfPixel(bandEdges(h, kSnakeBands)), w, p](int y, Spans& out) {
        const int n = cut(snakeFill(band[y], kSnakeBands, p), w);
        if (band[y] % 2 == 0) {
            out.push_back({0, n});
        } else {
            out.push_back({w - n, w});
        }
    };
}

// Along vertical bands, top to bottom, then back bottom to top, ...
RowMask verticalSnake(int w, int h, double p) {
    const std::vector<int> edges = bandEdges(w, kSnakeBands);
    std::vector<int> filled(kSnakeBands);
    for (int k = 0; k < kSnakeBands; ++k) {
        filled[k] = cut(snakeFill(k, kSnakeBands, p), h);
    }
    return [=](int y, Spans& out) {
        for (int k = 0; k < kSnakeBands; ++k) {
            if (k % 2 == 0 ? y < filled[k] : y >= h - filled[k]) {
                out.push_back({edges[k], edges[k + 1]});
            }
        }
    };
}

// --- Rectangles -------------------------------------------------------------

// A rectangle growing from the middle to all four edges (`out`), or its
// complement at 1 - p, a frame closing from the edges onto the middle.
RowMask doubleWipe(bool outward, int w, int h, double p) {
    const std::vector<char> middleRows = rowsFromMiddle(h, outward ? p : 1 - p);
    const Spans middleColumns = columnsFromMiddle(w, outward ? p : 1 - p);
    return [=](int y, Spans& out) {
        if (outward) {
            if (middleRows[y]) {
                out.insert(out.end(), middleColumns.begin(), middleColumns.end());
            }
        } else if (!middleRows[y]) {
            out.push_back({0, w});
        } else {
            out.push_back({0, middleColumns[0].x0});
            out.push_back({middleColumns[0].x1, w});
        }
    };
}

// Square cells in a checkerboard: the "black" cells wipe in from their left
// edge in the first half of the time, the "white" ones in the second half.
RowMask checkerBoard(int w, int h, double p) {
    const int side = squareCellSide(w, h, kCheckerCells);
    const std::vector<int> xEdges = squareCellEdges(w, side);
    const double firstHalf = 2 * p;
    const double secondHalf = 2 * p - 1;
    return [=](int y, Spans& out) {
        const int cellRow = y / side;
        for (std::size_t i = 0; i + 1 < xEdges.size(); ++i) {
            const bool black = (static_cast<int>(i) + cellRow) % 2 == 0;
            const int n = cut(black ? firstHalf : secondHalf, xEdges[i + 1] - xEdges[i]);
            out.push_back({xEdges[i], xEdges[i] + n});
        }
    };
}

// --- Random looks -------------------------------------------------------------

constexpr std::uint64_t kSeed = 0x42F1D5A7C3E9B061ull;

RowMask randomLines(int w, int h, double p) {
    const std::vector<int> rank = shuffledRanks(h, kSeed ^ RandomLines);
    std::vector<char> shown(h);
    for (int y = 0; y < h; ++y) {
        shown[y] = rankShown(rank[y], h, p);
    }
    return wholeRows(std::move(shown), w);
}

RowMask randomBlocks(int w, int h, double p) {
    const int side = squareCellSide(w, h, kBlocksAcross);
    std::vector<int> xEdges = squareCellEdges(w, side);
    const std::vector<int> yEdges = squareCellEdges(h, side);
    const int cells = static_cast<int>((xEdges.size() - 1) * (yEdges.size() - 1));
    const std::vector<int> rank = shuffledRanks(cells, kSeed ^ RandomBlocks);
    std::vector<char> shown(cells);
    for (int i = 0; i < cells; ++i) {
        shown[i] = rankShown(rank[i], cells, p);
    }
    return cellGrid(std::move(shown), std::move(xEdges), bandOfPixel(yEdges));
}

// Cells of a grid folded into one eighth of it (both mirror axes and the
// diagonal), revealed in a random order of the folded cells: random patterns
// with the symmetry of a kaleidoscope.
RowMask kaleidoscope(int w, int h, double p) {
    constexpr int n = kKaleidoscopeCells;
    constexpr int half = n / 2;
    constexpr int classes = half * (half + 1) / 2;
    const std::vector<int> rank = shuffledRanks(classes, kSeed ^ Kaleidoscope);
    std::vector<char> shown(n * n);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int a = std::min(i, n - 1 - i);
            const int b = std::min(j, n - 1 - j);
            const int lo = std::min(a, b);
            const int hi = std::max(a, b);
            shown[j * n + i] = rankShown(rank[hi * (hi + 1) / 2 + lo], classes, p);
        }
    }
    return cellGrid(std::move(shown), symmetricBandEdges(w, n),
                    bandOfPixel(symmetricBandEdges(h, n)));
}

// Columns of strips that drip down from the top edge, each starting at its own
// fixed random moment and all reaching the bottom at the end.
RowMask screenDrip(int w, int h, double p) {
    const int strips = std::max(std::min(w, kDripStrips), w / kDripStripWidth);
    const std::vector<int> edges = bandEdges(w, strips);
    const std::vector<int> rank = shuffledRanks(strips, kSeed ^ ScreenDrip);
    std::vector<int> dripped(strips);
    for (int k = 0; k < strips; ++k) {
        const double start = kDripLatestStart * rank[k] / strips;
        dripped[k] = cut((p - start) / (1 - start), h);
    }
    return [=](int y, Spans& out) {
        for (int k = 0; k < strips; ++k) {
            if (y < dripped[k]) {
                out.push_back({edges[k], edges[k + 1]});
            }
        }
    };
}

// Single pixels, each with a fixed random moment at which it is sprayed on.
// The moments are a shuffled order of the pixels of a square tile; every tile
// of the picture shifts that order by its own random amount, so the tiles do
// not repeat visibly, and each whole tile gets exactly its share of new pixels.
PixelMask spray(int w, double p) {
    const int limit = static_cast<int>(std::ceil(p * kSprayCells));
    return
        [rank = shuffledRanks(kSprayCells, kSeed ^ Spray), limit, w](int y, std::uint8_t* shown) {
            const int* row = rank.data() + (y % kSprayTile) * kSprayTile;
            const std::uint64_t tileRow = static_cast<std::uint64_t>(y / kSprayTile) << 32;
            for (int left = 0; left < w; left += kSprayTile) {
                Random random{kSeed ^ tileRow ^ static_cast<std::uint64_t>(left / kSprayTile)};
                const int shift = static_cast<int>(random.next() % kSprayCells);
                const int n = std::min(kSprayTile, w - left);
                for (int i = 0; i < n; ++i) {
                    shown[left + i] = ((row[i] + shift) & (kSprayCells - 1)) < limit;
                }
            }
        };
}

// A spiral from the edges into the middle: a point's moment grows with its
// closeness to the middle (over kSwirlTurns turns) and with its angle, so the
// edge of the revealed part is a spiral arm that turns while it closes in.
RowMask swirlIn(int w, int h, double p) {
    const int side = squareCellSide(w, h, kSwirlCellsAcross);
    std::vector<int> xEdges = squareCellEdges(w, side);
    const std::vector<int> yEdges = squareCellEdges(h, side);
    const std::size_t columns = xEdges.size() - 1;
    const std::size_t rows = yEdges.size() - 1;
    std::vector<char> shown(columns * rows);
    for (std::size_t j = 0; j < rows; ++j) {
        const double dy = (yEdges[j] + yEdges[j + 1] - h) / static_cast<double>(h);
        for (std::size_t i = 0; i < columns; ++i) {
            const double dx = (xEdges[i] + xEdges[i + 1] - w) / static_cast<double>(w);
            const double radius = std::min(1.0, std::hypot(dx, dy) / std::numbers::sqrt2);
            double turn = std::atan2(dy, dx) / (2 * std::numbers::pi) + 0.5;
            if (turn >= 1) {
                turn = 0;
            }
            const double moment = ((1 - radius) * kSwirlTurns + turn) / (kSwirlTurns + 1);
            shown[j * columns + i] = moment < p;
        }
    }
    return cellGrid(std::move(shown), std::move(xEdges), bandOfPixel(yEdges));
}

// --- Dispatch ---------------------------------------------------------------

RowMask rowMask(int effect, int w, int h, double p) {
    switch (effect) {
    case LeftToRight:
        return sameInEveryRow({{0, cut(p, w)}});
    case RightToLeft:
        return sameInEveryRow({{w - cut(p, w), w}});
    case TopToBottom:
    case BottomToTop: {
        const int n = cut(p, h);
        const bool down = effect == TopToBottom;
        return [=](int y, Spans& out) {
            if (down ? y < n : y >= h - n) {
                out.push_back({0, w});
            }
        };
    }
    case HorizontalWipeIn:
        return wholeRows(rowsFromBothEdges(h, p), w);
    case HorizontalWipeOut:
        return wholeRows(rowsFromMiddle(h, p), w);
    case VerticalWipeIn:
        return sameInEveryRow(columnsFromBothEdges(w, p));
    case VerticalWipeOut:
        return sameInEveryRow(columnsFromMiddle(w, p));
    case HorizontalInterlace:
        return horizontalInterlace(w, h, p);
    case VerticalInterlace:
        return verticalInterlace(w, h, p);
    case HorizontalDoublePass:
    case HorizontalDoublePass2:
        return horizontalDoublePass(effect == HorizontalDoublePass2, w, h, p);
    case VerticalDoublePass:
    case VerticalDoublePass2:
        return verticalDoublePass(effect == VerticalDoublePass2, w, p);
    case VerticalBlind:
        return sameInEveryRow(verticalSlats(w, p));
    case HorizontalBlind:
        return wholeRows(horizontalSlats(h, p), w);
    case DoubleBlind:
        return doubleBlind(w, h, p);
    case DiagonalTlBr:
        return diagonal(true, true, w, h, p);
    case DiagonalBlTr:
        return diagonal(false, true, w, h, p);
    case DiagonalTrBl:
        return diagonal(true, false, w, h, p);
    case DiagonalBrTl:
        return diagonal(false, false, w, h, p);
    case DoubleDiagonalTlBr:
        return doubleDiagonal(true, false, w, h, p);
    case DoubleDiagonalTrBl:
        return doubleDiagonal(false, false, w, h, p);
    case DiagonalOutTlBr:
        return doubleDiagonal(true, true, w, h, p);
    case DiagonalOutTrBl:
        return doubleDiagonal(false, true, w, h, p);
    case DiagonalQuad:
        return diagonalQuad(w, h, p);
    case VerticalStripes:
        return verticalStripes(kStripes, w, h, p);
    case HorizontalStripes:
        return horizontalStripes(kStripes, w, h, p);
    case VerticalBigStripes:
        return verticalStripes(kBigStripes, w, h, p);
    case HorizontalBigStripes:
        return horizontalStripes(kBigStripes, w, h, p);
    case Kaleidoscope:
        return kaleidoscope(w, h, p);
    case DoubleWipeOut:
    case DoubleWipeIn:
        return doubleWipe(effect == DoubleWipeOut, w, h, p);
    case RandomLines:
        return randomLines(w, h, p);
    case RandomBlocks:
        return randomBlocks(w, h, p);
    case CheckerBoard:
        return checkerBoard(w, h, p);
    case ScreenDrip:
        return screenDrip(w, h, p);
    case SwirlIn:
        return swirlIn(w, h, p);
    case HorizontalSnake:
        return horizontalSnake(w, h, p);
    case VerticalSnake:
        return verticalSnake(w, h, p);
    default:
        return {};
    }
}

// The old picture as it shows on the background, in the frame's format.
QImage flatOldPicture(const QImage& from, QImage::Format format, const QColor& background) {
    if (from.isNull() || !from.hasAlphaChannel()) {
        return from.convertToFormat(format);
    }
    QImage flat(from.size(), format);
    flat.fill(background);
    QPainter painter(&flat);
    painter.drawImage(0, 0, from);
    return flat;
}

QRgb pixelValue(const QColor& colour, QImage::Format format) {
    QImage one(1, 1, format);
    one.fill(colour);
    return *reinterpret_cast<const QRgb*>(one.constScanLine(0));
}

} // namespace

int normalisedEffect(int effect) { return std::clamp(effect, 0, kEffectCount - 1); }

QString effectName(int effect) {
    const std::string_view name = kEffectNames[normalisedEffect(effect)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QImage effectFrame(int effect, const Picture& from, const Picture& to, double progress,
                   QColor background) {
    effect = normalisedEffect(effect);
    if (effect == NoEffect || progress >= 1 || to.isNull()) {
        return to.upright();
    }
    QImage frame = effectFramePart(effect, from, to, progress, to.rect(), background);
    frame.setDevicePixelRatio(to.devicePixelRatio());
    return frame;
}

QImage effectFramePart(int effect, const Picture& from, const Picture& to, double progress,
                       const QRect& area, QColor background) {
    QImage part;
    effectFrameBands(
        effect, from, to, progress, area, area.height(),
        [&part](QPoint, const QImage& band) { part = band.copy(); }, background);
    return part;
}

void effectFrameBands(int effect, const Picture& from, const Picture& to, double progress,
                      const QRect& area, int bandRows, const FrameBand& band, QColor background) {
    const QRect part = area & to.rect();
    if (part.isEmpty()) {
        return;
    }
    bandRows = std::clamp(bandRows, 1, part.height());
    effect = normalisedEffect(effect);
    if (effect == NoEffect || progress >= 1) {
        for (int top = part.top(); top <= part.bottom(); top += bandRows) {
            const QRect rows(part.left(), top, part.width(),
                             std::min(bandRows, part.bottom() + 1 - top));
            band(rows.topLeft(), to.part(rows));
        }
        return;
    }
    const QImage::Format format =
        to.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QRgb fill = pixelValue(background, format);
    // The masks are those of the whole picture; only the part's rows are asked.
    const int w = to.width();
    const int h = to.height();
    const int left = part.left();
    const int right = part.left() + part.width();
    const int partWidth = part.width();
    // NaN and negative progress show the old picture.
    const bool moving = progress > 0;
    const PixelMask pixels = moving && effect == Spray ? spray(w, progress) : PixelMask();
    const RowMask mask = moving && !pixels ? rowMask(effect, w, h, progress) : RowMask();

    // One band's buffer, used for every band.
    QImage frame(partWidth, bandRows, format);
    QImage fresh; // the new picture's part of the band
    Spans spans;
    std::vector<std::uint8_t> shown(pixels ? w : 0);
    for (int top = part.top(); top <= part.bottom(); top += bandRows) {
        const QRect rows(left, top, partWidth, std::min(bandRows, part.bottom() + 1 - top));
        // Only the band of each picture is copied and converted, and of the
        // new one only the columns the band reveals (none early on). The old
        // picture lies at the top-left corner: its share of the band starts
        // at the band's own corner.
        int freshLeft = right;
        int freshRight = left;
        if (pixels) {
            freshLeft = left;
            freshRight = right;
        }
        // A first look at the band's spans, until they reach across it or
        // are too many to look at twice.
        std::size_t looked = 0;
        const std::size_t budget = kBoundedSpansPerRow * static_cast<std::size_t>(rows.height());
        for (int row = 0; mask && row < rows.height() && (freshLeft > left || freshRight < right);
             ++row) {
            spans.clear();
            mask(top + row, spans);
            looked += spans.size();
            if (looked > budget) {
                freshLeft = left;
                freshRight = right;
                break;
            }
            for (const Span& s : spans) {
                if (std::max(s.x0, left) < std::min(s.x1, right)) {
                    freshLeft = std::min(freshLeft, std::max(s.x0, left));
                    freshRight = std::max(freshRight, std::min(s.x1, right));
                }
            }
        }
        const bool revealed = freshLeft < freshRight;
        if (revealed && to.order() == RowOrder::TopDown && rows == to.rect()) {
            // The whole of a top-down picture is shared, not copied.
            freshLeft = left;
            freshRight = right;
        }
        if (revealed) {
            fresh = to.part(QRect(freshLeft, top, freshRight - freshLeft, rows.height()))
                        .convertToFormat(format);
        }
        const QRect oldRows = rows & from.rect();
        const QImage old =
            oldRows.isEmpty() ? QImage() : flatOldPicture(from.part(oldRows), format, background);
        for (int row = 0; row < rows.height(); ++row) {
            const int y = top + row;
            auto* out = reinterpret_cast<QRgb*>(frame.scanLine(row));
            const int oldWidth = row < old.height() ? old.width() : 0;
            if (oldWidth > 0) {
                std::memcpy(out, old.constScanLine(row), sizeof(QRgb) * oldWidth);
            }
            std::fill(out + oldWidth, out + partWidth, fill);
            if (!revealed) {
                continue;
            }
            // The new picture's pixels from the band's column freshLeft on.
            const auto* in = reinterpret_cast<const QRgb*>(fresh.constScanLine(row));
            const int shift = left - freshLeft;
            if (pixels) { // the whole band's width
                pixels(y, shown.data());
                const std::uint8_t* shownHere = shown.data() + left;
                for (int x = 0; x < partWidth; ++x) {
                    out[x] = shownHere[x] ? in[x] : out[x];
                }
            }
            if (!mask) {
                continue;
            }
            spans.clear();
            mask(y, spans);
            for (const Span& s : spans) {
                const int x0 = std::max(s.x0, left) - left;
                const int x1 = std::min(s.x1, right) - left;
                if (x1 - x0 > kShortSpan) {
                    std::memcpy(out + x0, in + x0 + shift, sizeof(QRgb) * (x1 - x0));
                } else {
                    // The single-line effects make many tiny spans, where a call
                    // to memcpy costs more than the copy.
                    for (int x = x0; x < x1; ++x) {
                        out[x] = in[x + shift];
                    }
                }
            }
        }
        // The last band may be shorter: a view of its rows of the buffer.
        band(rows.topLeft(), rows.height() == bandRows
                                 ? frame
                                 : QImage(frame.constBits(), partWidth, rows.height(),
                                          frame.bytesPerLine(), format));
    }
}

} // namespace bildax::fx
