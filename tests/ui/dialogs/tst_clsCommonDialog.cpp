// The file chooser: what each method asks of the dialog, what it keeps from
// one dialog to the next, and what it hands back; and one real Qt dialog.
#include "ui/dialogs/clsCommonDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <stdexcept>

using namespace fernwick;

using Request = clsCommonDialog::Request;
using Filters = std::vector<std::pair<QString, QString>>;

namespace {

// Description and pattern are the same text, so the filter must come out as one pair with two
// equal halves; realDialog then sees it as "*_enc_data.narc (*_enc_data.narc)".
const QString EditorFilter = QStringLiteral("*_enc_data.narc|*_enc_data.narc");
constexpr int EditorFlags = clsCommonDialog::OFN_FILEMUSTEXIST;

// Stands in for the dialog: records every request and answers as told. A
// cancelled dialog fills in an answer too, which the class must not take.
struct FakeDialog {
    // One entry for each dialog asked for, in call order, so requests.back() is the latest; a
    // cancelled dialog leaves an entry too.
    std::vector<Request> requests;
    bool confirm = true;
    QString answer = QStringLiteral("/roms/d_enc_data.narc");
    // Counted from 1: with two pairs in the filter, 2 is the second. FilterIndex() gives 0 as long
    // as no dialog of the instance was confirmed with a result.
    int chosenFilter = 1;

    // The returned function holds a pointer to this object, so the fake must outlive the chooser
    // and stay where it is; the tests declare it first. The fields are read when a dialog is asked
    // for, so changing confirm, answer or chosenFilter between two calls takes effect with the
    // next one.
    clsCommonDialog::DialogFunction function() {
        return [this](Request& request) {
            // Copied before the answer is written into the request; otherwise the record would
            // show the dialog's reply in fileName and filterIndex instead of what the class asked.
            requests.push_back(request);
            request.fileName = answer;
            request.filterIndex = chosenFilter;
            return confirm;
        };
    }
};

} // namespace

// Every slot makes its own chooser, because an instance carries its last path and filter into the
// next dialog. Most slots give it a FakeDialog and compare the recorded requests; the last two
// build it without a function and drive a real QFileDialog from timers. Qt Test runs a slot once
// for each row of the slot with the same name and _data.
class tst_clsCommonDialog : public QObject {
    Q_OBJECT

private slots:
    void splitFilter_data();
    void splitFilter();
    void defaultsOfBothMethods();
    void editorsOpenRequest();
    void cancelChangesNothing();
    void rememberedPathStandsInForAnEmptyInitialFolder();
    void filterChosenLastIsKeptAndReported();
    void proposedNameLength_data();
    void proposedNameLength();
    void openResult_data();
    void openResult();
    void saveResultIsNotTrimmed();
    void realDialog_data();
    void realDialog();
    void detailColumnsAreShownWhole();
};

// A filter is a row of items between bars, read in twos as description and pattern. The rows cover
// where the list ends and what becomes of an item left without a partner.
void tst_clsCommonDialog::splitFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Filters>("expected");

    QTest::newRow("the editor's filter")
        << EditorFilter << Filters{{"*_enc_data.narc", "*_enc_data.narc"}};
    // The closing bar leaves an empty item behind it, which must not become a pair of its own.
    QTest::newRow("ends in a bar")
        << QStringLiteral("All Files (*.*)|*.*|") << Filters{{"All Files (*.*)", "*.*"}};
    QTest::newRow("empty: no filter") << QString() << Filters{};
    QTest::newRow("two pairs, no last bar")
        << QStringLiteral("Archives|*.narc|All Files|*.*")
        << Filters{{"Archives", "*.narc"}, {"All Files", "*.*"}};
    // The items are "Archives", "*.narc", "", "All Files", "*.*". The third is empty and stops the
    // reading, so the complete pair after it is lost as well.
    QTest::newRow("an empty item ends the list")
        << QStringLiteral("Archives|*.narc||All Files|*.*|") << Filters{{"Archives", "*.narc"}};
    // Three items make one pair and a lone description, which has nothing to filter by.
    QTest::newRow("a description without pattern is dropped")
        << QStringLiteral("Archives|*.narc|All Files") << Filters{{"Archives", "*.narc"}};
    QTest::newRow("several patterns stay one item")
        << QStringLiteral("Archives|*.narc;*.bin|") << Filters{{"Archives", "*.narc;*.bin"}};
}

void tst_clsCommonDialog::splitFilter() {
    QFETCH(QString, filter);
    // The alias Filters is needed here: with the type written out, the comma inside std::pair
    // would split the macro's arguments.
    QFETCH(Filters, expected);
    QCOMPARE(clsCommonDialog::splitFilter(filter), expected);

    // ShowOpen and ShowSave hand the dialog the same list.
    FakeDialog fake;
    clsCommonDialog chooser(fake.function());
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"), QString(), filter);
    (void)chooser.ShowSave(nullptr, QStringLiteral("Save"), QString(), QString(), filter);
    QCOMPARE(fake.requests.size(), 2u);
    QCOMPARE(fake.requests[0].filters, expected);
    QCOMPARE(fake.requests[1].filters, expected);
}

// Calls both methods with only an owner and a title, which pins down every default argument that
// reaches the dialog. The two differ: ShowOpen offers all files, ShowSave passes no filter at all.
void tst_clsCommonDialog::defaultsOfBothMethods() {
    FakeDialog fake;
    clsCommonDialog chooser(fake.function());
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"));
    (void)chooser.ShowSave(nullptr, QStringLiteral("Save"));
    QCOMPARE(fake.requests.size(), 2u);

    const Request& open = fake.requests[0];
    QCOMPARE(open.kind, Request::Kind::Open);
    QCOMPARE(open.title, QStringLiteral("Open"));
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as one
    // between macro arguments.
    QCOMPARE(open.filters, (Filters{{"All Files (*.*)", "*.*"}}));
    // The default for opening; the one for saving, checked below, is 6146. Both contain the 4096
    // of OFN_FILEMUSTEXIST, which realDialog_data shows at work in a Save dialog.
    QCOMPARE(open.flags, 6148);
    QCOMPARE(open.initialDir, QString());
    // A fresh instance asks for the first filter, although its own FilterIndex() is still 0.
    QCOMPARE(open.filterIndex, 1);

    const Request& save = fake.requests[1];
    QCOMPARE(save.kind, Request::Kind::Save);
    QCOMPARE(save.title, QStringLiteral("Save"));
    QCOMPARE(save.filters, Filters{});
    QCOMPARE(save.flags, 6146);
    QCOMPARE(save.fileName, QString());
}

void tst_clsCommonDialog::editorsOpenRequest() {
    FakeDialog fake;
    QWidget owner;
    clsCommonDialog chooser(fake.function());
    const QString path =
        chooser.ShowOpen(&owner, QStringLiteral("Select Encounter Data NARC file..."), QString(),
                         EditorFilter, EditorFlags);
    QCOMPARE(path, fake.answer);
    QCOMPARE(fake.requests.size(), 1u);
    const Request& request = fake.requests[0];
    QCOMPARE(request.owner, &owner);
    QCOMPARE(request.title, QStringLiteral("Select Encounter Data NARC file..."));
    // Exactly the flag passed in: the caller's flags take the place of the default 6148 and are
    // not added to it.
    QCOMPARE(request.flags, 4096);
    QCOMPARE(request.initialDir, QString());
}

// The fake fills in a path and a filter even when cancelled, so a class that took them without
// looking at the returned bool would be caught here, first with nothing remembered and then with
// something to lose.
void tst_clsCommonDialog::cancelChangesNothing() {
    FakeDialog fake;
    clsCommonDialog chooser(fake.function());

    // On a fresh instance.
    fake.confirm = false;
    // Neither the 0 of a fresh instance nor the 1 it asks for, so an index taken over from a
    // cancelled dialog would show.
    fake.chosenFilter = 2;
    QCOMPARE(chooser.ShowOpen(nullptr, QStringLiteral("Open")), QString());
    QCOMPARE(chooser.FilterIndex(), 0);
    QCOMPARE(chooser.ShowSave(nullptr, QStringLiteral("Save")), QString());
    QCOMPARE(chooser.FilterIndex(), 0);

    // After a confirmed dialog: its path and filter stay.
    fake.confirm = true;
    fake.answer = QStringLiteral("/roms/first.narc");
    fake.chosenFilter = 2;
    QCOMPARE(chooser.ShowOpen(nullptr, QStringLiteral("Open")), QStringLiteral("/roms/first.narc"));
    fake.confirm = false;
    fake.answer = QStringLiteral("/roms/second.narc");
    fake.chosenFilter = 1;
    QCOMPARE(chooser.ShowOpen(nullptr, QStringLiteral("Open")), QString());
    QCOMPARE(chooser.FilterIndex(), 2);
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"));
    // This third dialog is cancelled as well, but its request was recorded, and it shows what the
    // instance still remembers: the first path and filter 2, not the second path and filter 1.
    QCOMPARE(fake.requests.back().initialDir, QStringLiteral("/roms/first.narc"));
    QCOMPARE(fake.requests.back().filterIndex, 2);
}

// ShowOpen passes on the path of its last confirmed dialog when the caller names no folder. The
// order of calls matters, since each check depends on what the dialogs before it left behind.
void tst_clsCommonDialog::rememberedPathStandsInForAnEmptyInitialFolder() {
    FakeDialog fake;
    clsCommonDialog chooser(fake.function());
    fake.answer = QStringLiteral("/roms/diamond/d_enc_data.narc");
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"));
    QCOMPARE(fake.requests.back().initialDir, QString());

    // The whole file path, not its folder, as the dialog gets it.
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"));
    QCOMPARE(fake.requests.back().initialDir, QStringLiteral("/roms/diamond/d_enc_data.narc"));

    // A folder given wins over the remembered path.
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"), QStringLiteral("/roms/pearl"));
    QCOMPARE(fake.requests.back().initialDir, QStringLiteral("/roms/pearl"));

    // Saving neither uses nor changes the remembered path.
    fake.answer = QStringLiteral("/elsewhere/saved.narc");
    QCOMPARE(chooser.ShowSave(nullptr, QStringLiteral("Save")),
             QStringLiteral("/elsewhere/saved.narc"));
    // ShowSave was given no folder and asks with an empty one, although a path is remembered by
    // now.
    QCOMPARE(fake.requests.back().initialDir, QString());
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"));
    QCOMPARE(fake.requests.back().initialDir, QStringLiteral("/roms/diamond/d_enc_data.narc"));
}

// Unlike the path, the filter index is shared by both methods. It travels through the requests as
// 1 (fresh), 2 (chosen in Open, used by Save), 1 (chosen in Save, used by Open).
void tst_clsCommonDialog::filterChosenLastIsKeptAndReported() {
    FakeDialog fake;
    clsCommonDialog chooser(fake.function());
    const QString filter = QStringLiteral("Diamond|d_enc_data.narc|Pearl|p_enc_data.narc|");

    fake.chosenFilter = 2;
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"), QString(), filter);
    QCOMPARE(fake.requests.back().filterIndex, 1);
    QCOMPARE(chooser.FilterIndex(), 2);

    // The next dialog of the instance starts where the last one ended, the
    // Save As dialog included, and its choice is reported as well.
    fake.chosenFilter = 1;
    (void)chooser.ShowSave(nullptr, QStringLiteral("Save"), QString(), QString(), filter);
    QCOMPARE(fake.requests.back().filterIndex, 2);
    QCOMPARE(chooser.FilterIndex(), 1);
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"), QString(), filter);
    QCOMPARE(fake.requests.back().filterIndex, 1);
}

// The two sides of the limit: a proposed name of 128 characters passes, one more is refused.
void tst_clsCommonDialog::proposedNameLength_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("refused");
    QTest::newRow("128 characters") << 128 << false;
    QTest::newRow("129 characters") << 129 << true;
}

// A name that is too long must throw before any dialog appears and leave the instance as it was.
// The confirmed Open at the start chooses filter 2 and the Save would choose 3, so the index
// afterwards tells whether the Save took effect.
void tst_clsCommonDialog::proposedNameLength() {
    QFETCH(int, length);
    QFETCH(bool, refused);
    FakeDialog fake;
    clsCommonDialog chooser(fake.function());
    fake.answer = QStringLiteral("/roms/first.narc");
    fake.chosenFilter = 2;
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"));
    // From here on the list holds only what ShowSave asks, so an empty list proves that the dialog
    // was not reached.
    fake.requests.clear();
    fake.answer = QStringLiteral("/roms/saved.narc");
    fake.chosenFilter = 3;

    const QString name(length, u'n');
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)chooser.ShowSave(nullptr, QStringLiteral("Save"), name));
        QVERIFY(fake.requests.empty());
        QCOMPARE(chooser.FilterIndex(), 2);
    } else {
        QCOMPARE(chooser.ShowSave(nullptr, QStringLiteral("Save"), name), fake.answer);
        QCOMPARE(fake.requests.size(), 1u);
        QCOMPARE(fake.requests[0].fileName, name);
        QCOMPARE(chooser.FilterIndex(), 3);
    }
    // The next dialog starts where the last confirmed one ended.
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"));
    // The Open path in both cases: a refused Save has no result, and a confirmed one does not
    // replace the remembered path.
    QCOMPARE(fake.requests.back().initialDir, QStringLiteral("/roms/first.narc"));
    QCOMPARE(fake.requests.back().filterIndex, refused ? 2 : 3);
}

void tst_clsCommonDialog::openResult_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    // 5 + 60 * 7 + 16 = 441 characters, well past the 260 of the classic Windows path limit, so a
    // result cut to a fixed buffer would fail.
    const QString deep = QStringLiteral("/roms") + QStringLiteral("/folder").repeated(60) +
                         QStringLiteral("/d_enc_data.narc");
    QTest::newRow("a path of any length, whole") << deep << deep;
    QTest::newRow("blanks around it are trimmed")
        << QStringLiteral("  /roms/d_enc_data.narc   ") << QStringLiteral("/roms/d_enc_data.narc");
    QTest::newRow("blanks inside stay")
        << QStringLiteral("/my roms/d enc.narc") << QStringLiteral("/my roms/d enc.narc");
    // The two + bind tighter than <<, so path, NUL and rest form one value. The text behind the
    // NUL must be dropped, as at the end of a C string.
    QTest::newRow("ends at the first NUL")
        << QStringLiteral("/roms/d_enc_data.narc") + QChar(u'\0') + QStringLiteral("rest")
        << QStringLiteral("/roms/d_enc_data.narc");
    // The dialog was confirmed, yet nothing is left after trimming, so the result counts as if no
    // file had been chosen.
    QTest::newRow("only blanks: nothing chosen") << QStringLiteral("    ") << QString();
}

void tst_clsCommonDialog::openResult() {
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    FakeDialog fake;
    clsCommonDialog chooser(fake.function());
    fake.answer = answer;
    fake.chosenFilter = 1;
    QCOMPARE(chooser.ShowOpen(nullptr, QStringLiteral("Open")), expected);
    // An empty result is not remembered and sets no filter index.
    QCOMPARE(chooser.FilterIndex(), expected.isEmpty() ? 0 : 1);
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Open"));
    // The cleaned path is what gets remembered, not the raw answer. For the row of blanks this is
    // empty, because nothing was remembered.
    QCOMPARE(fake.requests.back().initialDir, expected);
}

// ShowSave cuts at the first NUL as ShowOpen does, but keeps the blanks on both sides, so the two
// results must not go through the same trimming.
void tst_clsCommonDialog::saveResultIsNotTrimmed() {
    FakeDialog fake;
    clsCommonDialog chooser(fake.function());
    fake.answer = QStringLiteral(" /roms/saved.narc ") + QChar(u'\0') + QStringLiteral("rest");
    QCOMPARE(chooser.ShowSave(nullptr, QStringLiteral("Save")),
             QStringLiteral(" /roms/saved.narc "));
}

// ----------------------------------------------------------- the real dialog

void tst_clsCommonDialog::realDialog_data() {
    QTest::addColumn<bool>("saving");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asks");     // a message box comes up on Enter
    QTest::addColumn<bool>("accepted"); // Enter closes the dialog with the typed file

    QTest::newRow("open: an existing file")
        << false << EditorFlags << QStringLiteral("d_enc_data.narc") << false << true;
    QTest::newRow("open: must exist, a missing file")
        << false << EditorFlags << QStringLiteral("p_enc_data.narc") << true << false;
    QTest::newRow("save: a new file") << true << int(clsCommonDialog::OFN_PATHMUSTEXIST)
                                      << QStringLiteral("new.narc") << false << true;
    // 6146 is ShowSave's own default, so a caller who wants to save under a new name has to pass
    // other flags.
    QTest::newRow("save: must exist, a new file")
        << true << 6146 << QStringLiteral("new.narc") << true << false;
    QTest::newRow("save: the folder must exist")
        << true << int(clsCommonDialog::OFN_PATHMUSTEXIST) << QStringLiteral("missing/new.narc")
        << true << false;
    QTest::newRow("save: asks before overwriting")
        << true << int(clsCommonDialog::OFN_OVERWRITEPROMPT) << QStringLiteral("d_enc_data.narc")
        << true << false;
    // QFileDialog asks before overwriting unless told otherwise, so with no flag set the class has
    // to switch that question off.
    QTest::newRow("save: overwrites without asking")
        << true << 0 << QStringLiteral("d_enc_data.narc") << false << true;
}

// Types a name into the dialog's name box and presses Enter, as a user does;
// a message box that comes up is answered with Esc (No, or OK).
void tst_clsCommonDialog::realDialog() {
    QFETCH(bool, saving);
    QFETCH(int, flags);
    QFETCH(QString, typed);
    QFETCH(bool, asks);
    QFETCH(bool, accepted);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Only its presence in the folder matters: the rows that type this name need a file that
    // exists, the others a name that does not.
    QFile existing(folder.filePath(QStringLiteral("d_enc_data.narc")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    const QString title = QStringLiteral("Select Encounter Data NARC file...");
    // Turns null by itself when the dialog is destroyed, which lets the test check after the call
    // that no dialog was left behind.
    QPointer<QFileDialog> dialog;
    QStringList nameFilters;
    QString askedText;
    bool stayedOpen = false;

    // Any message box that comes up is answered with Esc.
    QTimer messageWatch;
    // The timer ticks inside the message box's own event loop, while the key press that raised the
    // box has not returned yet. The text is kept as the sign that something was asked.
    connect(&messageWatch, &QTimer::timeout, [&] {
        if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            askedText = message->text();
            QTest::keyClick(message, Qt::Key_Escape);
        }
    });
    // The name box takes the name once the dialog runs its own loop.
    QTimer dialogWatch;
    // ShowOpen and ShowSave block until the dialog closes, so the typing has to come from a timer
    // started before the call. Ticks before the dialog is up find no modal QFileDialog and do
    // nothing.
    connect(&dialogWatch, &QTimer::timeout, [&] {
        dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // A later tick would type again, or set the pointer to null after the dialog closed, and
        // the check that the dialog is gone would then prove nothing.
        dialogWatch.stop();
        // Copied now, since the dialog no longer exists when the results are compared.
        nameFilters = dialog->nameFilters();
        // The object name that Qt's own file dialog gives its name box.
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameBox != nullptr);
        nameBox->setFocus();
        nameBox->clear();
        QTest::keyClicks(nameBox, typed);
        // Must run before Enter is pressed: if that raises a message box, keyClick returns only
        // after the box is closed, and this timer is what closes it.
        messageWatch.start(10);
        QTest::keyClick(nameBox, Qt::Key_Return);
        messageWatch.stop();
        // An accepted dialog is hidden at once; one that refused the name, or whose question was
        // answered with No, is still showing.
        stayedOpen = dialog->isVisible();
        // Without this Esc a refused dialog would stay open and the method under test would not
        // return. It ends as a cancel, hence the empty path and filter index 0 below.
        if (stayedOpen)
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    dialogWatch.start(10);

    clsCommonDialog chooser;
    const QString path =
        saving ? chooser.ShowSave(nullptr, title, QString(), folder.path(), EditorFilter, flags)
               : chooser.ShowOpen(nullptr, title, folder.path(), EditorFilter, flags);

    QVERIFY(dialog.isNull()); // gone once the method returned
    // The pair arrives in Qt's form, the description followed by the pattern in parentheses.
    QCOMPARE(nameFilters, QStringList{QStringLiteral("*_enc_data.narc (*_enc_data.narc)")});
    QCOMPARE(!askedText.isEmpty(), asks);
    QCOMPARE(stayedOpen, !accepted);
    if (accepted) {
        QCOMPARE(path, folder.filePath(typed));
        QCOMPARE(chooser.FilterIndex(), 1);
    } else {
        QCOMPARE(path, QString());
        QCOMPARE(chooser.FilterIndex(), 0);
    }
}

// The Open dialog on a folder of a ROM and an archive: once the folder is read,
// every column of the detail view (name, size, type, date) is as wide as what
// it shows and the view shows all of them, within the screen.
void tst_clsCommonDialog::detailColumnsAreShownWhole() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The second name is much the longer one, so the name column has to grow to show it whole.
    for (const char* name : {"d_enc_data.narc", "Diamond, before the encounter edits.nds"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(79108, '\0')) == 79108);
    }

    // What is measured while the dialog is open, for comparison after it has closed: the width a
    // column has and the width its content needs.
    struct Column {
        QString title;
        int width = 0;
        int content = 0;
    };
    QList<Column> columns;
    int viewWidth = 0;
    int dialogWidth = 0;
    int screenWidth = 0;
    // Stays false when the rows do not arrive in time or the dialog's view is not reached, so the
    // test cannot pass on an empty measurement.
    bool rowsCame = false;
    QTimer dialogWatch;
    connect(&dialogWatch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialogWatch.stop();
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view != nullptr);
        // Qt's file system model reads the folder in the background. Both files must be listed
        // before measuring, or the widths would be those of an empty view; the wait gives up after
        // 5 seconds.
        rowsCame = QTest::qWaitFor(
            [view] { return view->model()->rowCount(view->rootIndex()) == 2; }, 5000);
        // The columns are fitted once the folder's entries are in.
        QTest::qWait(200);
        const QHeaderView& header = *view->header();
        for (int column = 0; column < header.count(); ++column) {
            // Hidden columns take no room and are left out, so the count of 4 below is of visible
            // ones.
            if (header.isSectionHidden(column))
                continue;
            // The wider of the title and the widest cell. The cast is needed because QTreeView
            // makes sizeHintForColumn protected, while it is public in QAbstractItemView.
            const int content =
                std::max(header.sectionSizeHint(column),
                         static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column));
            columns.append({view->model()->headerData(column, Qt::Horizontal).toString(),
                            header.sectionSize(column), content});
        }
        // One number carries both width and verdict: columns of 700 pixels in a view of 640 give
        // -700, which fails the check for a positive value below.
        viewWidth = header.length() <= view->viewport()->width() ? view->viewport()->width()
                                                                 : -header.length();
        dialogWidth = dialog->width();
        screenWidth = dialog->screen()->availableGeometry().width();
        // With this variable set to a folder, a picture of the dialog is saved there for a look by
        // eye; without it nothing is written.
        const QString screenshots = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
        if (!screenshots.isEmpty())
            dialog->grab().save(QDir(screenshots).filePath(QStringLiteral("clsCommonDialog-open.png")));
        // Closes the dialog so that ShowOpen returns; its result is of no interest here.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    dialogWatch.start(10);

    clsCommonDialog chooser;
    (void)chooser.ShowOpen(nullptr, QStringLiteral("Select Encounter Data NARC file..."),
                           folder.path(), QStringLiteral("All files (*.*)|*.*"), EditorFlags);

    QVERIFY(rowsCame);
    QCOMPARE(columns.size(), 4);
    for (const Column& column : columns)
        QVERIFY2(column.width >= column.content, qPrintable(QStringLiteral("%1: %2 of %3 pixels")
                                                                .arg(column.title)
                                                                .arg(column.width)
                                                                .arg(column.content)));
    QVERIFY2(viewWidth > 0, "the columns run past the view");
    QVERIFY(dialogWidth <= screenWidth);
}

// Supplies main() with a QApplication, which the real dialogs need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_clsCommonDialog)
#include "tst_clsCommonDialog.moc"
