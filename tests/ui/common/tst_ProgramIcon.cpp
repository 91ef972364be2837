// The icon the build draws: one 48 x 48 image of 256 colours in the .ico, the
// same pixels in the .png, and the raw resources the resource script embeds.
#include "tests/ui/ResourceBytes.h"

#include <QImage>
#include <QTest>

using namespace fernwick;

namespace {

QByteArray contents(const QString& name) {
    return fileContents(QStringLiteral(FERNWICK_ICON_DIR "/") + name);
}

} // namespace

class tst_ProgramIcon : public QObject {
    Q_OBJECT

private slots:
    void icoHoldsOne256ColourImage();
    void rawResourcesAreTheIcoParts();
    void icoAndPngShowTheSamePixels();
};

void tst_ProgramIcon::icoHoldsOne256ColourImage() {
    const QByteArray ico = contents(QStringLiteral("fernwick.ico"));
    QVERIFY(ico.size() > 22 + 40);
    // The directory: an icon with one image.
    QCOMPARE(at16(ico, 0), 0u);
    QCOMPARE(at16(ico, 2), 1u);
    QCOMPARE(at16(ico, 4), 1u);
    // Its entry: 48 x 48, colour count 0 (256 does not fit), 1 plane, 8 bits.
    QCOMPARE(static_cast<std::uint8_t>(ico[6]), 48);
    QCOMPARE(static_cast<std::uint8_t>(ico[7]), 48);
    QCOMPARE(static_cast<std::uint8_t>(ico[8]), 0);
    QCOMPARE(at16(ico, 10), 1u);
    QCOMPARE(at16(ico, 12), 8u);
    QCOMPARE(at32(ico, 14), static_cast<std::uint32_t>(ico.size() - 22));
    QCOMPARE(at32(ico, 18), 22u);
    // The bitmap: colour and mask rows together, 8 bits, uncompressed, a
    // palette of 256, then 48 rows of 48 indices and 48 mask rows of 8 bytes.
    QCOMPARE(at32(ico, 22), 40u);
    QCOMPARE(at32(ico, 26), 48u);
    QCOMPARE(at32(ico, 30), 96u);
    QCOMPARE(at16(ico, 34), 1u);
    QCOMPARE(at16(ico, 36), 8u);
    QCOMPARE(at32(ico, 38), 0u);
    QCOMPARE(at32(ico, 54), 256u);
    QCOMPARE(ico.size(), 22 + 40 + 256 * 4 + 48 * 48 + 48 * 8);
}

void tst_ProgramIcon::rawResourcesAreTheIcoParts() {
    const QByteArray ico = contents(QStringLiteral("fernwick.ico"));
    const QByteArray image = contents(QStringLiteral("fernwick-icon-image.bin"));
    const QByteArray group = contents(QStringLiteral("fernwick-icon-group.bin"));
    QVERIFY(ico.size() > 22);
    QCOMPARE(image, ico.mid(22));
    // The group is the directory with the image's resource id, 30001, in
    // place of its offset in the file.
    QCOMPARE(group.size(), 20);
    QCOMPARE(group.left(18), ico.left(18));
    QCOMPARE(at16(group, 18), 30001u);
}

void tst_ProgramIcon::icoAndPngShowTheSamePixels() {
    const QImage ico(QStringLiteral(FERNWICK_ICON_DIR "/fernwick.ico"));
    const QImage png(QStringLiteral(FERNWICK_ICON_DIR "/fernwick.png"));
    QCOMPARE(ico.size(), QSize(48, 48));
    QCOMPARE(png.size(), QSize(48, 48));
    QCOMPARE(ico.convertToFormat(QImage::Format_ARGB32),
             png.convertToFormat(QImage::Format_ARGB32));
    // A round badge: the corners are clear, the middle is not.
    QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(png.pixel(47, 47)), 0);
    QCOMPARE(qAlpha(png.pixel(24, 24)), 255);
}

QTEST_GUILESS_MAIN(tst_ProgramIcon)
#include "tst_ProgramIcon.moc"
