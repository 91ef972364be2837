/*
 * Types key codes one after another into a species box that has no window and compares what the
 * box then holds. Each data row gives a starting text and selection, the codes to type and the
 * state expected at the end. typeAhead sets the text before the selection, because setting the
 * text moves the caret to the end. One box takes all the codes of a row, so each key acts on what
 * the previous one left. Texts are compared as UTF-8 bytes, while caret and selection count
 * characters.
 */
#include "editor/AutoCompleteComboBoxModule.h"
#include "tests/editor/SpeciesBoxModel.h"

#include <QTest>

using namespace fernwick;

namespace {

// The codes of the characters of a text, as the key-typed event carries them.
QList<int> keys(const QByteArray& typed) {
    QList<int> codes;
    for (const char c : typed) {
        // char may be signed, and without the cast a byte above 0x7F would become a negative code.
        codes << static_cast<unsigned char>(c);
    }
    return codes;
}

} // namespace

class tst_AutoCompleteComboBoxModule : public QObject {
    Q_OBJECT

private slots:
    void typeAhead_data();
    void typeAhead();
};

void tst_AutoCompleteComboBoxModule::typeAhead_data() {
    QTest::addColumn<QByteArray>("startText");
    QTest::addColumn<int>("startSelStart");
    QTest::addColumn<int>("startSelLength");
    QTest::addColumn<bool>("searchFails");
    QTest::addColumn<QList<int>>("typed");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    // The list row of the selected entry, or -1 when the text is no entry's name.
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("listOpen");
    // What the last key returned: 0 when the key was dealt with or discarded, otherwise the code
    // passed on.
    QTest::addColumn<int>("result");

    // searchFails comes last here so that it can default to false, but it is streamed fourth,
    // since the values must follow the order of the columns above.
    const auto row = [](const char* name, const QByteArray& startText, int startSelStart, int startSelLength,
                        const QList<int>& typed, const QByteArray& text, int selStart, int selLength, int selected,
                        bool listOpen, int result, bool searchFails = false) {
        QTest::newRow(name) << startText << startSelStart << startSelLength << searchFails << typed << text
                            << selStart << selLength << selected << listOpen << result;
    };

    // The focus entering a box selects its whole text, here the box's first text.
    row("p over the whole text finds Pidgey, not Pikachu or Pichu", "cboPokeAll", 0, 10, keys("p"), "Pidgey", 1, 5,
        16, true, 0);
    row("p, i keeps Pidgey", "cboPokeAll", 0, 10, keys("pi"), "Pidgey", 2, 4, 16, true, 0);
    // The third key leads away from Pidgey: "Pi" plus "k" is completed to the 7 characters of
    // Pikachu, so the caret is at 3 and the 4 added ones are selected.
    row("p, i, k gives Pikachu with a capital P", "cboPokeAll", 0, 10, keys("pik"), "Pikachu", 3, 4, 25, true, 0);
    row("w finds Wartortle", "Pidgey", 0, 6, keys("w"), "Wartortle", 1, 8, 8, true, 0);
    row("w, a keeps Wartortle", "Pidgey", 0, 6, keys("wa"), "Wartortle", 2, 7, 8, true, 0);
    row("w, a, l finds Walrein", "Pidgey", 0, 6, keys("wal"), "Walrein", 3, 4, 365, true, 0);
    // Without a match the typed text stays, with its W from the earlier find and nothing selected
    // behind the caret.
    row("w, a, l, k matches nothing", "Pidgey", 0, 6, keys("walk"), "Walk", 4, 0, -1, true, 0);
    row("a blank is typed like any character", "x", 0, 1, keys("mr. "), "Mr. Mime", 4, 4, 122, true, 0);
    row("only the beginning of a name matches", "kach", 4, 0, keys("u"), "kachu", 5, 0, -1, true, 0);
    row("typed letters keep the case of the name last found", "", 0, 0, keys("kachu"), "Kachu", 5, 0, -1, true, 0);
    // The caret at 0 is ignored: "Pidge" and "o" give "Pidgeo", completed to 9 characters with the
    // last 3 selected.
    row("without a selection the character goes to the end", "Pidge", 0, 0, keys("o"), "Pidgeotto", 6, 3, 17, true,
        0);
    row("the upper half of the 8-bit set", "Flab", 4, 0, {0xE9}, "Flab\xC3\xA9", 5, 0, -1, true, 0);

    // Only the selected "achu" goes; the "k" before it stays, and no new search puts the
    // suggestion back.
    row("Backspace takes the suggestion away", "Pikachu", 3, 4, {8}, "Pik", 3, 0, -1, false, 0);
    // The first key removes the selection, and the second finds none and takes the last character.
    row("two Backspaces", "Pikachu", 3, 4, {8, 8}, "Pi", 2, 0, -1, false, 0);
    row("Backspace removes the last character, not the one before the caret", "Pidgey", 0, 0, {8}, "Pidge", 5, 0,
        -1, false, 0);
    row("Backspace in an empty box", "", 0, 0, {8}, "", 0, 0, -1, false, 0);
    row("Backspace removes a whole character", "Flab\xC3\xA9", 5, 0, {8}, "Flab", 4, 0, -1, false, 0);
    // The text is cut at the start of the selection, so the "otto" behind the selected "dge" goes
    // too.
    row("Backspace with a selection in the middle", "Pidgeotto", 2, 3, {8}, "Pi", 2, 0, -1, false, 0);

    row("Enter only moves the caret to the end", "Pidgey", 2, 4, {13}, "Pidgey", 6, 0, 16, false, 13);
    row("Escape drops the selection and is discarded", "Pidgey", 2, 4, {27}, "Pidgey", 2, 0, 16, false, 0);
    row("Ctrl+V drops the selection and is discarded", "Pidgey", 2, 4, {22}, "Pidgey", 2, 0, 16, false, 0);

    // A failure after the selection was read lets the key through as typed.
    row("a failing search passes the key on", "Pid", 3, 0, keys("g"), "Pid", 3, 0, -1, true, 'g', true);
    row("a code above the 8-bit set passes on untouched", "Pidgey", 2, 4, {0x151}, "Pidgey", 2, 4, 16, false,
        0x151);
}

void tst_AutoCompleteComboBoxModule::typeAhead() {
    QFETCH(QByteArray, startText);
    QFETCH(int, startSelStart);
    QFETCH(int, startSelLength);
    QFETCH(bool, searchFails);
    QFETCH(QList<int>, typed);
    QFETCH(QByteArray, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, selected);
    QFETCH(bool, listOpen);
    QFETCH(int, result);

    SpeciesBoxModel box;
    box.setText(startText.toStdString());
    box.select(startSelStart, startSelLength);
    // Confirms the starting state, so that a later mismatch comes from the keys and not from the
    // setup.
    QCOMPARE(box.selStart(), startSelStart);
    QCOMPARE(box.selLength(), startSelLength);
    if (searchFails) {
        box.failSearches();
    }

    // No row expects -1, so a row without codes would fail the last comparison.
    int last = -1;
    for (const int code : typed) {
        last = AutoCompleteComboBoxModule::AutoCompleteKeyPress(box, static_cast<std::int16_t>(code));
    }

    QCOMPARE(QByteArray::fromStdString(box.text()), text);
    QCOMPARE(box.selStart(), selStart);
    QCOMPARE(box.selLength(), selLength);
    QCOMPARE(box.selected(), selected);
    QCOMPARE(box.listOpen(), listOpen);
    QCOMPARE(last, result);
}

QTEST_GUILESS_MAIN(tst_AutoCompleteComboBoxModule)
#include "tst_AutoCompleteComboBoxModule.moc"
