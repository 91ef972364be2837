/*
 * Runs one table of texts through both number conversions of the editor: StrictNumber gives a
 * value only for a text made up of digits, while LeadingNumber takes the digits at the start and
 * gives 0 if there are none. Both results are checked from the same row, so the difference between
 * them can be read side by side.
 */
#include "editor/NumberText.h"

#include <QTest>

#include <limits>

using namespace fernwick;

class tst_NumberText : public QObject {
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
};

void tst_NumberText::conversions_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<qint64>("strict");
    QTest::addColumn<qint64>("leading");

    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    QTest::newRow("empty") << QByteArray("") << false << qint64(0) << qint64(0);
    QTest::newRow("zero") << QByteArray("0") << true << qint64(0) << qint64(0);
    QTest::newRow("triple zero") << QByteArray("000") << true << qint64(0) << qint64(0);
    QTest::newRow("leading zeros") << QByteArray("007") << true << qint64(7) << qint64(7);
    QTest::newRow("rate ceiling") << QByteArray("255") << true << qint64(255) << qint64(255);
    // 12a is no number to the strict conversion, while the other stops at the letter and keeps 12.
    QTest::newRow("digits then letter") << QByteArray("12a") << false << qint64(0) << qint64(12);
    QTest::newRow("letter first") << QByteArray("a12") << false << qint64(0) << qint64(0);
    QTest::newRow("leading blank") << QByteArray(" 12") << false << qint64(0) << qint64(0);
    QTest::newRow("trailing blank") << QByteArray("12 ") << false << qint64(0) << qint64(12);
    QTest::newRow("minus sign") << QByteArray("-5") << false << qint64(0) << qint64(0);
    QTest::newRow("plus sign") << QByteArray("+5") << false << qint64(0) << qint64(0);
    QTest::newRow("fraction") << QByteArray("1.5") << false << qint64(0) << qint64(1);
    QTest::newRow("exponent") << QByteArray("1e3") << false << qint64(0) << qint64(1);
    QTest::newRow("hex prefix") << QByteArray("&HFF") << false << qint64(0) << qint64(0);
    QTest::newRow("superscript two") << QByteArray("\xC2\xB2") << false << qint64(0) << qint64(0);
    QTest::newRow("largest exact") << QByteArray("9223372036854775807") << true << Max << Max;
    // 2 to the power of 63 does not fit into a signed 64-bit number. It still counts as a number,
    // and both conversions stop at the largest value instead of wrapping round.
    QTest::newRow("one past largest") << QByteArray("9223372036854775808") << true << Max << Max;
    QTest::newRow("absurdly long") << QByteArray(60, '9') << true << Max << Max;
    QTest::newRow("absurdly long then letter") << QByteArray(40, '9') + "x" << false << qint64(0) << Max;
}

void tst_NumberText::conversions() {
    QFETCH(QByteArray, text);
    QFETCH(bool, isNumber);
    QFETCH(qint64, strict);
    QFETCH(qint64, leading);

    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    const std::optional<std::int64_t> value = StrictNumber(view);
    QCOMPARE(value.has_value(), isNumber);
    // For a refused text the strict cell holds a filler 0 that is not compared; reading the empty
    // optional would be undefined behaviour.
    if (isNumber) {
        QCOMPARE(*value, strict);
    }
    QCOMPARE(LeadingNumber(view), leading);
}

QTEST_GUILESS_MAIN(tst_NumberText)
#include "tst_NumberText.moc"
