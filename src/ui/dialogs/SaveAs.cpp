/*
 * Builds the name and the dialog request for a copy of the file in use, and makes that copy. The
 * two functions share no state: the caller takes the path from askForPath and, unless it is empty,
 * passes it to copy. Failures come back as text, so an empty result means the copy was made.
 */
#include "ui/dialogs/SaveAs.h"

#include "data/files/ArchiveError.h"
#include "data/files/FileReplacement.h"
#include "ui/common/FileNameBytes.h"

#include <QFileInfo>

#include <filesystem>

namespace fernwick {

namespace SaveAs {

QString askForPath(const clsCommonDialog::DialogFunction& dialog, QWidget* owner,
                   const QString& current) {
    const QFileInfo file(current);
    const QString suffix = file.suffix();
    // completeBaseName drops only the last suffix: "a.b.narc" gives "a.b copy.narc", and "data"
    // gives "data copy".
    const QString proposed = file.completeBaseName() + QStringLiteral(" copy") +
                             (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix);
    clsCommonDialog chooser(dialog);
    // The proposed name alone: the dialog refuses one longer than its field.
    return chooser.ShowSave(
        owner, QStringLiteral("Save a copy of the file as"), proposed.left(128), file.absolutePath(),
        QStringLiteral("Encounter archives and ROMs (*.narc *.nds)|*.narc;*.nds|All files (*.*)|*.*"),
        clsCommonDialog::OFN_OVERWRITEPROMPT | clsCommonDialog::OFN_PATHMUSTEXIST |
            clsCommonDialog::OFN_HIDEREADONLY);
}

QString copy(FileAccess& files, const QString& from, const QString& to) {
    // Canonical paths see through symbolic links and "..". A target that does not exist yet has an
    // empty one, so it differs from the source.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return QStringLiteral("the copy would replace the file itself");
    const std::filesystem::path source = FileNameBytes::toPath(from);
    try {
        FileReplacement::replaceWithCopy(FileNameBytes::toPath(to), files, source,
                                         {FileReplacement::Link::Follow, true});
    } catch (const ArchiveError& error) {
        const QString reason = QString::fromStdString(error.reason());
        // The error's path tells which side failed; only a failure on the source needs the prefix.
        return error.path() == source ? QStringLiteral("the file in use cannot be read: ") + reason : reason;
    }
    return QString();
}

} // namespace SaveAs

} // namespace fernwick
