// A page of the encounters that no route record holds, on its own: its lists
// and boxes as the game uses them, what they tell on hovering, the values in
// and out (a stored number without a name kept), typing with the species
// type-ahead, the boxes a save would refuse, and a read-only page.

#include "tests/ui/UserKeys.h"
#include "ui/surface/ExtraEncountersPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace fernwick;

Q_DECLARE_METATYPE(ExtraPage)

namespace {

// Every list of the page filled with `species`.
ExtraEncountersPage::Lists filled(ExtraPage page, std::uint32_t species) {
    ExtraEncountersPage::Lists lists;
    for (const int size : ExtraEncountersPage::listSizes(page))
        lists.emplace_back(static_cast<std::size_t>(size), species);
    return lists;
}

} // namespace

class tst_ExtraEncountersPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ExtraEncountersPage> page;

    // The honey trees' page shown and active, its lists as stored: Combee (415)
    // everywhere, Munchlax (446) in Rare slot 6 and the nameless 512 in Common
    // slot 2; the focus in Common slot 1.
    QComboBox* shownHoneyTrees() {
        page = std::make_unique<ExtraEncountersPage>(ExtraPage::HoneyTrees);
        ExtraEncountersPage::Lists lists = filled(ExtraPage::HoneyTrees, 415);
        lists[2][5] = 446;
        lists[0][1] = 512;
        [&] { QVERIFY(page->showStored(lists)); }();
        page->show();
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page.get()))
            qWarning("the page did not become active");
        // A line edit answers the window's activation a moment later by giving
        // up its selection unless it has the focus: that moment is now.
        QCoreApplication::processEvents();
        QComboBox* box = page->box(0, 0);
        box->setFocus(Qt::OtherFocusReason);
        box->lineEdit()->selectAll();
        return box;
    }

    void type(const QString& keys) const { UserKeys::type(page->windowHandle(), keys); }

private slots:
    void cleanup() { page.reset(); }

    void listsAsTheGameUsesThem_data();
    void listsAsTheGameUsesThem();
    void valuesGoInAndOut();
    void typingPicksASpecies_data();
    void typingPicksASpecies();
    void boxesThatNameNoSpecies();
    void listsOfOtherSizesAreRefused();
    void readOnlyRefusesChanges();
};

void tst_ExtraEncountersPage::listsAsTheGameUsesThem_data() {
    QTest::addColumn<ExtraPage>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QString>("lastBox"); // the object name of the last list's last box
    QTest::addColumn<QStringList>("firstToolTip"); // what the first frame's tooltip says
    QTest::newRow("honey trees")
        << ExtraPage::HoneyTrees << "Honey trees" << QList<int>{6, 6, 6} << "cboHoneyRare(5)"
        << QStringList{"slathered with Honey", "member 2", "Pearl from member 5"};
    QTest::newRow("Great Marsh")
        << ExtraPage::GreatMarsh << "Great Marsh (daily)" << QList<int>{32, 32} << "cboMarshAfter(31)"
        << QStringList{"Before the National Dex", "Safari Game", "walking slots 7 and 8",
                       "records 23 to 28", "binoculars", "member 10"};
    QTest::newRow("Trophy Garden")
        << ExtraPage::TrophyGarden << "Trophy Garden (daily)" << QList<int>{16}
        << "cboTrophyDaily(15)"
        << QStringList{"National Dex", "walking slots 7 and 8", "record 117", "member 8"};
    QTest::newRow("Feebas") << ExtraPage::Feebas << "Mt. Coronet B1F (Feebas)" << QList<int>{1}
                            << "cboFeebas(0)"
                            << QStringList{"Fishing", "Mt. Coronet B1F", "record 22", "member 0"};
}

// Each list is a frame with a box per slot, no more; a box's tooltip names
// its page, list and slot and says what the frame says.
void tst_ExtraEncountersPage::listsAsTheGameUsesThem() {
    QFETCH(ExtraPage, kind);
    QFETCH(QString, title);
    QFETCH(QList<int>, sizes);
    QFETCH(QString, lastBox);
    QFETCH(QStringList, firstToolTip);
    ExtraEncountersPage shown(kind);
    QCOMPARE(ExtraEncountersPage::title(kind), title);
    const std::vector<int> listSizes = ExtraEncountersPage::listSizes(kind);
    QCOMPARE(QList<int>(listSizes.begin(), listSizes.end()), sizes);
    int boxes = 0;
    for (int list = 0; list < sizes.size(); ++list) {
        QVERIFY(shown.frame(list) != nullptr);
        for (int slot = 0; slot < sizes[list]; ++slot) {
            QComboBox* box = shown.box(list, slot);
            QVERIFY(box != nullptr);
            QVERIFY(box->isEditable());
            QVERIFY(shown.frame(list)->isAncestorOf(box));
            QVERIFY2(box->toolTip().contains(QStringLiteral("%1, %2, slot %3")
                                                 .arg(title, shown.frame(list)->title())
                                                 .arg(slot + 1)),
                     qPrintable(box->toolTip()));
            QVERIFY(box->toolTip().endsWith(shown.frame(list)->toolTip()));
            QCOMPARE(box->accessibleName(), QStringLiteral("%1, %2, slot %3")
                                                .arg(title, shown.frame(list)->title())
                                                .arg(slot + 1));
            ++boxes;
        }
        QVERIFY(shown.box(list, sizes[list]) == nullptr);
    }
    QVERIFY(shown.frame(int(sizes.size())) == nullptr);
    QCOMPARE(shown.findChildren<QComboBox*>().size(), boxes);
    QCOMPARE(shown.box(int(sizes.size()) - 1, sizes.back() - 1)->objectName(), lastBox);
    for (const QString& words : firstToolTip)
        QVERIFY2(shown.frame(0)->toolTip().contains(words), qPrintable(shown.frame(0)->toolTip()));
    // At start every box is empty and no value is stored.
    QVERIFY(shown.box(0, 0)->currentText().isEmpty());
    QVERIFY(!shown.hasEdits());
}

// What is shown comes back as it was, a nameless number included; a box the
// program changes is an edit until its value is taken as stored.
void tst_ExtraEncountersPage::valuesGoInAndOut() {
    ExtraEncountersPage shown(ExtraPage::GreatMarsh);
    ExtraEncountersPage::Lists lists = filled(ExtraPage::GreatMarsh, 0);
    for (std::uint32_t slot = 0; slot < 32; ++slot) {
        lists[0][slot] = 1 + slot;
        lists[1][slot] = 300 + slot;
    }
    lists[1][31] = 0x10019; // a high half: no species
    QVERIFY(shown.showStored(lists));
    QCOMPARE(shown.box(0, 24)->currentText(), QStringLiteral("Pikachu"));
    QCOMPARE(shown.box(1, 31)->currentText(), QStringLiteral("#65561"));
    QVERIFY(shown.values().problems.isEmpty());
    QCOMPARE(shown.values().lists, lists);
    QVERIFY(!shown.hasEdits());

    QSignalSpy changed(&shown, &ExtraEncountersPage::speciesChanged);
    shown.box(1, 31)->setCurrentIndex(25);
    QVERIFY(!changed.isEmpty());
    QVERIFY(shown.hasEdits());
    QCOMPARE(shown.values().lists[1][31], 25u);
    QCOMPARE(shown.stored(), lists);
    shown.takeValuesAsStored();
    QVERIFY(!shown.hasEdits());
    QCOMPARE(shown.stored()[1][31], 25u);

    // Other values shown over the stored ones are edits; the stored stay.
    ExtraEncountersPage::Lists pasted = shown.stored();
    pasted[0][0] = 151;
    QVERIFY(shown.showValues(pasted));
    QVERIFY(shown.hasEdits());
    QCOMPARE(shown.values().lists, pasted);
    QCOMPARE(shown.stored()[0][0], 1u);

    shown.clear();
    QVERIFY(shown.box(0, 24)->currentText().isEmpty());
    QVERIFY(!shown.hasEdits());
}

void tst_ExtraEncountersPage::typingPicksASpecies_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("species");
    QTest::newRow("p i k") << "pik" << "Pikachu" << 25;
    QTest::newRow("m e w: Mew, not Mewtwo") << "mew" << "Mew" << 151;
    QTest::newRow("b u r, Enter") << "bur{Enter}" << "Burmy" << 412;
    QTest::newRow("p i k, Backspace, a") << "pik{BS}a" << "Pikachu" << 25;
    QTest::newRow("a former name, then Tab") << "shellgon{Tab}" << "Shelgon" << 372;
    QTest::newRow("the beginning of a former name") << "farfetch'" << QString::fromUtf8("Farfetch’d") << 83;
}

// Real key presses through the window system, as in a route's boxes.
void tst_ExtraEncountersPage::typingPicksASpecies() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, species);
    QComboBox* box = shownHoneyTrees();
    type(keys);
    QCOMPARE(box->currentText(), text);
    QCOMPARE(box->currentIndex(), species);
    QVERIFY(page->hasEdits());
    const ExtraEncountersPage::Read read = page->values();
    QVERIFY(read.problems.isEmpty());
    QCOMPARE(read.lists[0][0], std::uint32_t(species));
    // The other boxes keep what was stored, the nameless number too.
    QCOMPARE(read.lists[0][1], 512u);
    QCOMPARE(read.lists[2][5], 446u);
}

void tst_ExtraEncountersPage::boxesThatNameNoSpecies() {
    shownHoneyTrees();
    page->box(1, 2)->setEditText(QStringLiteral("Pika"));
    page->box(2, 0)->setEditText(QString());
    // Another number than the stored one is not taken for it.
    page->box(0, 1)->setEditText(QStringLiteral("#513"));
    // A name in other letters names its species.
    page->box(0, 3)->setEditText(QStringLiteral("pikachu"));
    const ExtraEncountersPage::Read read = page->values();
    QCOMPARE(read.problems,
             QStringList({QStringLiteral("Honey trees, Common, slot 2: \u201C#513\u201D is not a species name."),
                          QStringLiteral("Honey trees, Uncommon, slot 3: \u201CPika\u201D is not a species name."),
                          QStringLiteral("Honey trees, Rare, slot 1: no species is chosen.")}));
    QCOMPARE(read.lists[0][3], 25u);
    QVERIFY(page->hasEdits());
}

void tst_ExtraEncountersPage::listsOfOtherSizesAreRefused() {
    ExtraEncountersPage shown(ExtraPage::TrophyGarden);
    QVERIFY(!shown.showStored(filled(ExtraPage::HoneyTrees, 1)));
    QVERIFY(!shown.showStored({std::vector<std::uint32_t>(15, 1)}));
    QVERIFY(shown.stored().empty());
    QVERIFY(shown.box(0, 0)->currentText().isEmpty());
    // Values over nothing stored are not shown either.
    QVERIFY(!shown.showValues(filled(ExtraPage::TrophyGarden, 1)));
    QVERIFY(shown.showStored(filled(ExtraPage::TrophyGarden, 1)));
    QVERIFY(!shown.showValues({std::vector<std::uint32_t>(17, 2)}));
    QCOMPARE(shown.values().lists, filled(ExtraPage::TrophyGarden, 1));
}

// Typing, pasting and the wheel change nothing and say so (the wheel quietly);
// the program still sets the boxes.
void tst_ExtraEncountersPage::readOnlyRefusesChanges() {
    QComboBox* box = shownHoneyTrees();
    page->setReadOnly(true);
    QSignalSpy refused(page.get(), &ExtraEncountersPage::refusedWhileReadOnly);
    type(QStringLiteral("pik{Del}{Down}"));
    QCOMPARE(box->currentText(), QStringLiteral("Combee"));
    QCOMPARE(refused.size(), 5);
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &wheel);
    QCOMPARE(box->currentText(), QStringLiteral("Combee"));
    QCOMPARE(refused.size(), 5);
    QVERIFY(!page->hasEdits());
    QVERIFY(page->showStored(filled(ExtraPage::HoneyTrees, 25)));
    QCOMPARE(box->currentText(), QStringLiteral("Pikachu"));
    page->setReadOnly(false);
    box->lineEdit()->selectAll();
    type(QStringLiteral("mew"));
    QCOMPARE(box->currentText(), QStringLiteral("Mew"));
}

QTEST_MAIN(tst_ExtraEncountersPage)
#include "tst_ExtraEncountersPage.moc"
