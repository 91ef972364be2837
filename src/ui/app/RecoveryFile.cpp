#include "ui/app/RecoveryFile.h"

#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/files/FileReplacement.h"
#include "data/files/ReasonText.h"
#include "editor/RouteError.h"
#include "ui/common/FileNameBytes.h"
#include "ui/common/PlainText.h"
#include "ui/window/EditingWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <system_error>

namespace fernwick {

namespace RecoveryFile {

namespace {

// A file of this program's own is a few KiB; a longer one is not it.
constexpr std::uint64_t Largest = 1 << 20;

// The one place the file is written: whole or not at all, the new text in a
// file beside it that is flushed and renamed over the old one, then the folder
// flushed. The program names the file itself: a link there is not followed.
bool replaceWhole(const QString& target, const std::string& text) {
    try {
        FileReplacement::replace(FileNameBytes::toPath(target), std::string_view(text),
                                 {FileReplacement::Link::Refuse});
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

using ReasonText::sentence;

QString shown(const QString& path) {
    return QStringLiteral("\u201C%1\u201D").arg(QDir::toNativeSeparators(path));
}

// A message box over the window, of the heap and watched: closing the window
// (a logout) deletes its child box, which ends the box's event loop, and the
// box is then never touched again. NoButton when it went away unanswered, by
// its window's end, the program's end or its own close button.
QMessageBox::StandardButton ask(QWidget& window, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton restore) {
    const QPointer<QMessageBox> box = new QMessageBox(icon, QStringLiteral("Fernwick"), text, buttons, &window);
    // File and route names are shown as they are, never as markup.
    PlainText::keepPlain(*box);
    if (restore != QMessageBox::NoButton) {
        box->button(restore)->setText(QStringLiteral("&Restore"));
        box->setDefaultButton(restore);
    }
    box->exec();
    if (box.isNull())
        return QMessageBox::NoButton;
    const QMessageBox::StandardButton answer = box->standardButton(box->clickedButton());
    delete box.data();
    return answer;
}

void tell(QWidget& window, QMessageBox::Icon icon, const QString& text) {
    (void)ask(window, icon, text, QMessageBox::Ok, QMessageBox::NoButton);
}

// What the user is told of a file that could not be read; a regular file is
// moved aside so that it is not met at every start, kept where it can be looked at.
void tellUnreadable(QWidget& window, const QString& folder, const std::string& problem) {
    const QString file = path(folder);
    const QFileInfo found(file);
    QString what = QStringLiteral("Fernwick could not read the unsaved changes kept by an earlier run in %1: %2")
                       .arg(shown(file), QString::fromStdString(problem));
    if (found.isFile() && !found.isSymLink()) {
        QFile::remove(asidePath(folder));
        if (QFile::rename(file, asidePath(folder)))
            what += QStringLiteral("\nIt was moved to %1, where it can be looked at. Nothing was restored.")
                        .arg(shown(asidePath(folder)));
        else
            what += QStringLiteral("\nIt could not be moved aside and is looked at again at the next start. "
                                   "Nothing was restored.");
    } else {
        what += QStringLiteral("\nIt was left as it is and is looked at again at the next start; remove it to "
                               "end this warning. Nothing was restored.");
    }
    tell(window, QMessageBox::Warning, what);
}

} // namespace

QString defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString path(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("unsaved-route.json"));
}

QString asidePath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("unsaved-route.unreadable.json"));
}

bool write(const UnsavedRoute& route, const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    return replaceWhole(path(folder), route.toJson());
}

std::optional<UnsavedRoute> read(const QString& folder, std::string& problem) {
    problem.clear();
    const std::filesystem::path file = FileNameBytes::toPath(path(folder));
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    if (error) {
        problem = sentence(error.message());
        return std::nullopt;
    }
    if (status.type() == std::filesystem::file_type::symlink) {
        problem = "it is a symbolic link, which is not followed there.";
        return std::nullopt;
    }
    try {
        // Opened without waiting for a FIFO's writer; anything but a regular file is refused.
        const std::unique_ptr<OpenFile> opened = FileAccess::system().open(file, FileAccess::Mode::Read);
        if (opened->size() > Largest) {
            problem = "it is " + std::to_string(opened->size()) + " bytes long, far more than such a file ever is.";
            return std::nullopt;
        }
        std::string text(static_cast<std::size_t>(opened->size()), '\0');
        opened->readAt(0, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
        return UnsavedRoute::fromJson(text, problem);
    } catch (const ArchiveError& refused) {
        problem = sentence(refused.reason());
    }
    return std::nullopt;
}

Answer offer(EditingWindow& editing, const QString& folder) {
    QWidget& window = editing.widget();
    std::string problem;
    const std::optional<UnsavedRoute> route = read(folder, problem);
    if (!route) {
        if (!problem.empty())
            tellUnreadable(window, folder, problem);
        return Answer::NothingKept;
    }
    const QString routeName = QString::fromStdString(route->routeName);
    const QString fileName = QString::fromStdString(route->fileName);
    const QPointer<QWidget> alive(&window);
    const QMessageBox::StandardButton answer =
        ask(window, QMessageBox::Question,
            QStringLiteral("Fernwick was closed with unsaved changes to %1 of %2.").arg(routeName, fileName),
            QMessageBox::Ok | QMessageBox::Discard, QMessageBox::Ok);
    if (alive.isNull() || answer == QMessageBox::NoButton)
        return Answer::Unanswered;
    if (answer != QMessageBox::Ok) {
        QFile::remove(path(folder));
        return Answer::NotRestored;
    }
    RouteRestore::Outcome outcome;
    try {
        outcome = editing.restoreRoute(*route);
    } catch (const RouteError& error) {
        if (!alive.isNull())
            tell(window, QMessageBox::Warning,
                 QStringLiteral("The unsaved changes to %1 of %2 were not restored. %3\nThey stay kept aside in "
                                "%4 and are offered again at the next start.")
                     .arg(routeName, fileName, QString::fromUtf8(error.what()), shown(path(folder))));
        return Answer::NotRestored;
    }
    // Back in the window, the edits are unsaved edits like any other.
    QFile::remove(path(folder));
    if (const std::string notes = outcome.notes(); !notes.empty() && !alive.isNull())
        tell(window, QMessageBox::Information,
             QStringLiteral("Restored the unsaved changes to %1 of %2.\n%3")
                 .arg(routeName, fileName, QString::fromStdString(notes)));
    return Answer::Restored;
}

} // namespace RecoveryFile

} // namespace fernwick
