/*
 * Checks the rules that the number boxes of the route form obey: which keys get in, how a value is
 * capped while the text changes, what a lost focus does, and which level problems are reported.
 * Most tests pair a data function that lists rows with a test function that runs once for each
 * row. The box tests set a start state in a FormModel, let play() carry out a short script of user
 * events and then compare the box acted on and one other box. The level test fills a form from
 * text and compares the whole report.
 */
#include "editor/FieldRules.h"
#include "tests/editor/FormModel.h"

#include <QSet>
#include <QStringList>
#include <QTest>

using namespace fernwick;

// QTest passes the cells of a data table through Qt's metatype system, so a type used as a column
// has to be known there.
Q_DECLARE_METATYPE(ControlRef)

namespace {

ControlRef box(ControlArray array, int index = 0) {
    return {array, index};
}

// Plays a script of events on a box, '|' between events:
//   "type:<keys>" each key goes through the digit filter, then into the box as a
//                 line edit of at most three characters takes it ('\b' is Backspace);
//   "set:<text>"  the program sets the text (as a load does);
//   "clear"       the user empties the box;
//   "leave"       the focus leaves the box.
void play(FormModel& form, ControlRef target, const QString& script) {
    for (const QString& event : script.split(u'|')) {
        if (event.startsWith(u"type:")) {
            for (const QChar key : event.mid(5)) {
                const int code = FieldRules::KeyTyped(key.unicode());
                // The text is read again for every key, because setText may leave something other
                // than what was passed in: typing 999 into a rate box goes 9, 99 and then 255, and
                // a further key would start from 255.
                std::string text = form.text(target);
                if (code == 8) {
                    // Backspace in an empty box does nothing; pop_back on an empty string would be
                    // undefined behaviour.
                    if (!text.empty()) {
                        text.pop_back();
                    }
                } else if (code != 0 && text.size() < static_cast<std::size_t>(FieldRules::MaxLength)) {
                    text += static_cast<char>(code);
                }
                form.setText(target, text);
            }
        } else if (event.startsWith(u"set:")) {
            form.setText(target, event.mid(4).toStdString());
        } else if (event == u"clear") {
            form.setText(target, "");
        } else if (event == u"leave") {
            FieldRules::FocusLost(form, target);
        } else {
            QFAIL(qPrintable(QString("unknown event ") + event));
        }
    }
}

// "txtLevelMinSurf(1)" for a box.
QString nameOf(ControlRef box) {
    // levelProblems() compares this text with the names in its rows, both to find a box and to
    // decide whether it counts as changed, so the format has to match the rows exactly.
    return QString::fromUtf8(controlArrayName(box.array)) + u'(' + QString::number(box.index) + u')';
}

} // namespace

// QTest calls the private slots in the order of declaration, runs a _data slot before the slot it
// belongs to, and repeats that slot for every row. partner_refusesUnpairedBoxes has no table and
// runs once.
class tst_FieldRules : public QObject {
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void digitFilter_data();
    void digitFilter();
    void acceptsText_data();
    void acceptsText();
    void partner_refusesUnpairedBoxes();
    void levelProblems_data();
    void levelProblems();
};

// The target is the box on which the script acts. The other box is its partner where a level frame
// has a minimum and a maximum, and otherwise a bystander whose text must come out unchanged.
void tst_FieldRules::rules_data() {
    QTest::addColumn<ControlRef>("target");
    QTest::addColumn<ControlRef>("other");
    QTest::addColumn<QString>("targetStart");
    QTest::addColumn<QString>("otherStart");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("targetAfter");
    QTest::addColumn<QString>("otherAfter");

    using A = ControlArray;
    const auto row = [](const char* name, ControlRef target, ControlRef other, const char* targetStart,
                        const char* otherStart, const char* events, const char* targetAfter,
                        const char* otherAfter) {
        QTest::newRow(name) << target << other << QString(targetStart) << QString(otherStart)
                            << QString(events) << QString(targetAfter) << QString(otherAfter);
    };
    const ControlRef walk = box(A::txtEncRateWalk);
    const ControlRef surf = box(A::txtEncRateSurf);
    const ControlRef oldRod = box(A::txtEncRateOR);

    // Digit filter inside a box.
    row("letters, signs and blank insert nothing", walk, oldRod, "1", "10", "type:a-. ", "1", "10");
    row("backspace deletes", walk, oldRod, "12", "10", "type:\b", "1", "10");

    // Ceilings while typing, and a rate box that may stay empty.
    row("rate 99 is not capped", walk, oldRod, "", "10", "type:99", "99", "10");
    row("rate 999 caps at the third digit", walk, oldRod, "", "10", "type:999", "255", "10");
    row("rate 256 becomes 255", box(A::txtEncRateGR), oldRod, "", "10", "type:256", "255", "10");
    row("rate 255 stays", box(A::txtEncRateSR), oldRod, "", "10", "type:255", "255", "10");
    row("surf rate 999 caps", surf, oldRod, "", "10", "type:999", "255", "10");
    row("walk rate cleared stays empty", walk, oldRod, "30", "10", "clear", "", "10");
    // The surf rate is missing from this list because it does not wait for the focus: the two rows
    // after the loop expect its 0 right at the change.
    for (const auto& [name, rate] : {std::pair{"walk rate cleared, then left", A::txtEncRateWalk},
                                     std::pair{"old rod rate cleared, then left", A::txtEncRateOR},
                                     std::pair{"good rod rate cleared, then left", A::txtEncRateGR},
                                     std::pair{"super rod rate cleared, then left", A::txtEncRateSR}}) {
        row(name, box(rate), surf, "30", "10", "clear|leave", "0", "10");
    }
    row("surf rate cleared shows 0 at once", surf, walk, "30", "10", "clear", "0", "10");
    row("surf rate backspaced away shows 0", surf, walk, "7", "10", "type:\b", "0", "10");
    row("rate 000 left stays 000", walk, oldRod, "", "10", "type:000|leave", "000", "10");
    row("level 99 is not capped", box(A::txtLevelAll, 0), box(A::txtLevelAll, 1), "", "5", "type:99", "99", "5");
    row("level 999 caps at the third digit", box(A::txtLevelAll, 0), box(A::txtLevelAll, 1), "", "5", "type:999",
        "100", "5");
    row("level 101 becomes 100", box(A::txtLevelMaxGR, 2), box(A::txtLevelMinGR, 2), "", "5", "type:101", "100",
        "5");
    row("level 100 stays", box(A::txtLevelMinSurf, 1), box(A::txtLevelMaxSurf, 1), "", "100", "type:100", "100",
        "100");
    // There is an upper limit while typing but no lower one. If a 0 turned into 1 at once, typing
    // 05 would give 15 and not 05.
    row("level 0 waits for the focus to leave", box(A::txtLevelAll, 4), box(A::txtLevelAll, 5), "", "5",
        "type:00", "00", "5");

    // What a load sets: the change rules run, the focus rules do not.
    row("loaded level 150 shows 100", box(A::txtLevelAll, 11), box(A::txtLevelAll, 10), "", "5", "set:150",
        "100", "5");
    row("loaded rate 255 shows 255", walk, oldRod, "", "10", "set:255", "255", "10");
    // Capping 150 to 100 puts the minimum above the maximum of 20, yet the maximum stays, because
    // the pair is brought into order by a lost focus and not by a change of text.
    row("loaded minimum 150 leaves its partner", box(A::txtLevelMinSR, 0), box(A::txtLevelMaxSR, 0), "", "20",
        "set:150", "100", "20");
    row("loaded minimum above maximum stays", box(A::txtLevelMinOR, 2), box(A::txtLevelMaxOR, 2), "", "20",
        "set:50", "50", "20");
    row("loaded level 0 stays 0", box(A::txtLevelMinGR, 4), box(A::txtLevelMaxGR, 4), "", "20", "set:0", "0",
        "20");

    // Level floor.
    row("empty level left becomes 1", box(A::txtLevelAll, 3), box(A::txtLevelAll, 2), "8", "5", "clear|leave",
        "1", "5");
    row("level 0 left becomes 1", box(A::txtLevelAll, 3), box(A::txtLevelAll, 2), "", "5", "type:0|leave", "1",
        "5");
    row("level 00 left becomes 1", box(A::txtLevelAll, 3), box(A::txtLevelAll, 2), "", "5", "type:00|leave", "1",
        "5");
    row("level 000 left becomes 1", box(A::txtLevelAll, 3), box(A::txtLevelAll, 2), "", "5", "type:000|leave",
        "1", "5");
    row("level 05 left stays 05", box(A::txtLevelAll, 3), box(A::txtLevelAll, 2), "", "5", "type:05|leave", "05",
        "5");
    row("walking level 0 left changes no other box", box(A::txtLevelAll, 6), box(A::txtLevelAll, 7), "0", "0",
        "leave", "1", "0");
    row("walking level left above its neighbour", box(A::txtLevelAll, 6), box(A::txtLevelAll, 7), "90", "5",
        "leave", "90", "5");

    // Partner coupling, in every water frame and both directions.
    row("minimum 30 left raises maximum 20", box(A::txtLevelMinOR, 3), box(A::txtLevelMaxOR, 3), "30", "20",
        "leave", "30", "30");
    // The box that was left wins: its value stays and the other end of the pair gives way,
    // whichever of the two it is.
    row("maximum 20 left lowers minimum 30", box(A::txtLevelMaxOR, 3), box(A::txtLevelMinOR, 3), "20", "30",
        "leave", "20", "20");
    row("minimum 030 is copied as it stands", box(A::txtLevelMinSR, 4), box(A::txtLevelMaxSR, 4), "030", "25",
        "leave", "030", "030");
    row("maximum 3 left lowers minimum 5", box(A::txtLevelMaxGR, 1), box(A::txtLevelMinGR, 1), "3", "5", "leave",
        "3", "3");
    row("minimum 0 below maximum 5", box(A::txtLevelMinSurf, 0), box(A::txtLevelMaxSurf, 0), "0", "5", "leave",
        "1", "5");
    // The floor comes before the coupling: the minimum goes from 0 to 1, and 1 is now above the
    // maximum 0, which therefore becomes 1 as well. Compared before the floor, 0 and 0 would be in
    // order and the maximum would stay 0.
    row("minimum 0 and maximum 0", box(A::txtLevelMinGR, 2), box(A::txtLevelMaxGR, 2), "0", "0", "leave", "1",
        "1");
    // Seen from the maximum, the same start ends differently: it is raised to 1, the minimum 0 is
    // not above that, and so the partner keeps a 0 that its own lost focus would have raised.
    row("maximum 0 and minimum 0", box(A::txtLevelMaxSurf, 2), box(A::txtLevelMinSurf, 2), "0", "0", "leave",
        "1", "0");
    row("minimum emptied, maximum 0", box(A::txtLevelMinSR, 1), box(A::txtLevelMaxSR, 1), "9", "0",
        "clear|leave", "1", "1");
    row("equal minimum left", box(A::txtLevelMinOR, 0), box(A::txtLevelMaxOR, 0), "20", "20", "leave", "20",
        "20");
    row("equal maximum left", box(A::txtLevelMaxOR, 0), box(A::txtLevelMinOR, 0), "20", "020", "leave", "20",
        "020");
    row("minimum below maximum left", box(A::txtLevelMinSurf, 4), box(A::txtLevelMaxSurf, 4), "10", "20",
        "leave", "10", "20");
    row("maximum above minimum left", box(A::txtLevelMaxSR, 3), box(A::txtLevelMinSR, 3), "20", "10", "leave",
        "20", "10");

    // Text that never passed the digit filter is left alone and stops nothing.
    row("rate with letters stays", walk, oldRod, "", "10", "set:abc|leave", "abc", "10");
    // Unlike the walk rate, which keeps abc, the surf rate turns a text without digits into 0 at
    // the change, before any focus event.
    row("surf rate with letters becomes 0", surf, walk, "", "10", "set:abc", "0", "10");
    row("level with a letter stays", box(A::txtLevelMinOR, 1), box(A::txtLevelMaxOR, 1), "", "5", "set:1a|leave",
        "1a", "5");
}

void tst_FieldRules::rules() {
    QFETCH(ControlRef, target);
    QFETCH(ControlRef, other);
    QFETCH(QString, targetStart);
    QFETCH(QString, otherStart);
    QFETCH(QString, events);
    QFETCH(QString, targetAfter);
    QFETCH(QString, otherAfter);

    FormModel form;
    form.setText(other, otherStart.toStdString());
    // Rows that start the surf rate at an empty text expect to read it back empty, although
    // clearing a surf box that holds 30 must show 0. Setting an empty text on a box of the new
    // form must therefore not bring up a 0.
    form.setText(target, targetStart.toStdString());
    // The start texts are read back first: a start that a change rule would alter fails here and
    // is not mistaken for a result of the events.
    QCOMPARE(QString::fromStdString(form.text(target)), targetStart);
    QCOMPARE(QString::fromStdString(form.text(other)), otherStart);

    play(form, target, events);

    QCOMPARE(QString::fromStdString(form.text(target)), targetAfter);
    QCOMPARE(QString::fromStdString(form.text(other)), otherAfter);
}

// KeyTyped hands back a code that may pass and gives 0 for one that is swallowed. The rows take
// both ends of the digit range, its direct neighbours 47 and 58, and several control codes, of
// which Backspace alone passes.
void tst_FieldRules::digitFilter_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("result");

    QTest::newRow("0") << int('0') << int('0');
    QTest::newRow("5") << int('5') << int('5');
    QTest::newRow("9") << int('9') << int('9');
    QTest::newRow("Backspace") << 8 << 8;
    QTest::newRow("a") << int('a') << 0;
    QTest::newRow("minus") << int('-') << 0;
    QTest::newRow("full stop") << int('.') << 0;
    QTest::newRow("blank") << 32 << 0;
    QTest::newRow("slash, just below 0") << int('/') << 0;
    QTest::newRow("colon, just above 9") << int(':') << 0;
    QTest::newRow("Enter") << 13 << 0;
    QTest::newRow("Ctrl+V") << 22 << 0;
    QTest::newRow("Escape") << 27 << 0;
    QTest::newRow("superscript two") << 0xB2 << 0;
    // 53 + 256 is 309, whose low byte is 53 again; a filter that cut the code down to eight bits
    // would let it in as 5.
    QTest::newRow("digit code plus 256") << int('5') + 256 << 0;
}

void tst_FieldRules::digitFilter() {
    QFETCH(int, code);
    QFETCH(int, result);
    QCOMPARE(FieldRules::KeyTyped(code), result);
}

void tst_FieldRules::acceptsText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("empty") << QByteArray("") << true;
    QTest::newRow("one digit") << QByteArray("7") << true;
    QTest::newRow("three digits") << QByteArray("255") << true;
    QTest::newRow("leading zeros") << QByteArray("007") << true;
    QTest::newRow("four digits") << QByteArray("1234") << false;
    QTest::newRow("letter") << QByteArray("12a") << false;
    QTest::newRow("blank") << QByteArray(" 12") << false;
    QTest::newRow("sign") << QByteArray("-1") << false;
    // Two bytes in UTF-8, so short enough; it has to be refused because neither byte is an ASCII
    // digit.
    QTest::newRow("arabic-indic digit") << QByteArray("\xD9\xA1") << false;
}

void tst_FieldRules::acceptsText() {
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    QCOMPARE(FieldRules::acceptsText(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))),
             accepted);
}

// Walking levels and rates belong to no pair of minimum and maximum. Asking for their partner has
// to throw, since no box would be a sensible answer.
void tst_FieldRules::partner_refusesUnpairedBoxes() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)FieldRules::partner(box(ControlArray::txtLevelAll, 0)));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)FieldRules::partner(box(ControlArray::txtEncRateSurf)));
}

// The expected text counts slots from 1 while box indices start at 0, so txtLevelMinSurf(1)
// appears as slot 2. An empty problems cell means that nothing may be reported.
void tst_FieldRules::levelProblems_data() {
    QTest::addColumn<QString>("texts");   // "box=text;..." as the boxes hold them; every other box is empty
    QTest::addColumn<QString>("changed"); // the boxes whose value differs from the file's, ';' between
    QTest::addColumn<QString>("problems");

    const auto row = [](const char* name, const char* texts, const char* changed, const char* problems) {
        QTest::newRow(name) << QString::fromUtf8(texts) << QString::fromUtf8(changed) << QString::fromUtf8(problems);
    };
    row("minimum typed above its maximum", "txtLevelMinSurf(1)=60;txtLevelMaxSurf(1)=30", "txtLevelMinSurf(1)",
        "SURF, slot 2: the lowest level 60 is above the highest, 30.\n");
    // As text, 40 would sort before 7 and the pair would seem in order; as numbers, 40 is above 7.
    row("maximum typed below its minimum", "txtLevelMinSR(4)=40;txtLevelMaxSR(4)=7", "txtLevelMaxSR(4)",
        "SUPER ROD, slot 5: the lowest level 40 is above the highest, 7.\n");
    row("minimum above maximum as the file holds them", "txtLevelMinOR(2)=50;txtLevelMaxOR(2)=20", "", "");
    row("a stored minimum above a maximum that was changed but is still below it",
        "txtLevelMinOR(2)=50;txtLevelMaxOR(2)=25", "txtLevelMaxOR(2)",
        "OLD ROD, slot 3: the lowest level 50 is above the highest, 25.\n");
    row("equal ends", "txtLevelMinGR(0)=33;txtLevelMaxGR(0)=033", "txtLevelMinGR(0);txtLevelMaxGR(0)", "");
    row("levels compared as numbers, not as text", "txtLevelMinGR(1)=9;txtLevelMaxGR(1)=10", "txtLevelMinGR(1)", "");
    row("walking level 0 typed", "txtLevelAll(2)=0", "txtLevelAll(2)",
        "WALK [ALL TIME], slot 3: the level is 0; a level is 1 to 100.\n");
    row("walking level 000 typed", "txtLevelAll(2)=000", "txtLevelAll(2)",
        "WALK [ALL TIME], slot 3: the level is 0; a level is 1 to 100.\n");
    // No text is set at all, so the box is empty, and an empty level gets a wording of its own
    // instead of being reported as 0.
    row("walking level emptied", "", "txtLevelAll(11)",
        "WALK [ALL TIME], slot 12: the level is empty; a level is 1 to 100.\n");
    row("level 0 as the file holds it", "txtLevelMinSurf(4)=0;txtLevelMaxSurf(4)=0", "", "");
    // One slot can give two lines: first the order of the pair, then the range of the changed end.
    // The minimum 5 is unchanged and in range, so it gets no line of its own.
    row("highest level 0 typed under a minimum", "txtLevelMinGR(3)=5;txtLevelMaxGR(3)=0", "txtLevelMaxGR(3)",
        "GOOD ROD, slot 4: the lowest level 5 is above the highest, 0.\n"
        "GOOD ROD, slot 4: the highest level is 0; a level is 1 to 100.\n");
    row("several slots, in the boxes' order",
        "txtLevelAll(0)=0;txtLevelMinSurf(0)=9;txtLevelMaxSurf(0)=8;txtLevelMinSR(0)=0;txtLevelMaxSR(0)=4",
        "txtLevelAll(0);txtLevelMinSurf(0);txtLevelMinSR(0)",
        "WALK [ALL TIME], slot 1: the level is 0; a level is 1 to 100.\n"
        "SURF, slot 1: the lowest level 9 is above the highest, 8.\n"
        "SUPER ROD, slot 1: the lowest level is 0; a level is 1 to 100.\n");
    row("rates are no levels", "txtEncRateWalk(0)=0;txtEncRateOR(0)=", "txtEncRateWalk(0);txtEncRateOR(0)", "");
}

void tst_FieldRules::levelProblems() {
    QFETCH(QString, texts);
    QFETCH(QString, changed);
    QFETCH(QString, problems);
    FormModel form;
    for (const QString& item : texts.split(u';', Qt::SkipEmptyParts)) {
        const QString name = item.section(u'=', 0, 0);
        bool found = false;
        for (const ControlArrayInfo& info : ControlArrays::Table) {
            for (int index = 0; index < info.count; ++index) {
                if (nameOf({info.array, index}) == name) {
                    form.setText({info.array, index}, item.section(u'=', 1).toStdString());
                    found = true;
                }
            }
        }
        // A misspelt box in a row fails here; otherwise the row would test an empty form and might
        // pass for the wrong reason.
        QVERIFY2(found, qPrintable(name));
    }
    const QStringList changedNames = changed.split(u';', Qt::SkipEmptyParts);
    const QSet<QString> changedBoxes(changedNames.begin(), changedNames.end());

    // No file is involved: the predicate takes the place of the comparison with stored values and
    // answers from the row's list of changed names.
    const std::string found =
        FieldRules::LevelProblems(form, [&](ControlRef box) { return changedBoxes.contains(nameOf(box)); });

    // The whole report is compared, so extra lines, missing line breaks and another order all
    // fail.
    QCOMPARE(QString::fromStdString(found), problems);
}

QTEST_GUILESS_MAIN(tst_FieldRules)
#include "tst_FieldRules.moc"
