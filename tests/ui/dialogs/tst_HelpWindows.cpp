// The About and How-To windows: their texts (the How-To's steps naming the
// main window's menus, items and shortcuts as the window has them), their
// fixed layout, and every way of closing them, alone and opened from the real
// main window.
#include "ProgramVersion.h"
#include "ui/app/mMain.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmHowTo.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace fernwick;

namespace {

enum class Window { About, HowTo };
enum class Way { OkClick, Enter, Esc, CloseBox, ProgramClose };

QDialog* create(Window window, QWidget* mainWindow) {
    if (window == Window::About)
        return new frmAbout(mainWindow);
    return new frmHowTo(mainWindow);
}

QString okName(Window window) {
    return window == Window::About ? QStringLiteral("cmdOK") : QStringLiteral("cmdOk");
}

QLabel* label(const QWidget* window, const char* name) {
    return window->findChild<QLabel*>(QString::fromLatin1(name));
}

// The open help window of the given kind, if any.
QDialog* openHelpWindow(Window window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (window == Window::About ? qobject_cast<frmAbout*>(top) != nullptr
                                    : qobject_cast<frmHowTo*>(top) != nullptr)
            return qobject_cast<QDialog*>(top);
    }
    return nullptr;
}

void activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The window system asking the window to close, as its close box or Alt+F4
// does: the request reaches the window's QWindow, which hands the widget a
// spontaneous close event. QWidget::close() would not be spontaneous.
void closeBox(QWidget* window) {
    QCloseEvent request;
    QApplication::sendEvent(window->windowHandle(), &request);
}

// Does to the open window what a user (or, for ProgramClose, the program)
// does; a key goes to the control with the focus.
void closeBy(QDialog* window, Window kind, Way way) {
    QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : window;
    switch (way) {
    case Way::OkClick:
        QTest::mouseClick(window->findChild<QPushButton*>(okName(kind)), Qt::LeftButton);
        break;
    case Way::Enter:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case Way::Esc:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case Way::CloseBox:
        closeBox(window);
        break;
    case Way::ProgramClose:
        window->close();
        break;
    }
}

bool deleted(const QPointer<QDialog>& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}

// A caption as the How-To writes it: without the access key's "&" and the
// ellipsis of an item that asks more ("…" or "...").
QString plainCaption(const QAction& item) {
    QString caption = item.text();
    caption.remove(u'&');
    if (caption.endsWith(QString::fromUtf8("\u2026")))
        caption.chop(1);
    else if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    return caption;
}

// The menus of the main window that the How-To's text `read` names, against
// the window's own: each "Menu › Item" names a menu of the bar and an item
// in it; each menu of the bar is named so, each item by its caption (or its
// shortcut) but Exit; and each key combination named is the shortcut of the
// item it follows in brackets, or of some item.
void checkMenusNamedIn(const QString& read) {
    const QString arrow = QString::fromUtf8(" \u203A ");
    frmMain window;
    QMap<QString, QList<QAction*>> itemsOf; // by the menu's plain caption
    QList<QAction*> allItems;
    for (QAction* entry : window.menuBar()->actions()) {
        QList<QAction*> items;
        for (QAction* item : entry->menu()->actions())
            if (!item->isSeparator())
                items << item;
        itemsOf.insert(plainCaption(*entry), items);
        allItems << items;
    }
    QVERIFY(!itemsOf.isEmpty());

    // Every reference names a menu of the bar and begins with one of its items' captions.
    const QRegularExpression reference(QStringLiteral("(\\w+)") +
                                       QRegularExpression::escape(arrow));
    int references = 0;
    for (auto found = reference.globalMatch(read); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        ++references;
        const QString menu = match.captured(1);
        QVERIFY2(itemsOf.contains(menu),
                 qPrintable("the How-To names a menu " + menu + " the window lacks"));
        const QString after = read.mid(match.capturedEnd());
        bool named = false;
        for (const QAction* item : itemsOf.value(menu))
            named = named || after.startsWith(plainCaption(*item));
        QVERIFY2(named, qPrintable("the How-To names an item of " + menu +
                                   " the window lacks: " + after.left(30)));
    }
    QVERIFY(references > 0);

    // Every menu is named as a menu, every item by caption or shortcut.
    for (auto menu = itemsOf.cbegin(); menu != itemsOf.cend(); ++menu) {
        QVERIFY2(read.contains(menu.key() + arrow),
                 qPrintable("the How-To never names the menu " + menu.key()));
        for (const QAction* item : menu.value()) {
            if (item->objectName() == QStringLiteral("mnuExit"))
                continue; // ending the program needs no step
            const bool named =
                read.contains(plainCaption(*item)) ||
                (!item->shortcut().isEmpty() && read.contains(item->shortcut().toString()));
            QVERIFY2(named, qPrintable("the How-To never names " + menu.key() + arrow +
                                       plainCaption(*item)));
        }
    }

    // Every key combination named is a shortcut of the window; one in
    // brackets after an item's caption is that item's.
    const QRegularExpression keys(QStringLiteral("(?:Ctrl\\+|Shift\\+|Alt\\+)+\\w+|\\bF\\d+\\b"));
    int named = 0;
    for (auto found = keys.globalMatch(read); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        ++named;
        const QKeySequence sequence(match.captured(0));
        const QAction* owner = nullptr;
        for (const QAction* item : allItems)
            if (item->shortcut() == sequence)
                owner = item;
        QVERIFY2(owner,
                 qPrintable("the How-To names " + match.captured(0) + ", the shortcut of no item"));
        const QString before = read.left(match.capturedStart());
        if (before.endsWith(u'(')) {
            const QString caption = before.chopped(2); // the text before " ("
            QVERIFY2(caption.endsWith(plainCaption(*owner)),
                     qPrintable("the How-To gives " + match.captured(0) +
                                " to the item before it, but it is " + plainCaption(*owner) +
                                "'s"));
        }
    }
    QVERIFY(named > 0);
}
} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Way)

class tst_HelpWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void aboutTexts();
    void howToText();
    void layout_data();
    void layout();
    void textsFitTheWindow_data();
    void textsFitTheWindow();
    void closing_data();
    void closing();
    void fromTheMainWindow_data();
    void fromTheMainWindow();
    void aboutTwiceShowsTheSameTexts();
    void f1OpensHowTo();
    void screenshots();
};

// The look the program gives its controls at start-up.
void tst_HelpWindows::initTestCase() {
    PrepareControlsLook();
}

void tst_HelpWindows::cleanup() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<frmAbout*>(top) != nullptr || qobject_cast<frmHowTo*>(top) != nullptr)
            delete top;
}

// About names the program and its version as the build gives it, the games
// and the Pokédex it edits, its makers, its thanks and its licence.
void tst_HelpWindows::aboutTexts() {
    const std::unique_ptr<QDialog> about(create(Window::About, nullptr));
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QCOMPARE(label(about.get(), "lblTitle")->text(), QStringLiteral("Fernwick"));
    QCOMPARE(label(about.get(), "lblVersion")->text(),
             QStringLiteral("v") + QString::fromLatin1(ProgramVersion::Text));

    const QString description = label(about.get(), "lblDescription")->text();
    QVERIFY2(description.split(u'\n').size() <= 3, qPrintable(description));
    const QString read = QString(description).replace(u'\n', u' ');
    for (const char* named :
         {"Diamond", "Pearl", "Platinum", "Pok\u00e9dex", "the Fernwick developers"})
        QVERIFY2(read.contains(QString::fromUtf8(named)), named);

    const QString thanks = label(about.get(), "lblThanks")->text();
    QVERIFY(thanks.startsWith(QStringLiteral("Thanks")));
    QVERIFY(!thanks.contains(u'\n'));
    QVERIFY2(label(about.get(), "lblLicence")->text().contains(QStringLiteral("MIT licence")),
             qPrintable(label(about.get(), "lblLicence")->text()));
    QCOMPARE(about->findChild<QPushButton*>("cmdOK")->text(), QStringLiteral("OK"));
}

void tst_HelpWindows::howToText() {
    const std::unique_ptr<QDialog> howTo(create(Window::HowTo, nullptr));
    QCOMPARE(howTo->windowTitle(), QStringLiteral("HowTo"));
    QCOMPARE(howTo->findChild<QPushButton*>("cmdOk")->text(), QStringLiteral("OK"));

    // Steps that start with "» ", each on one line or two (the second
    // indented), with a blank line between any two and none after the last.
    const QString shown = label(howTo.get(), "lblHowTo")->text();
    const QStringList steps = shown.split(QStringLiteral("\n\n"));
    QCOMPARE(steps.size(), 10);
    for (const QString& step : steps) {
        QVERIFY2(step.startsWith(QString::fromUtf8("» ")), qPrintable(step));
        const QStringList lines = step.split(u'\n');
        QVERIFY2(lines.size() <= 2 && !lines.last().isEmpty(), qPrintable(step));
        QVERIFY2(lines.size() == 1 || lines[1].startsWith(QStringLiteral("   ")), qPrintable(step));
    }
    // The text as read, each step's second line joined to its first.
    const QString read = QString(shown).replace(QStringLiteral("\n   "), QStringLiteral(" "));
    // What the product requires it to say in so many words.
    for (const char* named : {"Diamond, Pearl or Platinum", "\"??????????\""})
        QVERIFY2(read.contains(QString::fromUtf8(named)), named);
    checkMenusNamedIn(read);
    // Every step fits in the window, which does not grow.
    const QLabel* text = label(howTo.get(), "lblHowTo");
    QVERIFY2(text->geometry().right() < howTo->width(), qPrintable(QString::number(text->width())));
    QVERIFY(text->geometry().bottom() < howTo->findChild<QWidget*>("Line1")->y());
}

// Places in pixels at 15 twips a pixel; a label that grows to fit its text
// is given by its top left only (width and height -1).
void tst_HelpWindows::layout_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<double>("points");

    QTest::newRow("About cmdOK") << Window::About << "cmdOK" << QRect(256, 73, 28, 19) << 6.75;
    QTest::newRow("About Line1") << Window::About << "Line1" << QRect(6, 69, 274, 1) << 8.25;
    QTest::newRow("About lblDescription")
        << Window::About << "lblDescription" << QRect(16, 24, -1, -1) << 8.25;
    QTest::newRow("About lblTitle") << Window::About << "lblTitle" << QRect(8, 0, -1, -1) << 14.25;
    QTest::newRow("About lblVersion")
        << Window::About << "lblVersion" << QRect(248, 8, 43, 15) << 8.25;
    QTest::newRow("About lblThanks")
        << Window::About << "lblThanks" << QRect(8, 75, -1, -1) << 8.25;
    QTest::newRow("About lblLicence")
        << Window::About << "lblLicence" << QRect(100, 10, -1, -1) << 6.75;
    QTest::newRow("HowTo cmdOk") << Window::HowTo << "cmdOk" << QRect(8, 376, 685, 19) << 6.75;
    QTest::newRow("HowTo Line1") << Window::HowTo << "Line1" << QRect(8, 368, 684, 1) << 8.25;
    QTest::newRow("HowTo lblHowTo") << Window::HowTo << "lblHowTo" << QRect(8, 8, -1, -1) << 8.25;
}

void tst_HelpWindows::layout() {
    QFETCH(Window, window);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QFETCH(double, points);

    const std::unique_ptr<QDialog> help(create(window, nullptr));
    // A fixed tool window: 4335 x 1410 and 10500 x 6060 twips.
    const QSize clientArea = window == Window::About ? QSize(289, 94) : QSize(700, 404);
    QCOMPARE(help->size(), clientArea);
    QCOMPARE(help->minimumSize(), clientArea);
    QCOMPARE(help->maximumSize(), clientArea);
    QCOMPARE(help->windowType(), Qt::Tool);
    QVERIFY(help->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(help->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!help->windowIcon().isNull());
    QVERIFY(help->parentWidget() == nullptr);

    const QWidget* widget = help->findChild<QWidget*>(control);
    QVERIFY2(widget != nullptr, qPrintable(control));
    QCOMPARE(widget->pos(), place.topLeft());
    if (place.width() >= 0)
        QCOMPARE(widget->size(), place.size());
    else
        QCOMPARE(widget->size(), widget->sizeHint()); // grown to fit its text
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->font().weight(), QFont::Normal);
}

// Whatever font stands in for Verdana, no text runs out of the window, under
// the OK button or into another text.
void tst_HelpWindows::textsFitTheWindow_data() {
    QTest::addColumn<Window>("window");
    QTest::newRow("About") << Window::About;
    QTest::newRow("HowTo") << Window::HowTo;
}

void tst_HelpWindows::textsFitTheWindow() {
    QFETCH(Window, window);
#ifdef Q_OS_WIN
    // Windows' offscreen platform sets text with FreeType and full hinting,
    // about 3 % wider than the same face on Linux, and than the system's own
    // font engine sets it for a user: About's description, which has a pixel
    // to spare on Linux, runs 8 pixels out there.
    if (window == Window::About && QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QSKIP("Text widths of Windows' offscreen platform are not those a user sees");
#endif
    const std::unique_ptr<QDialog> help(create(window, nullptr));
    const QRect ok = help->findChild<QPushButton*>(okName(window))->geometry();
    for (const QLabel* text : help->findChildren<QLabel*>()) {
        const QRect inked(text->pos(), text->sizeHint().boundedTo(text->size()));
        QVERIFY2(text->size().width() >= text->sizeHint().width(), qPrintable(text->objectName()));
        QVERIFY2(help->rect().contains(inked), qPrintable(text->objectName()));
        QVERIFY2(!inked.intersects(ok), qPrintable(text->objectName()));
        for (const QLabel* other : help->findChildren<QLabel*>()) {
            const QRect otherInked(other->pos(), other->sizeHint().boundedTo(other->size()));
            QVERIFY2(other == text || !inked.intersects(otherInked),
                     qPrintable(text->objectName() + " and " + other->objectName()));
        }
    }
}

void tst_HelpWindows::closing_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("enables");

    QTest::newRow("About: OK") << Window::About << Way::OkClick << true << true;
    QTest::newRow("About: Enter") << Window::About << Way::Enter << true << true;
    QTest::newRow("About: Esc") << Window::About << Way::Esc << true << true;
    QTest::newRow("About: close box") << Window::About << Way::CloseBox << true << true;
    QTest::newRow("About: closed by the program")
        << Window::About << Way::ProgramClose << true << false;
    QTest::newRow("HowTo: OK") << Window::HowTo << Way::OkClick << true << true;
    QTest::newRow("HowTo: Enter") << Window::HowTo << Way::Enter << true << true;
    QTest::newRow("HowTo: Esc does nothing") << Window::HowTo << Way::Esc << false << false;
    QTest::newRow("HowTo: close box") << Window::HowTo << Way::CloseBox << true << true;
    QTest::newRow("HowTo: closed by the program")
        << Window::HowTo << Way::ProgramClose << true << false;
}

void tst_HelpWindows::closing() {
    QFETCH(Window, window);
    QFETCH(Way, way);
    QFETCH(bool, closes);
    QFETCH(bool, enables);

    QWidget mainWindow;
    mainWindow.show();
    mainWindow.setEnabled(false);
    const QPointer<QDialog> help = create(window, &mainWindow);
    help->show();
    activate(help);

    closeBy(help, window, way);
    QCOMPARE(deleted(help), closes);
    QCOMPARE(mainWindow.isEnabled(), enables);
    if (!closes)
        QVERIFY(help->isVisible());
}

void tst_HelpWindows::fromTheMainWindow_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<Way>("way");

    QTest::newRow("About: OK") << Window::About << Way::OkClick;
    QTest::newRow("About: Enter") << Window::About << Way::Enter;
    QTest::newRow("About: Esc") << Window::About << Way::Esc;
    QTest::newRow("About: close box") << Window::About << Way::CloseBox;
    QTest::newRow("HowTo: OK") << Window::HowTo << Way::OkClick;
    QTest::newRow("HowTo: Enter") << Window::HowTo << Way::Enter;
    QTest::newRow("HowTo: close box") << Window::HowTo << Way::CloseBox;
}

void tst_HelpWindows::fromTheMainWindow() {
    QFETCH(Window, window);
    QFETCH(Way, way);

    frmMain mainWindow;
    mainWindow.show();
    activate(&mainWindow);
    QAction* item =
        mainWindow.findChild<QAction*>(window == Window::About ? "mnuAbout" : "mnuHowTo");
    QVERIFY(item != nullptr);
    item->trigger();

    const QPointer<QDialog> help = openHelpWindow(window);
    QVERIFY(help != nullptr);
    QVERIFY(!mainWindow.isEnabled());

    // Even as the active window, the main window takes no keys: neither
    // Ctrl+Q nor Alt+F for its File menu, nor a click into its menu bar.
    activate(&mainWindow);
    QTest::keyClick(&mainWindow, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(&mainWindow, Qt::Key_F, Qt::AltModifier);
    QTest::mouseClick(mainWindow.menuBar(), Qt::LeftButton, {},
                      QPoint(10, mainWindow.menuBar()->height() / 2));
    QVERIFY(mainWindow.isVisible());
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(help->isVisible());

    activate(help);
    closeBy(help, window, way);
    QVERIFY(deleted(help));
    QVERIFY(mainWindow.isEnabled());

    // Enabled again, the main window answers its shortcut.
    activate(&mainWindow);
    QTest::keyClick(&mainWindow, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!mainWindow.isVisible());
}

// F1 anywhere in the main window, here in the route filter that has the focus at start.
void tst_HelpWindows::f1OpensHowTo() {
    frmMain mainWindow;
    mainWindow.show();
    activate(&mainWindow);
    QVERIFY(openHelpWindow(Window::HowTo) == nullptr);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr && mainWindow.isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_F1);
    const QPointer<QDialog> help = openHelpWindow(Window::HowTo);
    QVERIFY(help != nullptr);
    closeBy(help, Window::HowTo, Way::OkClick);
    QVERIFY(deleted(help));
}

void tst_HelpWindows::aboutTwiceShowsTheSameTexts() {
    frmMain mainWindow;
    mainWindow.show();
    QStringList seen[2];
    for (QStringList& texts : seen) {
        mainWindow.findChild<QAction*>("mnuAbout")->trigger();
        const QPointer<QDialog> about = openHelpWindow(Window::About);
        QVERIFY(about != nullptr);
        for (const char* name : {"lblTitle", "lblVersion", "lblDescription", "lblThanks"})
            texts << label(about, name)->text();
        QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QVERIFY(deleted(about));
        QVERIFY(mainWindow.isEnabled());
    }
    QCOMPARE(seen[1], seen[0]);
    QCOMPARE(seen[1][1], QStringLiteral("v1.1"));
}

void tst_HelpWindows::screenshots() {
    const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("FERNWICK_SCREENSHOT_DIR names no folder");
    for (const Window window : {Window::About, Window::HowTo}) {
        const std::unique_ptr<QDialog> help(create(window, nullptr));
        help->show();
        QVERIFY(QTest::qWaitForWindowExposed(help.get()));
        const QString name = window == Window::About ? QStringLiteral("frmAbout.png")
                                                     : QStringLiteral("frmHowTo.png");
        QVERIFY(help->grab().save(QDir(folder).filePath(name)));
    }
}

QTEST_MAIN(tst_HelpWindows)
#include "tst_HelpWindows.moc"
