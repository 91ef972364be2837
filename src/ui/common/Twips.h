// Places and sizes of the windows are kept in twips, as their layout gives
// them; this is the one place where twips become pixels (15 twips a pixel).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace fernwick {

struct TwipsPoint {
    int left = 0;
    int top = 0;
};

struct TwipsSize {
    int width = 0;
    int height = 0;
};

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

namespace Twips {

inline constexpr int PerPixel = 15;

// Rounded to the nearest pixel, negative values alike (-4000 twips is -267
// pixels). No twip count lies halfway between two pixels, since 15 is odd.
[[nodiscard]] constexpr int toPixels(int twips) noexcept {
    constexpr int half = PerPixel / 2;
    return twips >= 0 ? (twips + half) / PerPixel : -((-twips + half) / PerPixel);
}

// Each value is converted on its own, so that every pixel figure of a control
// answers to one figure of its layout row.
[[nodiscard]] inline QPoint toPixels(TwipsPoint place) {
    return {toPixels(place.left), toPixels(place.top)};
}

[[nodiscard]] inline QSize toPixels(TwipsSize size) {
    return {toPixels(size.width), toPixels(size.height)};
}

[[nodiscard]] inline QRect toPixels(TwipsRect rect) {
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

} // namespace Twips

} // namespace fernwick
