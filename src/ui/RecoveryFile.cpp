/*
 * Keeps one unsaved route as JSON in a folder and brings it back at the next start. write, read
 * and offer all take the file's name from path, so they meet at the same file when given the same
 * folder. offer loads the route, removes the file, asks the user, and hands the route to the
 * window only on Restore.
 */
#include "ui/RecoveryFile.h"

#include "ui/frmMain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

namespace fernwick {

namespace RecoveryFile {

QString defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString path(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("unsaved-route.json"));
}

bool write(const UnsavedRoute& route, const QString& folder) {
    // QSaveFile does not create folders; mkpath does, parents included, and succeeds when the
    // folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(path(folder));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = route.toJson();
    // Returning before commit discards the temporary file, so an earlier recovery file stays as it
    // was.
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        return false;
    return file.commit();
}

std::optional<UnsavedRoute> read(const QString& folder) {
    QFile file(path(folder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file of this program's own is a few KiB; a larger one is not it.
    constexpr qint64 Largest = 1 << 20;
    const QByteArray text = file.read(Largest);
    return UnsavedRoute::fromJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

bool offer(frmMain& window, const QString& folder) {
    if (!QFile::exists(path(folder)))
        return false;
    const std::optional<UnsavedRoute> route = read(folder);
    // Read once and then removed: a file that cannot be restored is not
    // offered at every start.
    QFile::remove(path(folder));
    if (!route)
        return false;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Fernwick"),
                    QStringLiteral("Fernwick was closed with unsaved changes to %1 of %2.")
                        .arg(QString::fromStdString(route->routeName), QString::fromStdString(route->fileName)),
                    QMessageBox::Ok | QMessageBox::Discard, &window);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("&Restore"));
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // Only Restore goes on; with any other answer the route is dropped, its file being already
    // removed.
    if (box.clickedButton() != box.button(QMessageBox::Ok))
        return false;
    return window.restoreRoute(*route);
}

} // namespace RecoveryFile

} // namespace fernwick
