#include "ui/window/RecentFiles.h"

#include "ui/common/UserSettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace fernwick {

namespace {

const QString Key = QStringLiteral("RecentFiles/paths");

// An entry's caption: its access key, and the path with the ampersands the menu
// would take for access keys doubled.
QString entryCaption(int position, const QString& path) {
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(position + 1).arg(shown);
}

} // namespace

RecentFiles::RecentFiles(QMenu& fileMenu, QAction* before, OpenFunction open, QObject* parent)
    : QObject(parent), menu_(new QMenu(QStringLiteral("Open &Recent"), &fileMenu)),
      open_(std::move(open)) {
    menu_->setObjectName(QStringLiteral("mnuRecent"));
    menu_->menuAction()->setObjectName(QStringLiteral("mnuRecent"));
    fileMenu.insertMenu(before, menu_);
    // The settings are read when the menu opens, not while the window starts.
    connect(&fileMenu, &QMenu::aboutToShow, this, &RecentFiles::fillMenu);
}

QStringList RecentFiles::paths() {
    const QStringList stored = userSettings().value(Key).toStringList();
    return stored.first(std::min<qsizetype>(stored.size(), Count));
}

QString RecentFiles::lastFolder() {
    const QStringList stored = paths();
    return stored.isEmpty() ? QString() : QFileInfo(stored.front()).absolutePath();
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = paths();
    list.removeAll(absolute);
    list.prepend(absolute);
    store(list);
}

void RecentFiles::store(const QStringList& list) {
    QSettings settings = userSettings();
    settings.setValue(Key, list.first(std::min<qsizetype>(list.size(), Count)));
}

void RecentFiles::fillMenu() {
    menu_->clear();
    const QStringList list = paths();
    for (int position = 0; position < list.size(); ++position) {
        const QString path = list.at(position);
        QAction* entry = menu_->addAction(entryCaption(position, path));
        entry->setObjectName(QStringLiteral("mnuRecent(%1)").arg(position));
        connect(entry, &QAction::triggered, this, [this, path] { openEntry(path); });
    }
    menu_->menuAction()->setEnabled(!list.isEmpty());
}

// A file that is gone leaves the list once Open has said so; one that could not
// be opened for another reason stays, to be tried again.
void RecentFiles::openEntry(const QString& path) {
    if (open_(path) || QFileInfo::exists(path))
        return;
    QStringList list = paths();
    list.removeAll(path);
    store(list);
}

} // namespace fernwick
