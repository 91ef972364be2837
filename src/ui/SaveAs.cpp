/*
 * Chooses a path for a copy of the file in use and makes that copy. askForPath() touches no file;
 * copy() does the work and reports a failure as text. An empty string therefore means Cancel from
 * the first and success from the second.
 */
#include "ui/SaveAs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fernwick {

namespace SaveAs {

QString askForPath(const clsCommonDialog::DialogFunction& dialog, QWidget* owner,
                   const QString& current) {
    const QFileInfo file(current);
    const QString suffix = file.suffix();
    // Only the last suffix is split off: "a.b.narc" becomes "a.b copy.narc". A name without a
    // suffix gets no trailing dot.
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

QString copy(const QString& from, const QString& to) {
    // This has to precede the removal below, which would otherwise delete the source. Canonical
    // paths see through links and relative parts; a target that does not exist yet has an empty
    // one.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return QStringLiteral("the copy would replace the file itself");
    // QFile::copy() never overwrites, so a file at the target has to go first.
    if (QFile::exists(to) && !QFile::remove(to))
        return QStringLiteral("the file already there could not be replaced");
    QFile source(from);
    if (!source.copy(to)) {
        const QString reason = source.errorString();
        QFile::remove(to);
        return reason;
    }
    QFile copied(to);
    if (!copied.setPermissions(copied.permissions() | QFileDevice::WriteOwner)) {
        const QString reason = copied.errorString();
        QFile::remove(to);
        return reason;
    }
    return QString();
}

} // namespace SaveAs

} // namespace fernwick
