// A file named on the command line in a folder whose names hold spaces and
// letters beyond ASCII, as users' own folders do: start-up opens it, Route 201
// is picked and two of its boxes are changed from the keyboard, and Ctrl+S
// writes exactly those fields. On Windows the path goes the way the system
// gives it, with backslashes.
#include "data/record/ControlArrays.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/WarningCatcher.h"
#include "tests/ui/WindowControls.h"
#include "ui/window/frmMain.h"
#include "ui/app/mMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <filesystem>

using namespace fernwick;

namespace {

using A = ControlArray;

constexpr int Route201 = 140; // the route list's row and the archive's record

std::filesystem::path fileSystemPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// Each character as a key press through the window system.
void type(QWindow* window, const char* text) {
    for (; *text != '\0'; ++text)
        QTest::keyClick(window, *text);
}

} // namespace

class tst_CommandLineArchive : public QObject {
    Q_OBJECT

private slots:
    void editAndSave_data();
    void editAndSave();
};

void tst_CommandLineArchive::editAndSave_data() {
    // The file keeps the name that says which game it is from; the folders
    // hold the rest.
    QTest::addColumn<QString>("folder");
    QTest::newRow("spaces and umlauts") << QStringLiteral("Pok\u00e9mon Perle/\u00c4rchiv und Spiele (Kopie)");
    QTest::newRow("Japanese") << QStringLiteral("\u30dd\u30b1\u30e2\u30f3 \u30c0\u30a4\u30e4/\u30a8\u30f3\u30ab\u30a6\u30f3\u30c8");
    QTest::newRow("outside the Basic Multilingual Plane") << QStringLiteral("saves \U0001F33F/d enc \U0001F33F");
}

void tst_CommandLineArchive::editAndSave() {
    QFETCH(QString, folder);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString directory = root.filePath(folder);
    QVERIFY(QDir().mkpath(directory));
    const QString file = directory + QStringLiteral("/d_enc_data.narc");
    const FixtureArchive stored = FixtureArchive::withSavableValues(1);
    stored.writeTo(fileSystemPath(file));

    const StartRequest request =
        ReadCommandLine({QStringLiteral("Fernwick.exe"), QDir::toNativeSeparators(file)});
    QCOMPARE(request.kind, StartRequest::Kind::Run);
    QCOMPARE(QDir::fromNativeSeparators(request.file), file);

    WarningCatcher warnings;
    const QPointer<frmMain> window = ShowMainWindow(request.file);
    QVERIFY(window);
    WindowControls::showActive(*window);
    QVERIFY2(warnings.texts().isEmpty(), qPrintable(warnings.texts().join(u'\n')));
    QCOMPARE(QDir::fromNativeSeparators(window->archivePath()), file);

    auto* list = window->findChild<QListWidget*>(QStringLiteral("lstRoutes"));
    QVERIFY(list != nullptr);
    list->scrollToItem(list->item(Route201));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(Route201)).center());
    QVERIFY2(window->windowTitle().startsWith(QStringLiteral("Fernwick - Route 201")),
             qPrintable(window->windowTitle()));

    QWindow* handle = window->windowHandle();
    auto* walkRate = window->findChild<QLineEdit*>(QStringLiteral("txtEncRateWalk"));
    auto* firstSpecies = window->findChild<QComboBox*>(WindowControls::indexed("cboPokeAll", 0));
    QVERIFY(walkRate != nullptr && firstSpecies != nullptr);
    // Tab from the route list reaches the walking rate and selects its text,
    // so that typing replaces it; the first species comes after the rates.
    QTest::keyClick(handle, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), walkRate);
    type(handle, "42");
    for (int presses = 0; presses < 10 && QApplication::focusWidget() != firstSpecies; ++presses)
        QTest::keyClick(handle, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), firstSpecies);
    type(handle, "pik");
    QCOMPARE(firstSpecies->currentText(), QStringLiteral("Pikachu"));
    QTest::keyClick(handle, Qt::Key_Tab);
    QTest::keyClick(handle, Qt::Key_S, Qt::ControlModifier);

    FixtureArchive expected = stored;
    expected.setField(Route201, {A::txtEncRateWalk, 0}, 42);
    expected.setField(Route201, {A::cboPokeAll, 0}, 25); // Pikachu
    const std::vector<std::uint8_t> written = FixtureArchive::readFile(fileSystemPath(file));
    QCOMPARE(written.size(), expected.bytes().size());
    QVERIFY(written == expected.bytes());
    QVERIFY2(warnings.texts().isEmpty(), qPrintable(warnings.texts().join(u'\n')));
    QVERIFY(!window->isWindowModified());
    delete window.data();
}

QTEST_MAIN(tst_CommandLineArchive)
#include "tst_CommandLineArchive.moc"
