// The form words as the game reads them: which entry a stored value shows as,
// how a value no entry is reads, and what a save writes for each choice, East
// keeping a non-zero word the game already reads as East.
#include "data/record/FormWords.h"
#include "data/record/RouteTextFields.h"

#include <QTest>

#include <optional>

using namespace fernwick;
using FormWords::Word;

// Runs FormWords on pairs of a word and a 32-bit value. In one direction choiceOf and shownText
// turn a stored value into an entry and its text; in the other valueToWrite turns the picked entry
// and the stored value into the value to save. It needs the stored value too, because no entry
// stands for a value such as 7 or 70000. The words' places are compared with RouteTextFields, and
// values Unown has no table for go through storedProblem and refusal. Registering Word as a
// metatype lets the test columns carry it.
Q_DECLARE_METATYPE(Word)

class tst_FormWords : public QObject {
    Q_OBJECT

private slots:
    void storedValueShowsAs_data();
    void storedValueShowsAs();
    void choiceWrites_data();
    void choiceWrites();
    void wordsLieWhereTheRecordKeepsThem();
    void unownTablesAboveEightAreTold_data();
    void unownTablesAboveEightAreTold();
};

void tst_FormWords::storedValueShowsAs_data() {
    QTest::addColumn<Word>("word");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<int>("choice"); // -1: none, the value's own entry
    QTest::addColumn<QString>("shown");

    QTest::newRow("Shellos 0") << Word::Shellos << quint32(0) << 0 << "Shellos West";
    QTest::newRow("Shellos 100") << Word::Shellos << quint32(100) << 1 << "Shellos East";
    QTest::newRow("Gastrodon 7, East to the game") << Word::Gastrodon << quint32(7) << -1 << "Gastrodon East (7)";
    // The game keeps the low byte alone.
    QTest::newRow("Shellos 256, West to the game") << Word::Shellos << quint32(256) << -1 << "Shellos West (256)";
    // 257 is 0x101, so its low byte is 1 and the game reads East. The entry East stands for 100
    // alone, so there is still no choice, and the number is shown in brackets.
    QTest::newRow("Gastrodon 257, East to the game") << Word::Gastrodon << quint32(257) << -1 << "Gastrodon East (257)";
    // 0 and 1 select the same letters but stay two entries, each naming the other, so the list can
    // show which of them is stored.
    QTest::newRow("Unown 0") << Word::Unown << quint32(0) << 0
                             << QString::fromUtf8("0 (as 1): A\u2013Z but F R I E N D");
    QTest::newRow("Unown 1, the same table")
        << Word::Unown << quint32(1) << 1
        << QString::fromUtf8("1 (as 0): A\u2013Z but F R I E N D");
    QTest::newRow("Unown 2") << Word::Unown << quint32(2) << 2 << "2: F";
    QTest::newRow("Unown 7") << Word::Unown << quint32(7) << 7 << "7: D";
    QTest::newRow("Unown 8") << Word::Unown << quint32(8) << 8 << "8: ! ?";
    QTest::newRow("Unown 9, no table") << Word::Unown << quint32(9) << -1 << "9";
    // Cut to 16 bits, 70000 would turn into 4464. The row shows that the whole 32-bit value is
    // kept and shown.
    QTest::newRow("Unown above 16 bits") << Word::Unown << quint32(70000) << -1 << "70000";
}

void tst_FormWords::storedValueShowsAs() {
    QFETCH(Word, word);
    QFETCH(quint32, stored);
    QFETCH(int, choice);
    QFETCH(QString, shown);
    // Entries count from 0, so -1 can stand for an empty optional without clashing with a real
    // choice.
    QCOMPARE(FormWords::choiceOf(word, stored).value_or(-1), choice);
    QCOMPARE(QString::fromStdString(FormWords::shownText(word, stored)), shown);
}

void tst_FormWords::choiceWrites_data() {
    QTest::addColumn<Word>("word");
    QTest::addColumn<int>("choice"); // -1: the stored value's own entry
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<quint32>("written");

    QTest::newRow("East over 0 writes 100") << Word::Shellos << 1 << quint32(0) << quint32(100);
    QTest::newRow("East over 100") << Word::Shellos << 1 << quint32(100) << quint32(100);
    QTest::newRow("East over 7 keeps 7") << Word::Gastrodon << 1 << quint32(7) << quint32(7);
    QTest::newRow("West over 7 writes 0") << Word::Gastrodon << 0 << quint32(7) << quint32(0);
    // The low byte of 256 is 0, which the game reads as West, so picking East has to change the
    // word. For the same reason picking West leaves 256 as it is.
    QTest::newRow("East over 256 writes 100") << Word::Shellos << 1 << quint32(256) << quint32(100);
    QTest::newRow("West over 256 keeps 256") << Word::Shellos << 0 << quint32(256) << quint32(256);
    QTest::newRow("the own entry keeps the word") << Word::Gastrodon << -1 << quint32(7) << quint32(7);
    QTest::newRow("an Unown table writes its value") << Word::Unown << 5 << quint32(70000) << quint32(5);
    // Unown does not keep an equivalent value as the other two words do: 0 and 1 give the same
    // letters, yet picking 0 over a stored 1 writes 0.
    QTest::newRow("table 0 over 1 writes 0") << Word::Unown << 0 << quint32(1) << quint32(0);
    QTest::newRow("an Unown number kept") << Word::Unown << -1 << quint32(70000) << quint32(70000);
}

void tst_FormWords::choiceWrites() {
    QFETCH(Word, word);
    QFETCH(int, choice);
    QFETCH(quint32, stored);
    QFETCH(quint32, written);
    // Rows cannot leave a column out, so a negative choice is turned into the empty optional that
    // valueToWrite takes as the stored value's own entry.
    const std::optional<int> picked = choice < 0 ? std::nullopt : std::optional<int>(choice);
    QCOMPARE(FormWords::valueToWrite(word, picked, stored), written);
}

// Each word is the field of the text form under its key, where the community's
// files keep it.
void tst_FormWords::wordsLieWhereTheRecordKeepsThem() {
    for (const Word word : FormWords::Words) {
        const TextKey* key = RouteTextFields::findKey(FormWords::key(word));
        // QVERIFY leaves the slot when it fails, so the key is not dereferenced below if the text
        // form lacks it.
        QVERIFY(key != nullptr);
        const TextField& field = RouteTextFields::fields().at(static_cast<std::size_t>(key->firstField));
        QCOMPARE(field.offset, FormWords::offset(word));
        QCOMPARE(field.width, 4);
    }
    // The loop passes for any key that leads to the right field, so the literal spellings are
    // pinned here; changing one on both sides would otherwise go unnoticed.
    QCOMPARE(FormWords::key(Word::Shellos), std::string_view("rate_form0"));
    QCOMPARE(FormWords::key(Word::Gastrodon), std::string_view("rate_form1"));
}

void tst_FormWords::unownTablesAboveEightAreTold_data() {
    QTest::addColumn<Word>("word");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<bool>("harmful");
    QTest::newRow("Unown 8, the last table") << Word::Unown << quint32(8) << false;
    QTest::newRow("Unown 9") << Word::Unown << quint32(9) << true;
    // For Shellos a low byte of 0 makes 256 harmless, but Unown is judged by the whole value. A
    // check of the low byte alone would let this one through.
    QTest::newRow("Unown 256, low byte 0") << Word::Unown << quint32(256) << true;
    QTest::newRow("Shellos 9") << Word::Shellos << quint32(9) << false;
    QTest::newRow("Gastrodon 70000") << Word::Gastrodon << quint32(70000) << false;
}

// A stored word the game stops on is told, and so is such a value given to write;
// the two sentences name the value and why.
void tst_FormWords::unownTablesAboveEightAreTold() {
    QFETCH(Word, word);
    QFETCH(quint32, value);
    QFETCH(bool, harmful);
    const std::optional<std::string> stored = FormWords::storedProblem(word, value);
    const std::optional<std::string> refused = FormWords::refusal(word, value);
    // These comparisons leave the slot on a mismatch, so in the harmful case both optionals are
    // known to hold a sentence before they are dereferenced.
    QCOMPARE(stored.has_value(), harmful);
    QCOMPARE(refused.has_value(), harmful);
    if (harmful) {
        const std::string number = std::to_string(value);
        // Only the number and a key phrase are looked for, so the rest of the sentence can be
        // reworded without touching the test.
        QVERIFY2(stored->find(number) != std::string::npos && stored->find("stops") != std::string::npos,
                 stored->c_str());
        QVERIFY2(refused->find(number) != std::string::npos && refused->find("0 to 8") != std::string::npos,
                 refused->c_str());
    }
}

QTEST_GUILESS_MAIN(tst_FormWords)
#include "tst_FormWords.moc"
