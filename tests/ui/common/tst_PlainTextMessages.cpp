// A file named like markup ("<h1 style=\"color:red\">x.nds") is shown by its
// name, character for character, wherever the window shows it: the warning
// that it cannot be opened, the question of its game, the status bar and its
// tooltip, the finder's status. Each box and label says it shows plain text,
// a box's informative text included, and what a tooltip renders is the text itself.
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/common/PlainText.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <filesystem>

using namespace fernwick;

namespace {

const QString MarkupName = QStringLiteral("<h1 style=\"color:red\">x.nds");

QString quoted(const QString& text) {
    return QStringLiteral("\u201C%1\u201D").arg(QDir::toNativeSeparators(text));
}

// The text a tooltip shows, as QToolTip renders it: markup when Qt takes it
// for markup, else the characters themselves.
QString shownAsToolTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

class tst_PlainTextMessages : public QObject {
    Q_OBJECT

private slots:
    void init() {
#ifdef _WIN32
        QSKIP("Windows allows none of < > \" in a file's name");
#endif
    }

    void boxKeepsBothTextsPlain();
    void warningShowsTheName();
    void gameQuestionShowsTheName();
    void finderShowsTheName();
};

// The question of a save over another program's change shows values read
// from the file in its informative text, a label of its own.
void tst_PlainTextMessages::boxKeepsBothTextsPlain() {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Fernwick"), MarkupName, QMessageBox::Ok);
    box.setInformativeText(QStringLiteral("<b>both changed</b>"));

    PlainText::keepPlain(box);

    QStringList shown;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        QCOMPARE(label->textFormat(), Qt::PlainText);
        shown << label->text();
    }
    QCOMPARE(shown, (QStringList{MarkupName, QStringLiteral("<b>both changed</b>")}));
}

void tst_PlainTextMessages::warningShowsTheName() {
    ArchiveWindow user;
    FixtureArchive notARom;
    notARom.bytes().assign(600, 0x20);
    user.write(notARom, MarkupName);

    user.open(user.path(MarkupName));

    QCOMPARE(user.catcher().warnings().size(), 1);
    const WarningCatcher::Warning& shown = user.catcher().warnings().front();
    QCOMPARE(shown.format, Qt::PlainText);
    QVERIFY2(shown.text.contains(quoted(user.path(MarkupName))), qPrintable(shown.text));
    const StatusMessages& bar = *user.window().findChild<StatusMessages*>(QStringLiteral("statusBar"));
    QCOMPARE(bar.message(), QStringLiteral("Could not open ") + MarkupName);
    const auto* label = bar.findChild<QLabel*>(QStringLiteral("lblLastAction"));
    QCOMPARE(shownAsToolTip(label->toolTip()), bar.message());
}

// A bare archive whose name says no game: the question names it.
void tst_PlainTextMessages::gameQuestionShowsTheName() {
    ArchiveWindow user;
    const QString name = QStringLiteral("<b>routes.narc"); // no / in a name
    user.write(FixtureArchive(), name);

    user.open(user.path(name)); // Enter: Cancel, the box's default

    QCOMPARE(user.catcher().warnings().size(), 1);
    const WarningCatcher::Warning& asked = user.catcher().warnings().front();
    QCOMPARE(asked.format, Qt::PlainText);
    QVERIFY2(asked.text.startsWith(QStringLiteral("Which game is %1 from?").arg(quoted(user.path(name)))),
             qPrintable(asked.text));
}

void tst_PlainTextMessages::finderShowsTheName() {
    ArchiveWindow user;
    FixtureRom("ADAE").writeTo(std::filesystem::path(user.path(MarkupName).toStdString()));
    user.open(user.path(MarkupName));
    QVERIFY(user.catcher().texts().isEmpty());

    user.press(Qt::Key_F, Qt::ControlModifier);
    auto* finder = user.window().findChild<QWidget*>(QStringLiteral("frmFindSpecies"));
    QVERIFY(finder != nullptr && QTest::qWaitForWindowActive(finder));
    for (const QChar character : QStringLiteral("arceus"))
        QTest::keyClick(finder->windowHandle(), character.toLatin1());
    QTest::keyClick(finder->windowHandle(), Qt::Key_Return);

    const auto* status = finder->findChild<QLabel*>(QStringLiteral("lblStatus"));
    QCOMPARE(status->textFormat(), Qt::PlainText);
    QCOMPARE(status->text(), QStringLiteral("Arceus is met nowhere in %1.").arg(quoted(MarkupName)));
}

QTEST_MAIN(tst_PlainTextMessages)
#include "tst_PlainTextMessages.moc"
