/*
 * Runs the Pokédex rebuild after a route save and turns its result into text for the window. The
 * menu item's check mark is the working state of the preference: the settings are read once, in
 * the constructor, and written on each toggle. An ArchiveError during the rebuild becomes a status
 * line with a warning, other results a status line or nothing.
 */
#include "ui/PokedexAfterSave.h"

#include "data/files/ArchiveError.h"
#include "data/formats/PokedexRebuild.h"
#include "ui/UserSettings.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace fernwick {

namespace {

const QString Key = QStringLiteral("Pokedex/rebuildAfterSave");

QString quoted(const std::filesystem::path& path) {
    return QStringLiteral("\u201C%1\u201D").arg(QString::fromStdString(path.string()));
}

} // namespace

PokedexAfterSave::PokedexAfterSave(QMenu& menu, QObject* parent) : QObject(parent) {
    item_ = menu.addAction(QStringLiteral("Rebuild &Pok\u00e9dex areas after saving"));
    item_->setObjectName(QStringLiteral("mnuRebuildPokedex"));
    item_->setCheckable(true);
    // Set before the connect below, so that restoring the stored state does not write it back to
    // the settings.
    item_->setChecked(userSettings().value(Key, true).toBool());
    connect(item_, &QAction::toggled, this, [](bool on) { userSettings().setValue(Key, on); });
}

bool PokedexAfterSave::enabled() const {
    return item_->isChecked();
}

PokedexAfterSave::Outcome PokedexAfterSave::afterSave(EncounterFile& file) {
    if (!enabled()) {
        return {};
    }
    PokedexRebuild::Result result;
    try {
        result = PokedexRebuild::update(FileAccess::system(), file);
        if (result.outcome == PokedexRebuild::Outcome::Updated) {
            const std::unique_ptr<OpenFile> opened = FileAccess::system().open(file.path, FileAccess::Mode::Read);
            file = EncounterFile::identify(*opened, file.path);
        }
    } catch (const ArchiveError& error) {
        // One arg call fills all three markers, so a "%2" within the path or the reason is not
        // itself replaced.
        return {QStringLiteral("Pok\u00e9dex areas not updated."),
                QStringLiteral("The route was saved, but the Pok\u00e9dex\u2019s areas in %1 could not be "
                               "rebuilt: %2.%3")
                    .arg(quoted(error.path()), QString::fromStdString(error.reason()),
                         error.mayHaveWritten()
                             ? QStringLiteral(" The Pok\u00e9dex may be partly written; "
                                              "\u201Cfernwick-cli pokedex FILE --fix\u201D rewrites it.")
                             : QStringLiteral(" The Pok\u00e9dex was not changed."))};
    }
    // These outcomes are told once per opened file: the first such save returns the message, later
    // ones an empty Outcome, until fileOpened clears toldWhyNot_.
    const bool whyNot = result.outcome != PokedexRebuild::Outcome::Unchanged &&
                        result.outcome != PokedexRebuild::Outcome::Updated;
    if (whyNot && toldWhyNot_) {
        return {};
    }
    // An Updated or Unchanged save leaves the flag as it was.
    toldWhyNot_ = toldWhyNot_ || whyNot;
    return {QString::fromStdString(PokedexRebuild::message(result)), {}};
}

} // namespace fernwick
