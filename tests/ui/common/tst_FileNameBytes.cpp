#include "ui/common/FileNameBytes.h"

#include <QTest>

using namespace fernwick;

namespace {

// Each byte as the character that keeps it, U+DC80 to U+DCFF.
QString kept(const QByteArray& bytes) {
    QString text;
    for (const char byte : bytes)
        text.append(QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(byte))));
    return text;
}

} // namespace

class tst_FileNameBytes : public QObject {
    Q_OBJECT

private slots:
    void bytesComeBackAsTheyWere_data();
    void bytesComeBackAsTheyWere();
    void textThatIsNoKeptByteIsUtf8();
};

void tst_FileNameBytes::bytesComeBackAsTheyWere_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // what the window shows of it
    QTest::newRow("ASCII") << QByteArray("/tmp/d_enc_data.narc") << QStringLiteral("/tmp/d_enc_data.narc");
    QTest::newRow("UTF-8") << QByteArray("\xC3\x84rchiv.narc") << QStringLiteral("\u00C4rchiv.narc");
    QTest::newRow("four-byte UTF-8") << QByteArray("\xF0\x9F\x8C\xBF.nds") << QString::fromUtf8("\xF0\x9F\x8C\xBF.nds");
    QTest::newRow("Latin-1, not UTF-8") << QByteArray("\xC4rchiv.narc")
                                         << kept("\xC4") + QStringLiteral("rchiv.narc");
    QTest::newRow("lone continuation bytes") << QByteArray("a\x80\xBF") << QStringLiteral("a") + kept("\x80\xBF");
    QTest::newRow("sequence cut short at the end") << QByteArray("a\xE2\x82") << QStringLiteral("a") + kept("\xE2\x82");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << kept("\xC0\xAF");
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << kept("\xED\xA0\x80");
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << kept("\xF4\x90\x80\x80");
    QTest::newRow("0xFF and 0xFE") << QByteArray("\xFF\xFE.narc") << kept("\xFF\xFE") + QStringLiteral(".narc");
}

void tst_FileNameBytes::bytesComeBackAsTheyWere() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString decoded = FileNameBytes::decode(bytes);
    QCOMPARE(decoded, text);
    QCOMPARE(FileNameBytes::encode(decoded), bytes);
}

// A name typed in the window or chosen in the file chooser is UTF-8 text; a
// surrogate pair whose low half lies in the kept range is a character, not a byte.
void tst_FileNameBytes::textThatIsNoKeptByteIsUtf8() {
    const QString pair = QString::fromUcs4(U"\U000100C4", 1); // D800 DCC4
    QCOMPARE(FileNameBytes::encode(pair), pair.toUtf8());
    QCOMPARE(FileNameBytes::encode(QStringLiteral("\u00C4")), QByteArray("\xC3\x84"));
}

QTEST_GUILESS_MAIN(tst_FileNameBytes)
#include "tst_FileNameBytes.moc"
