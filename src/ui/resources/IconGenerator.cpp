// Draws the program's icon, a fern frond on a round badge, and writes it in
// every form the build needs. Run at build time, so no picture is checked in.
//
//   fernwick_icon_generator <folder>
//
// writes into <folder>:
//   fernwick.ico            one 48 x 48 image, 8 bits a pixel (256 colours)
//   fernwick.png            the same pixels, for the windows and the desktop
//   fernwick-icon-image.bin the image inside the .ico: an icon image resource
//   fernwick-icon-group.bin the icon group resource that names that image
#include "data/files/LittleEndian.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Size = 48;
constexpr int PaletteSize = 256;
// The id under which the resource script stores the single icon image.
constexpr std::uint16_t ImageResourceId = 30001;

using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------- the picture

QPointF bezier(const std::array<QPointF, 4>& p, double t) {
    const double u = 1.0 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

QPointF unit(QPointF v) {
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : v;
}

// One leaflet: a pointed oval from base along direction, length long.
QPainterPath leaflet(QPointF base, QPointF direction, double length) {
    const QPointF across(-direction.y(), direction.x());
    const double width = length * 0.3;
    const QPointF tip = base + direction * length;
    const QPointF middle = base + direction * (length * 0.45);
    QPainterPath path(base);
    path.quadTo(middle + across * width, tip);
    path.quadTo(middle - across * width, base);
    return path;
}

QImage drawIcon() {
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The badge: a deep blue disc, lighter towards its upper left, with a
    // pale rim that keeps it apart from dark and light desktops alike.
    const QRectF disc(1.5, 1.5, 45.0, 45.0);
    QRadialGradient badge(QPointF(17.0, 15.0), 34.0);
    badge.setColorAt(0.0, QColor(52, 128, 170));
    badge.setColorAt(1.0, QColor(16, 48, 86));
    painter.setPen(QPen(QColor(226, 238, 214), 2.0));
    painter.setBrush(badge);
    painter.drawEllipse(disc);

    // The frond: a curved stem from the lower left to the upper right, with
    // leaflets that alternate from side to side and shorten towards the tip.
    const std::array<QPointF, 4> stem{QPointF(16.0, 41.0), QPointF(18.5, 30.0), QPointF(23.0, 18.0),
                                      QPointF(33.0, 8.5)};
    QPainterPath stemPath(stem[0]);
    stemPath.cubicTo(stem[1], stem[2], stem[3]);

    QLinearGradient leafColour(QPointF(12.0, 40.0), QPointF(36.0, 8.0));
    leafColour.setColorAt(0.0, QColor(70, 160, 50));
    leafColour.setColorAt(1.0, QColor(170, 226, 96));
    painter.setPen(QPen(QColor(28, 84, 30), 0.8));
    painter.setBrush(leafColour);

    constexpr int Pairs = 7;
    constexpr double Angle = 0.95; // radians between stem and leaflet
    for (int i = 0; i < Pairs * 2; ++i) {
        const double t = 0.12 + 0.8 * i / (Pairs * 2 - 1);
        const QPointF point = bezier(stem, t);
        const QPointF ahead = unit(bezier(stem, std::min(1.0, t + 0.01)) - point);
        const QPointF normal(-ahead.y(), ahead.x());
        const double side = i % 2 == 0 ? 1.0 : -1.0;
        const QPointF direction = unit(ahead * std::cos(Angle) + normal * (side * std::sin(Angle)));
        const double length = 12.5 * (1.0 - t) + 3.0;
        painter.drawPath(leaflet(point, direction, length));
    }
    painter.drawPath(leaflet(bezier(stem, 0.97), unit(stem[3] - stem[2]), 4.5));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(36, 100, 34), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(stemPath);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// ------------------------------------------------------------- 256 colours

struct Colour {
    int channel[3] = {0, 0, 0};
    int count = 0;
};

// Median cut: the box of colours with the widest spread in one channel is
// split at the pixel-weighted median of that channel until there are enough.
std::vector<QRgb> medianCut(std::vector<Colour> colours, std::size_t wanted) {
    struct Box {
        std::size_t begin;
        std::size_t end;
    };
    const auto spread = [&](const Box& box, int& channel) {
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            const auto [low, high] = std::minmax_element(
                colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                [c](const Colour& a, const Colour& b) { return a.channel[c] < b.channel[c]; });
            const int range = high->channel[c] - low->channel[c];
            if (range > best) {
                best = range;
                channel = c;
            }
        }
        return best;
    };

    std::vector<Box> boxes{{0, colours.size()}};
    while (boxes.size() < wanted) {
        std::size_t widest = boxes.size();
        int widestRange = 0;
        int widestChannel = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            int channel = 0;
            const int range = boxes[b].end - boxes[b].begin > 1 ? spread(boxes[b], channel) : 0;
            if (range > widestRange) {
                widest = b;
                widestRange = range;
                widestChannel = channel;
            }
        }
        if (widest == boxes.size())
            break; // every box holds one colour
        const Box box = boxes[widest];
        const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last, [widestChannel](const Colour& a, const Colour& b) {
            return a.channel[widestChannel] < b.channel[widestChannel];
        });
        long total = 0;
        for (auto it = first; it != last; ++it)
            total += it->count;
        long seen = 0;
        std::size_t cut = box.begin;
        while (cut + 1 < box.end && seen + colours[cut].count <= total / 2)
            seen += colours[cut++].count;
        cut = std::max(cut, box.begin + 1);
        boxes[widest] = {box.begin, cut};
        boxes.push_back({cut, box.end});
    }

    std::vector<QRgb> palette;
    for (const Box& box : boxes) {
        long sum[3] = {0, 0, 0};
        long total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c)
                sum[c] += static_cast<long>(colours[i].channel[c]) * colours[i].count;
            total += colours[i].count;
        }
        palette.push_back(qRgb(static_cast<int>((sum[0] + total / 2) / total),
                               static_cast<int>((sum[1] + total / 2) / total),
                               static_cast<int>((sum[2] + total / 2) / total)));
    }
    return palette;
}

struct IndexedIcon {
    std::vector<QRgb> palette;       // PaletteSize entries
    std::vector<std::uint8_t> index; // one a pixel, top row first
    std::vector<bool> transparent;   // one a pixel, top row first
};

// Entry 0 of the palette is black and serves the transparent pixels: under
// the mask of an icon, a transparent pixel must be black so that it leaves
// the desktop behind it unchanged.
IndexedIcon toIndexed(const QImage& art) {
    IndexedIcon icon;
    std::map<QRgb, int> counts;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const QRgb pixel = art.pixel(x, y);
            if (qAlpha(pixel) >= 128)
                ++counts[pixel | 0xff000000u];
        }
    std::vector<Colour> colours;
    for (const auto& [rgb, count] : counts)
        colours.push_back({{qRed(rgb), qGreen(rgb), qBlue(rgb)}, count});

    icon.palette.push_back(qRgb(0, 0, 0));
    for (const QRgb rgb : medianCut(colours, PaletteSize - 1))
        icon.palette.push_back(rgb);
    icon.palette.resize(PaletteSize, qRgb(0, 0, 0));

    const auto nearest = [&](QRgb rgb) {
        std::uint8_t best = 0;
        long bestDistance = -1;
        for (std::size_t i = 0; i < icon.palette.size(); ++i) {
            const long dr = qRed(rgb) - qRed(icon.palette[i]);
            const long dg = qGreen(rgb) - qGreen(icon.palette[i]);
            const long db = qBlue(rgb) - qBlue(icon.palette[i]);
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<std::uint8_t>(i);
            }
        }
        return best;
    };
    std::map<QRgb, std::uint8_t> mapped;
    for (const auto& [rgb, count] : counts)
        mapped[rgb] = nearest(rgb);

    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const QRgb pixel = art.pixel(x, y);
            const bool clear = qAlpha(pixel) < 128;
            icon.transparent.push_back(clear);
            icon.index.push_back(clear ? 0 : mapped.at(pixel | 0xff000000u));
        }
    return icon;
}

// ------------------------------------------------------------ the file forms

void put16(Bytes& out, std::uint16_t value) {
    fernwick::LittleEndian::append(out, 2, value);
}

void put32(Bytes& out, std::uint32_t value) {
    fernwick::LittleEndian::append(out, 4, value);
}

// The image as an icon stores it: a bitmap header whose height counts the
// colour rows and the mask rows together, the palette, the colour indices and
// the one-bit mask, both bottom row first, each row padded to four bytes.
Bytes iconImage(const IndexedIcon& icon) {
    constexpr int MaskRowBytes = ((Size + 31) / 32) * 4;
    constexpr int PixelBytes = Size * Size + MaskRowBytes * Size;
    Bytes out;
    put32(out, 40);       // size of the header
    put32(out, Size);     // width
    put32(out, Size * 2); // colour rows and mask rows
    put16(out, 1);        // planes
    put16(out, 8);        // bits a pixel
    put32(out, 0);        // no compression
    put32(out, PixelBytes);
    put32(out, 0); // no resolution
    put32(out, 0);
    put32(out, PaletteSize); // colours used
    put32(out, 0);           // all of them important
    for (const QRgb rgb : icon.palette) {
        out.push_back(static_cast<std::uint8_t>(qBlue(rgb)));
        out.push_back(static_cast<std::uint8_t>(qGreen(rgb)));
        out.push_back(static_cast<std::uint8_t>(qRed(rgb)));
        out.push_back(0);
    }
    for (int y = Size - 1; y >= 0; --y)
        for (int x = 0; x < Size; ++x)
            out.push_back(icon.index[static_cast<std::size_t>(y * Size + x)]);
    for (int y = Size - 1; y >= 0; --y) {
        Bytes row(MaskRowBytes, 0);
        for (int x = 0; x < Size; ++x)
            if (icon.transparent[static_cast<std::size_t>(y * Size + x)])
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// The directory at the head of an .ico and of an icon group resource, which
// differ only in the last field of the entry: the .ico gives the image's
// place in the file (32 bits), the group the id of its resource (16 bits).
Bytes iconDirectory(std::uint32_t imageBytes) {
    Bytes out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon
    put16(out, 1); // one image
    out.push_back(Size);
    out.push_back(Size);
    out.push_back(0); // 256 colours do not fit the colour count: 0
    out.push_back(0); // reserved
    put16(out, 1);    // planes
    put16(out, 8);    // bits a pixel
    put32(out, imageBytes);
    return out;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "fernwick_icon_generator: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fernwick_icon_generator <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const IndexedIcon icon = toIndexed(drawIcon());
    const Bytes image = iconImage(icon);

    Bytes ico = iconDirectory(static_cast<std::uint32_t>(image.size()));
    put32(ico, static_cast<std::uint32_t>(ico.size() + 4)); // the image follows the directory
    ico.insert(ico.end(), image.begin(), image.end());

    Bytes group = iconDirectory(static_cast<std::uint32_t>(image.size()));
    put16(group, ImageResourceId);

    QImage png(Size, Size, QImage::Format_ARGB32);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const auto i = static_cast<std::size_t>(y * Size + x);
            png.setPixel(x, y,
                         icon.transparent[i] ? qRgba(0, 0, 0, 0) : icon.palette[icon.index[i]]);
        }

    const bool written = writeFile(folder + "/fernwick.ico", ico) &&
                         writeFile(folder + "/fernwick-icon-image.bin", image) &&
                         writeFile(folder + "/fernwick-icon-group.bin", group);
    if (!written)
        return 1;
    if (!png.save(QString::fromStdString(folder + "/fernwick.png"), "PNG")) {
        std::fprintf(stderr, "fernwick_icon_generator: cannot write %s/fernwick.png\n",
                     folder.c_str());
        return 1;
    }
    return 0;
}
