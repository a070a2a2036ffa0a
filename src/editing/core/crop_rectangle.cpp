/*
 * Pure functions that turn a mouse drag into a crop for the library and format the panel texts.
 * normalisiere_clip orders the corners, zuschnitt scales them and flips the rows, aufs_bild trims
 * the result to the picture. The order matters, because zuschnitt sorts only the x values.
 */
#include "editing/core/crop_rectangle.h"

#include "editing/core/rounding.h"

#include <algorithm>
#include <utility>

namespace bildax::editing {
namespace {

// The zoom list's items, by index, and what a display coordinate is worth
// in picture pixels at each.
constexpr int kZoom100 = 2;
constexpr double kFaktoren[] = {0.25, 0.5, 1.0, 4.0 / 3.0, 2.0, 100.0 / 33.0, 10.0};

} // namespace

ClipEcken normalisiere_clip(Point start, Point ende) {
    if (ende.x == start.x || ende.y == start.y) {
        return {};
    }
    // Whole points are swapped: (10,80) to (50,20) becomes (50,20) to (10,80), so x may still run
    // leftwards.
    if (ende.y < start.y) {
        std::swap(start, ende);
    }
    return {start, ende};
}

std::string clip_text(const ClipEcken& clip) {
    if (clip == ClipEcken{}) {
        return "[0,0 x 0,0]";
    }
    return "[ " + std::to_string(clip.start.x) + ", " + std::to_string(clip.start.y) + "x " +
           std::to_string(clip.ende.x) + ", " + std::to_string(clip.ende.y) + " ]";
}

Zuschnitt zuschnitt(const ClipEcken& clip, int zoomItem, int anzeigeHoehe, int dibHoehe) {
    const int hd = zoomItem == kZoom100 ? dibHoehe : anzeigeHoehe;
    double links = std::min(clip.start.x, clip.ende.x);
    double rechts = std::max(clip.start.x, clip.ende.x);
    // Example for item 4 and anzeigeHoehe 300: corners (10,20) and (110,70) give rows (300-20)*2 =
    // 560 and (300-70)*2 = 460, columns 20 and 220, hence 200 x 100.
    double oben = hd - clip.start.y;
    double unten = hd - clip.ende.y;
    if (zoomItem >= 0 && zoomItem < static_cast<int>(std::size(kFaktoren)) &&
        zoomItem != kZoom100) {
        const double f = kFaktoren[zoomItem];
        links *= f;
        rechts *= f;
        oben *= f;
        unten *= f;
    }
    Zuschnitt z;
    z.rechteck = {static_cast<int>(rundeGerade(links)), static_cast<int>(rundeGerade(oben)),
                  static_cast<int>(rundeGerade(rechts)), static_cast<int>(rundeGerade(unten))};
    // Taken from the rounded edges so that size and rectangle agree; at item 1, x 3 and 5 both
    // round to 2, giving width 0.
    z.breite = z.rechteck.right - z.rechteck.left;
    z.hoehe = z.rechteck.top - z.rechteck.bottom;
    return z;
}

std::optional<Zuschnitt> aufs_bild(const Zuschnitt& z, int breite, int hoehe) {
    if (z.breite < 1 || z.hoehe < 1) {
        return z;
    }
    Zuschnitt auf;
    auf.rechteck = {std::clamp(z.rechteck.left, 0, breite), std::clamp(z.rechteck.top, 0, hoehe),
                    std::clamp(z.rechteck.right, 0, breite),
                    std::clamp(z.rechteck.bottom, 0, hoehe)};
    // With breite 400, edges 350 and 450 leave 50; 420 and 450 both clamp to 400 and leave
    // nothing.
    auf.breite = auf.rechteck.right - auf.rechteck.left;
    auf.hoehe = auf.rechteck.top - auf.rechteck.bottom;
    if (auf.breite < 1 || auf.hoehe < 1) {
        return std::nullopt;
    }
    return auf;
}

std::string mauspos_text(int x, int y, const std::optional<Kanaele>& farbe) {
    std::string text = "X: " + std::to_string(x) + " Y: " + std::to_string(y);
    if (farbe) {
        text += " R:" + std::to_string(farbe->rot) + " G:" + std::to_string(farbe->gruen) +
                " B:" + std::to_string(farbe->blau);
    }
    return text;
}

} // namespace bildax::editing
