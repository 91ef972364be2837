#include "ui/window/WindowCaption.h"

#include "data/game/RouteTable.h"

#include <QFileInfo>

namespace fernwick {

namespace WindowCaption {

namespace {

QString gameName(const OpenedArchive& file) {
    const std::string_view game = file.gameName();
    return QString::fromUtf8(game.data(), static_cast<qsizetype>(game.size()));
}

} // namespace

QString title(const QString& routeName, bool modified, const QString& path,
              const OpenedArchive& file, bool readOnly) {
    QString caption = QStringLiteral("Fernwick");
    if (!routeName.isEmpty()) {
        caption += QStringLiteral(" - ") + routeName;
        // The mark's placeholder stands in the caption only while there is a
        // mark to show, so that windowTitle() reads as the title bar does.
        if (modified)
            caption += QStringLiteral("[*]");
    }
    if (!path.isEmpty()) {
        caption += QStringLiteral(" - ") + QFileInfo(path).fileName();
        // The game as Open recognised it; a bare archive does not say.
        if (const QString game = gameName(file); !game.isEmpty())
            caption += QStringLiteral(" (%1)").arg(game);
        if (readOnly)
            caption += QStringLiteral(" (read-only)");
    }
    return caption;
}

QString opened(const QString& path, const OpenedArchive& file, bool readOnly, const QString& otherText) {
    const QString name = QFileInfo(path).fileName();
    const QString game = gameName(file);
    QString what = otherText;
    if (!otherText.isEmpty()) {
        // what the caller says the file is
    } else if (file.kind == EncounterFile::Kind::Rom) {
        what = QStringLiteral("%1 ROM, encounter archive at byte %2")
                   .arg(game.isEmpty() ? QStringLiteral("DS") : game)
                   .arg(file.archiveStart);
    } else {
        what = QStringLiteral("encounter archive of %1 routes").arg(RouteTable::RowCount);
    }
    if (readOnly)
        what += QStringLiteral("; read-only, its routes can be looked at but not saved");
    return QStringLiteral("Opened %1: %2").arg(name, what);
}

} // namespace WindowCaption

} // namespace fernwick
