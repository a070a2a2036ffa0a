// Colour reduction: DITHERTO4 (the 16 standard colours) and DITHERTO8 (a
// colour cube plus colours chosen for the picture), both with Floyd-Steinberg
// error diffusion.
#include "platform/dib/dib_internal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace bildax::dib {
namespace {

using detail::View;

// Turns a picture into palette indices with the rounding error of each pixel spread over its
// neighbours. DITHERTO4 brings a fixed palette, while DITHERTO8 builds a colour cube and, if there
// is room, gathers Moments from the picture, lets wuColours choose colours from them and has
// refine shift those colours. Both end in reduce, which makes the new DIB and calls diffuse to
// fill it, with Nearest answering the palette lookups. The palette must be final before reduce,
// because Nearest keeps a reference to it and remembers candidates worked out from it.
struct Rgb {
    int r, g, b;
};

// The palette entry nearest to any colour (squared distance in RGB, the
// lower index on ties), found among a few candidates per cell of a 32 x 32 x
// 32 grid: those that can be nearest for some colour inside the cell. The
// cells are worked out in blocks of 4 x 4 x 4 cells, from the candidates of
// their block; for small pictures only the blocks they reach, when reached.
class Nearest {
public:
    // threads > 1: every block is worked out at once (by that many threads),
    // so that lookups need no lock.
    Nearest(const std::vector<Rgb>& palette, int threads) : palette_(palette), blocks_(kBlocks) {
        // With one thread this is skipped and operator() builds a block at its first lookup. Such
        // a lookup writes to blocks_, so an object made for one thread must not be shared. The
        // palette needs 1 to 256 entries, since indices are kept in bytes and the work arrays hold
        // 256.
        if (threads > 1) {
            detail::forRanges(kBlocks, std::size_t{1} << 20, [&](int begin, int end) {
                for (int b = begin; b < end; ++b) {
                    build(b);
                }
            });
            // The result of forRanges is not used above; a block that is still not ready shows
            // that its range did not finish. Letting it pass would make a later lookup build it
            // while other threads read.
            for (const Block& b : blocks_) {
                if (!b.ready) {
                    throw std::bad_alloc(); // a part failed
                }
            }
        }
    }

    // Channels must lie in 0..255. The top three bits of each choose the block and the next two
    // the cell: (200, 100, 30) gives block 6 * 64 + 3 * 8 + 0 = 408 and cell 1 * 16 + 0 * 4 + 3 =
    // 19, which covers red 200..207, green 96..103 and blue 24..31.
    unsigned operator()(int r, int g, int b) {
        const int block = (r >> 5) << 6 | (g >> 5) << 3 | (b >> 5);
        const int cell = ((r >> 3) & 3) << 4 | ((g >> 3) & 3) << 2 | ((b >> 3) & 3);
        Block& k = blocks_[static_cast<std::size_t>(block)];
        if (!k.ready) {
            build(block);
        }
        const std::uint8_t* from = k.list.data() + k.start[static_cast<std::size_t>(cell)];
        const std::uint8_t* to = k.list.data() + k.start[static_cast<std::size_t>(cell) + 1];
        if (to - from == 1) { // most cells: one entry is nearest to all of them
            return *from;
        }
        unsigned best = *from;
        int bestDistance = std::numeric_limits<int>::max();
        for (const std::uint8_t* i = from; i < to; ++i) {
            const Rgb& p = palette_[*i];
            const int d = (r - p.r) * (r - p.r) + (g - p.g) * (g - p.g) + (b - p.b) * (b - p.b);
            // The list is in ascending order, so a strict comparison leaves the lower index in
            // place on a tie.
            if (d < bestDistance) {
                bestDistance = d;
                best = *i;
            }
        }
        return best;
    }

private:
    static constexpr int kBlocks = 8 * 8 * 8;
    // The candidates of cell c are list[start[c]] up to, but not including, list[start[c + 1]];
    // the 65th start closes the last cell. 64 cells of at most 256 entries make 16384, which fits
    // 16 bits.
    struct Block {
        bool ready = false;
        std::array<std::uint16_t, 65> start{};
        std::vector<std::uint8_t> list;
    };

    // Filters twice: first the whole palette against the block, then the survivors against each of
    // its 64 cells. Nothing is lost by this, because an entry nearest to a colour in a cell is
    // also nearest to that same colour in the block.
    void build(int block) {
        std::array<std::uint8_t, 256> all;
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            all[i] = static_cast<std::uint8_t>(i);
        }
        const int r = (block >> 6) * 32, g = ((block >> 3) & 7) * 32, b = (block & 7) * 32;
        std::array<std::uint8_t, 256> around;
        const std::size_t n = candidates(r, g, b, 32, all.data(), palette_.size(), around.data());
        Block& k = blocks_[static_cast<std::size_t>(block)];
        k.list.clear();
        std::array<std::uint8_t, 256> found;
        for (int cell = 0; cell < 64; ++cell) {
            k.start[static_cast<std::size_t>(cell)] = static_cast<std::uint16_t>(k.list.size());
            const std::size_t m = candidates(r + (cell >> 4) * 8, g + ((cell >> 2) & 3) * 8,
                                             b + (cell & 3) * 8, 8, around.data(), n, found.data());
            k.list.insert(k.list.end(), found.begin(),
                          found.begin() + static_cast<std::ptrdiff_t>(m));
        }
        k.start[64] = static_cast<std::uint16_t>(k.list.size());
        // Set last, so that a build stopped by an exception does not leave a block that looks
        // complete.
        k.ready = true;
    }

    // Entries of from[0..n) that are nearest for some colour of the box with
    // corner (r, g, b) and side `side`, in ascending order, into out; their
    // number. Any colour of the box is at most `bound` from some entry, so an
    // entry farther than that from the whole box is never the nearest.
    std::size_t candidates(int r, int g, int b, int side, const std::uint8_t* from, std::size_t n,
                           std::uint8_t* out) const {
        // Adds the squared distances from v to the nearest and to the farthest value of the side
        // lo..hi. For lo 96 and side 32, v = 140 gives 13 and 44 before squaring; v = 100 lies
        // inside and gives 0 and 27.
        auto axis = [side](int lo, int v, int& near, int& far) {
            const int hi = lo + side - 1;
            const int dn = v < lo ? lo - v : (v > hi ? v - hi : 0);
            const int df = std::max(v - lo, hi - v);
            near += dn * dn;
            far += df * df;
        };
        int bound = std::numeric_limits<int>::max();
        std::array<int, 256> nearest;
        for (std::size_t i = 0; i < n; ++i) {
            const Rgb& p = palette_[from[i]];
            int near = 0, far = 0;
            axis(r, p.r, near, far);
            axis(g, p.g, near, far);
            axis(b, p.b, near, far);
            nearest[i] = near;
            // The entry with the smallest far distance is within that distance of every colour in
            // the box, which makes it the bound for all the others.
            bound = std::min(bound, far);
        }
        std::size_t m = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Equality must pass, or an entry that ties for nearest could drop out and the lower
            // index would no longer win. The entry that set the bound passes too, so the result is
            // not empty when n is above 0.
            if (nearest[i] <= bound) {
                out[m++] = from[i];
            }
        }
        return m;
    }

    const std::vector<Rgb>& palette_;
    std::vector<Block> blocks_;
};

// Floyd-Steinberg error diffusion of src into out (4 or 8 bits), rows in
// memory order, each from left to right; errors are kept in sixteenths.
// The picture is worked on in bands of kBand rows, each on its own, so that
// bands can go to several threads and the result does not depend on how
// many there are. A band starts kLeadIn rows early without writing them,
// which brings its errors close to what the rows above would leave: no seam
// shows where bands meet.
constexpr int kBand = 128;
constexpr int kLeadIn = 8;

bool diffuse(const View& src, const std::vector<Rgb>& palette, const View& out) {
    const int w = src.width();
    const int h = src.height();
    const int bits = out.bits();
    const int bands = (h + kBand - 1) / kBand;
    const std::size_t cost = std::size_t{40} * static_cast<std::size_t>(w) * kBand;
    // Keep the bands and cost given here the same as those given to forRanges below. Nearest fills
    // its blocks during lookups when told there is one thread, and that would be a data race if
    // the bands then ran on several.
    Nearest nearest(palette, detail::threadsFor(bands, cost));
    const detail::Palette colours = detail::fullPalette(src);
    // One spare pixel on each side of the row takes the error that the first and last pixels push
    // past the edges, so the inner loop needs no edge test. What lands there is dropped.
    const std::size_t errorRow = std::size_t{3} * (static_cast<std::size_t>(w) + 2);
    return detail::forRanges(bands, cost, [&](int begin, int end) {
        std::vector<std::uint8_t> row(std::size_t{3} * static_cast<std::size_t>(w));
        std::vector<std::int32_t> errors(2 * errorRow);
        for (int band = begin; band < end; ++band) {
            const int first = band * kBand;
            const int last = std::min(h, first + kBand);
            // The buffers serve every band of a range, so errors left by the band before must go;
            // otherwise the result would depend on how bands are shared out.
            std::fill(errors.begin(), errors.end(), 0);
            // Band 1 covers rows 128 to 255 but starts at row 120, and band 0 has no rows to lead
            // in with.
            for (int y = std::max(0, first - kLeadIn); y < last; ++y) {
                // Two error rows swap roles by the parity of y. The one that becomes next still
                // holds errors already used up two rows ago, so it is cleared, spare pixels
                // included, before anything is added.
                const std::int32_t* in = &errors[errorRow * static_cast<std::size_t>(y % 2)] + 3;
                std::int32_t* next = &errors[errorRow * static_cast<std::size_t>((y + 1) % 2)] + 3;
                std::fill(next - 3, next - 3 + errorRow, 0);
                detail::readRowBgr(src, colours, y, 0, w, row.data());
                std::uint8_t* target = out.row(y);
                // Lead-in rows belong to the band before, which may be writing them on another
                // thread at this moment. Their pixels are computed for the errors alone.
                const bool keep = y >= first;
                int carryB = 0, carryG = 0, carryR = 0;
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t* p = &row[std::size_t{3} * static_cast<std::size_t>(x)];
                    const std::int32_t* e = in + 3 * x;
                    // Adding 8 before the shift rounds sixteenths to the nearest whole step: a sum
                    // of 40 adds 48 >> 4 = 3. The clamp keeps the colour inside the grid that
                    // Nearest covers and stops errors from growing without end where the palette
                    // cannot reach the picture's colours.
                    const int b = std::clamp(p[0] + ((e[0] + carryB + 8) >> 4), 0, 255);
                    const int g = std::clamp(p[1] + ((e[1] + carryG + 8) >> 4), 0, 255);
                    const int r = std::clamp(p[2] + ((e[2] + carryR + 8) >> 4), 0, 255);
                    const unsigned index = nearest(r, g, b);
                    if (keep && bits == 8) {
                        target[x] = static_cast<std::uint8_t>(index);
                    } else if (keep) {
                        detail::setPixelIndex(target, x, bits, index);
                    }
                    const Rgb& chosen = palette[index];
                    // Measured from the clamped colour, so whatever the clamp cut off is not
                    // passed on.
                    const int eb = b - chosen.b, eg = g - chosen.g, er = r - chosen.r;
                    std::int32_t* n = next + 3 * x;
                    // The weights 3, 5 and 1 go to the next row in memory and 7 to the next pixel,
                    // 16 sixteenths in all. An error of 10 carries 70 to the right, which adds (70
                    // + 8) >> 4 = 4 there if nothing else arrives.
                    n[-3] += 3 * eb, n[-2] += 3 * eg, n[-1] += 3 * er;
                    n[0] += 5 * eb, n[1] += 5 * eg, n[2] += 5 * er;
                    n[3] += eb, n[4] += eg, n[5] += er;
                    carryB = 7 * eb, carryG = 7 * eg, carryR = 7 * er;
                }
            }
        }
    });
}

// Reads a packed DIB given as locked memory; the library only reads it.
std::optional<View> viewOf(const std::uint8_t* dib, std::size_t size) {
    return detail::makeView(const_cast<std::uint8_t*>(dib), size);
}

// The colour table is written in palette order, so the indices diffuse stores point at the right
// entries. The palette must have no more entries than `bits` can index. A result that was only
// partly filled is freed, not returned.
Handle reduce(const View& src, const std::vector<Rgb>& palette, int bits) {
    std::vector<RGBQUAD> table;
    for (const Rgb& c : palette) {
        table.push_back(RGBQUAD{static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.g),
                                static_cast<std::uint8_t>(c.r), 0});
    }
    const Handle result = detail::newDib(src.width(), src.height(), bits, table, &src);
    const detail::LockedDib out(result);
    if (!out || !diffuse(src, palette, out.view())) {
        mem::GlobalFree(result);
        return 0;
    }
    return result;
}

// ---- Colours chosen for the picture --------------------------------------

// Pixel counts and channel sums of the picture in 32 x 32 x 32 cells, kept
// as cumulative moments over a 33 x 33 x 33 grid (index 0 is the empty
// border), for Wu's variance-minimising cuts of the colour cube.
class Moments {
public:
    static constexpr int kSide = 33;

    explicit Moments(const View& src) : w_(kSize), r_(kSize), g_(kSize), b_(kSize), q_(kSize) {
        // The order matters: histogram leaves plain sums per cell in the grids, and cumulate turns
        // them into running sums in place. The list in cells_ keeps the plain sums, which refine
        // needs.
        histogram(src);
        cumulate();
    }

    struct Box {
        // Grid index i holds channel values 8 * (i - 1) to 8 * i - 1, so r0 = 4 and r1 = 8 take in
        // red 32..63.
        int r0, r1, g0, g1, b0, b1; // lower bounds exclusive, upper inclusive
    };
    template <typename T> T volume(const Box& c, const std::vector<T>& m) const {
        // Sums a box from eight lookups, whatever its size: the running sum at the upper corner,
        // less the parts below each lower bound, with the parts subtracted twice added back.
        return m[at(c.r1, c.g1, c.b1)] - m[at(c.r1, c.g1, c.b0)] - m[at(c.r1, c.g0, c.b1)] +
               m[at(c.r1, c.g0, c.b0)] - m[at(c.r0, c.g1, c.b1)] + m[at(c.r0, c.g1, c.b0)] +
               m[at(c.r0, c.g0, c.b1)] - m[at(c.r0, c.g0, c.b0)];
    }
    // The part of volume() that stays when the box's upper bound on `axis`
    // moves (with the opposite sign).
    template <typename T> T bottom(const Box& c, int axis, const std::vector<T>& m) const {
        // bottom() does not depend on the upper bound of `axis`, so a search along that axis
        // computes it once and adds top() for each position. With pos at the box's own upper bound
        // the two add up to volume().
        switch (axis) {
        case 0:
            return -m[at(c.r0, c.g1, c.b1)] + m[at(c.r0, c.g1, c.b0)] + m[at(c.r0, c.g0, c.b1)] -
                   m[at(c.r0, c.g0, c.b0)];
        case 1:
            return -m[at(c.r1, c.g0, c.b1)] + m[at(c.r1, c.g0, c.b0)] + m[at(c.r0, c.g0, c.b1)] -
                   m[at(c.r0, c.g0, c.b0)];
        default:
            return -m[at(c.r1, c.g1, c.b0)] + m[at(c.r1, c.g0, c.b0)] + m[at(c.r0, c.g1, c.b0)] -
                   m[at(c.r0, c.g0, c.b0)];
        }
    }
    // The rest of volume() with the upper bound on `axis` at pos.
    template <typename T> T top(const Box& c, int axis, int pos, const std::vector<T>& m) const {
        switch (axis) {
        case 0:
            return m[at(pos, c.g1, c.b1)] - m[at(pos, c.g1, c.b0)] - m[at(pos, c.g0, c.b1)] +
                   m[at(pos, c.g0, c.b0)];
        case 1:
            return m[at(c.r1, pos, c.b1)] - m[at(c.r1, pos, c.b0)] - m[at(c.r0, pos, c.b1)] +
                   m[at(c.r0, pos, c.b0)];
        default:
            return m[at(c.r1, c.g1, pos)] - m[at(c.r1, c.g0, pos)] - m[at(c.r0, c.g1, pos)] +
                   m[at(c.r0, c.g0, pos)];
        }
    }
    // Sum of squared distances of the pixels from their mean colour, not divided by their number,
    // so big areas weigh more. Two pixels that differ only in red, 10 and 20, give 500 - 30 * 30 /
    // 2 = 50. An empty box answers 0, which also avoids the division.
    double variance(const Box& c) const {
        const double n = static_cast<double>(volume(c, w_));
        if (n <= 0) {
            return 0;
        }
        const auto r = static_cast<double>(volume(c, r_));
        const auto g = static_cast<double>(volume(c, g_));
        const auto b = static_cast<double>(volume(c, b_));
        return volume(c, q_) - (r * r + g * g + b * b) / n;
    }

    const std::vector<long long>& count() const { return w_; }
    const std::vector<long long>& red() const { return r_; }
    const std::vector<long long>& green() const { return g_; }
    const std::vector<long long>& blue() const { return b_; }

    // The cells with pixels: count and channel sums.
    struct Cell {
        long long n, r, g, b;
    };
    const std::vector<Cell>& cells() const { return cells_; }

private:
    static constexpr std::size_t kSize = std::size_t{kSide} * kSide * kSide;
    static std::size_t at(int r, int g, int b) {
        return (static_cast<std::size_t>(r) * kSide + static_cast<std::size_t>(g)) * kSide +
               static_cast<std::size_t>(b);
    }

    void histogram(const View& src) {
        // A few bands, each with its own table, summed in a fixed order.
        struct Table {
            std::vector<std::uint32_t> n;
            std::vector<std::uint64_t> r, g, b, q;
        };
        const int h = src.height();
        // At most four bands, as each needs five tables of 32768 entries that are merged
        // afterwards.
        const int bands = std::min(
            4, detail::threadsFor(h, std::size_t{3} * static_cast<std::size_t>(src.width())));
        std::vector<Table> tables(static_cast<std::size_t>(bands));
        const detail::Palette palette = detail::fullPalette(src);
        const bool ok = detail::forRanges(
            bands, std::numeric_limits<std::size_t>::max() / 64, [&](int begin, int end) {
                for (int band = begin; band < end; ++band) {
                    Table& t = tables[static_cast<std::size_t>(band)];
                    const std::size_t cells = 32 * 32 * 32;
                    t.n.assign(cells, 0);
                    t.r.assign(cells, 0);
                    t.g.assign(cells, 0);
                    t.b.assign(cells, 0);
                    t.q.assign(cells, 0);
                    std::vector<std::uint8_t> row(std::size_t{3} *
                                                  static_cast<std::size_t>(src.width()));
                    // Consecutive bands share an edge, so each row is counted once: 10 rows in 4
                    // bands are cut at 0, 2, 5, 7 and 10.
                    const int y0 = static_cast<int>(static_cast<long long>(h) * band / bands);
                    const int y1 = static_cast<int>(static_cast<long long>(h) * (band + 1) / bands);
                    for (int y = y0; y < y1; ++y) {
                        detail::readRowBgr(src, palette, y, 0, src.width(), row.data());
                        for (int x = 0; x < src.width(); ++x) {
                            const unsigned b = row[3 * static_cast<std::size_t>(x)];
                            const unsigned g = row[3 * static_cast<std::size_t>(x) + 1];
                            const unsigned r = row[3 * static_cast<std::size_t>(x) + 2];
                            // Five bits per channel: (200, 100, 30) falls into 25 * 1024 + 12 * 32
                            // + 3 = 25987. The sums below use the full channel values, so mean
                            // colours are not limited to steps of 8.
                            const std::size_t c = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
                            ++t.n[c];
                            t.r[c] += r;
                            t.g[c] += g;
                            t.b[c] += b;
                            t.q[c] += r * r + g * g + b * b;
                        }
                    }
                }
            });
        if (!ok) {
            throw std::bad_alloc();
        }
        for (int c = 0; c < 32 * 32 * 32; ++c) {
            Cell cell{0, 0, 0, 0};
            double q = 0;
            for (const Table& t : tables) {
                const auto i = static_cast<std::size_t>(c);
                cell.n += t.n[i];
                cell.r += static_cast<long long>(t.r[i]);
                cell.g += static_cast<long long>(t.g[i]);
                cell.b += static_cast<long long>(t.b[i]);
                q += static_cast<double>(t.q[i]);
            }
            // Shifted by one on each axis, so that index 0 stays zero and lookups at a lower bound
            // of 0 subtract nothing.
            const std::size_t i = at((c >> 10) + 1, ((c >> 5) & 31) + 1, (c & 31) + 1);
            w_[i] = cell.n;
            r_[i] = cell.r;
            g_[i] = cell.g;
            b_[i] = cell.b;
            q_[i] = q;
            if (cell.n > 0) {
                cells_.push_back(cell);
            }
        }
    }

    void cumulate() {
        // Each loop must run upwards. The value at i is still the cell's own sum when it joins the
        // line, and is then overwritten; the value at j, one step lower in red, is already
        // cumulative. Line sums run along blue, area sums add them over green, and the previous
        // red layer supplies the rest.
        for (int r = 1; r < kSide; ++r) {
            std::vector<long long> areaW(kSide), areaR(kSide), areaG(kSide), areaB(kSide);
            std::vector<double> areaQ(kSide);
            for (int g = 1; g < kSide; ++g) {
                long long lineW = 0, lineR = 0, lineG = 0, lineB = 0;
                double lineQ = 0;
                for (int b = 1; b < kSide; ++b) {
                    const std::size_t i = at(r, g, b);
                    const std::size_t j = at(r - 1, g, b);
                    lineW += w_[i], lineR += r_[i], lineG += g_[i], lineB += b_[i], lineQ += q_[i];
                    areaW[b] += lineW, areaR[b] += lineR, areaG[b] += lineG, areaB[b] += lineB;
                    areaQ[b] += lineQ;
                    w_[i] = w_[j] + areaW[b];
                    r_[i] = r_[j] + areaR[b];
                    g_[i] = g_[j] + areaG[b];
                    b_[i] = b_[j] + areaB[b];
                    q_[i] = q_[j] + areaQ[b];
                }
            }
        }
    }

    std::vector<long long> w_, r_, g_, b_;
    // Doubles, but exact here: even 65535 x 65535 white pixels sum to about 8.4e14, below 2^53, so
    // the differences taken by volume() lose nothing.
    std::vector<double> q_;
    std::vector<Cell> cells_;
};

// Wu's quantiser: up to `wanted` boxes of the colour cube, each cut where it
// lowers the summed variance most; their mean colours.
std::vector<Rgb> wuColours(const Moments& m, int wanted) {
    using Box = Moments::Box;
    // Starts with one box around the whole grid. spread[i] is the variance of boxes[i], and the
    // two vectors must grow together.
    std::vector<Box> boxes{{0, 32, 0, 32, 0, 32}};
    std::vector<double> spread{m.variance(boxes[0])};
    const long long total = m.volume(boxes[0], m.count());
    if (total == 0 || wanted <= 0) {
        return {};
    }
    // Finds the best cut of one axis, or sets cut to -1 if there is none. The sum of squares is
    // the same wherever the cut falls, so the highest gain means the lowest variance left in both
    // halves. For two pixels of red 10 and 20, cutting between them gives 100 + 400 = 500 against
    // 900 / 2 = 450 uncut, and the difference is the variance removed.
    auto maximise = [&](const Box& c, int axis, int first, int last, int& cut, long long wholeR,
                        long long wholeG, long long wholeB, long long wholeN) {
        const long long baseR = m.bottom(c, axis, m.red()), baseG = m.bottom(c, axis, m.green());
        const long long baseB = m.bottom(c, axis, m.blue()), baseN = m.bottom(c, axis, m.count());
        double best = 0;
        cut = -1;
        for (int i = first; i < last; ++i) {
            const long long n = baseN + m.top(c, axis, i, m.count());
            // A cut with all pixels on one side would divide by zero and produce an empty box.
            if (n == 0 || n == wholeN) {
                continue;
            }
            const auto r = static_cast<double>(baseR + m.top(c, axis, i, m.red()));
            const auto g = static_cast<double>(baseG + m.top(c, axis, i, m.green()));
            const auto b = static_cast<double>(baseB + m.top(c, axis, i, m.blue()));
            const double rest = static_cast<double>(wholeN - n);
            const double rr = static_cast<double>(wholeR) - r, rg = static_cast<double>(wholeG) - g;
            const double rb = static_cast<double>(wholeB) - b;
            const double gain = (r * r + g * g + b * b) / static_cast<double>(n) +
                                (rr * rr + rg * rg + rb * rb) / rest;
            if (gain > best) {
                best = gain;
                cut = i;
            }
        }
        return best;
    };
    auto split = [&](Box& a, Box& b) {
        const long long wr = m.volume(a, m.red()), wg = m.volume(a, m.green());
        const long long wb = m.volume(a, m.blue()), wn = m.volume(a, m.count());
        int cuts[3];
        // Positions run from one above the lower bound to one below the upper, so both halves keep
        // at least one layer. A box one layer thick has no position to try on that axis.
        const double gains[3] = {maximise(a, 0, a.r0 + 1, a.r1, cuts[0], wr, wg, wb, wn),
                                 maximise(a, 1, a.g0 + 1, a.g1, cuts[1], wr, wg, wb, wn),
                                 maximise(a, 2, a.b0 + 1, a.b1, cuts[2], wr, wg, wb, wn)};
        int axis = 0;
        if (gains[1] > gains[axis]) {
            axis = 1;
        }
        if (gains[2] > gains[axis]) {
            axis = 2;
        }
        // The axis with the highest gain has no cut only when no axis has one: all pixels of the
        // box lie in a single cell.
        if (cuts[axis] < 0) {
            return false;
        }
        // The halves share the cut value, and since lower bounds are exclusive, no cell is lost or
        // counted twice: cutting 0..32 at 12 leaves layers 1 to 12 in a and 13 to 32 in b.
        b = a;
        switch (axis) {
        case 0:
            b.r0 = a.r1 = cuts[0];
            break;
        case 1:
            b.g0 = a.g1 = cuts[1];
            break;
        default:
            b.b0 = a.b1 = cuts[2];
        }
        return true;
    };
    while (static_cast<int>(boxes.size()) < wanted) {
        const auto worst = static_cast<std::size_t>(std::max_element(spread.begin(), spread.end()) -
                                                    spread.begin());
        // No box has anything left to gain, so a picture with few colours yields fewer than
        // `wanted`.
        if (spread[worst] <= 0) {
            break;
        }
        Box other{};
        if (!split(boxes[worst], other)) {
            // Pixels of different colours within one cell have a variance but cannot be separated.
            // Without the 0 the same box would be picked again for ever.
            spread[worst] = 0;
            continue;
        }
        boxes.push_back(other);
        spread[worst] = m.variance(boxes[worst]);
        spread.push_back(m.variance(other));
    }
    std::vector<Rgb> colours;
    for (const Box& box : boxes) {
        const long long n = m.volume(box, m.count());
        if (n > 0) {
            // Adding half the count rounds the mean to the nearest value: a sum of 31 over 4
            // pixels gives 33 / 4 = 8, not 7.
            colours.push_back({static_cast<int>((m.volume(box, m.red()) + n / 2) / n),
                               static_cast<int>((m.volume(box, m.green()) + n / 2) / n),
                               static_cast<int>((m.volume(box, m.blue()) + n / 2) / n)});
        }
    }
    return colours;
}

// Moves the chosen colours (those from `fixed` on) to the mean of the cells
// nearest to them, a few times, while the colours before stay.
void refine(const Moments& m, std::vector<Rgb>& palette, std::size_t fixed) {
    const auto& cells = m.cells();
    if (palette.size() <= fixed || cells.empty()) {
        return;
    }
    std::vector<std::uint16_t> owner(cells.size());
    // Each round first assigns every cell to its nearest colour and only then moves the colours.
    // The threads therefore read a palette that does not change and write only their own entries
    // of owner, and the result does not depend on their number.
    for (int round = 0; round < 4; ++round) {
        const bool ok = detail::forRanges(
            static_cast<int>(cells.size()), palette.size() * 8, [&](int begin, int end) {
                for (int i = begin; i < end; ++i) {
                    const auto& c = cells[static_cast<std::size_t>(i)];
                    const double n = static_cast<double>(c.n);
                    const double r = static_cast<double>(c.r) / n;
                    const double g = static_cast<double>(c.g) / n;
                    const double b = static_cast<double>(c.b) / n;
                    double best = std::numeric_limits<double>::max();
                    std::uint16_t who = 0;
                    // The fixed colours compete as well. Cells they already serve best do not pull
                    // on the chosen colours, which can settle in the gaps between them.
                    for (std::size_t k = 0; k < palette.size(); ++k) {
                        const double dr = r - palette[k].r, dg = g - palette[k].g;
                        const double db = b - palette[k].b;
                        const double d = dr * dr + dg * dg + db * db;
                        if (d < best) {
                            best = d;
                            who = static_cast<std::uint16_t>(k);
                        }
                    }
                    owner[static_cast<std::size_t>(i)] = who;
                }
            });
        if (!ok) {
            throw std::bad_alloc();
        }
        std::vector<Moments::Cell> sums(palette.size(), Moments::Cell{0, 0, 0, 0});
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Adds pixel sums, not cell means, so a cell with 1000 pixels counts 1000 times as
            // much as one with a single pixel.
            Moments::Cell& s = sums[owner[i]];
            s.n += cells[i].n;
            s.r += cells[i].r;
            s.g += cells[i].g;
            s.b += cells[i].b;
        }
        for (std::size_t k = fixed; k < palette.size(); ++k) {
            const Moments::Cell& s = sums[k];
            // A colour that won no cell stays where it is, which also avoids dividing by zero. It
            // may win cells in a later round when others have moved.
            if (s.n > 0) {
                palette[k] = {static_cast<int>((s.r + s.n / 2) / s.n),
                              static_cast<int>((s.g + s.n / 2) / s.n),
                              static_cast<int>((s.b + s.n / 2) / s.n)};
            }
        }
    }
}

} // namespace

Handle DITHERTO4(const std::uint8_t* dib, std::size_t size) {
    return detail::guarded([&]() -> Handle {
        const auto src = viewOf(dib, size);
        if (!src) {
            return 0;
        }
        // The 16 standard colours in their usual order.
        const std::vector<Rgb> standard = {
            {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
            {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        // The position in the list is the pixel value written, so reordering the list changes the
        // indices and the colour table together.
        return reduce(*src, standard, 4);
    });
}

Handle DITHERTO8(const std::uint8_t* dib, std::size_t size, int cube, int optimised, int, int) {
    return detail::guarded([&]() -> Handle {
        const auto src = viewOf(dib, size);
        // A cube of 6 takes 216 entries; 7 would need 343 and exceed the 256 that an 8-bit index
        // can reach.
        if (!src || cube < 0 || cube > 6 || optimised < 0) {
            return 0;
        }
        std::vector<Rgb> palette;
        // Red runs fastest, so the entry for steps r, g and b has index r + cube * g + cube * cube
        // * b.
        for (int b = 0; b < cube; ++b) {
            for (int g = 0; g < cube; ++g) {
                for (int r = 0; r < cube; ++r) {
                    // Six steps lie 51 apart and three give 0, 127 and 255. A cube of 1 has black
                    // alone and must not reach the division by cube - 1.
                    auto level = [cube](int i) { return cube > 1 ? i * 255 / (cube - 1) : 0; };
                    palette.push_back({level(r), level(g), level(b)});
                }
            }
        }
        const std::size_t fixed = palette.size();
        // The cube goes first and the chosen colours share what is left: with cube 6 and 100
        // wanted, room is 40.
        const int room = std::min(optimised, 256 - static_cast<int>(fixed));
        if (room > 0) {
            const Moments moments(*src);
            for (const Rgb& c : wuColours(moments, room)) {
                palette.push_back(c);
            }
            // Runs after all chosen colours are in place, and `fixed` marks where they begin, so
            // the cube's even levels are not moved.
            refine(moments, palette, fixed);
        }
        // Reached with cube 0 and no colours wanted. Nearest cannot answer from an empty palette,
        // so this must come before reduce.
        if (palette.empty()) {
            return 0;
        }
        return reduce(*src, palette, 8);
    });
}

} // namespace bildax::dib
