/*
 * Ties one menu item to the setting behind it: the check mark is read from the settings at
 * construction and written back on each toggle. A save takes its mode from forSave(), and its
 * outcome then goes to statusAfter(), which remembers between saves whether a reason was already
 * given.
 */
#include "ui/window/PokedexAfterSave.h"

#include "data/formats/PokedexRebuild.h"
#include "ui/common/UserSettings.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace fernwick {

namespace {

const QString Key = QStringLiteral("Pokedex/rebuildAfterSave");

} // namespace

PokedexAfterSave::PokedexAfterSave(QMenu& menu, QObject* parent) : QObject(parent) {
    item_ = menu.addAction(QStringLiteral("Rebuild Pok\u00e9dex &areas after saving"));
    item_->setObjectName(QStringLiteral("mnuRebuildPokedex"));
    item_->setCheckable(true);
    // Set before the connect below, so restoring the check mark doesn't write the default into the
    // settings.
    item_->setChecked(userSettings().value(Key, true).toBool());
    connect(item_, &QAction::toggled, this, [](bool on) { userSettings().setValue(Key, on); });
}

bool PokedexAfterSave::enabled() const {
    return item_->isChecked();
}

SaveTransaction::Pokedex PokedexAfterSave::forSave() const {
    return enabled() ? SaveTransaction::Pokedex::Rebuild : SaveTransaction::Pokedex::Leave;
}

QString PokedexAfterSave::statusAfter(const SaveOutcome& saved) {
    if (!saved.pokedex) {
        return {};
    }
    const PokedexRebuild::Outcome outcome = saved.pokedex->outcome;
    // With toldWhyNot_ false, a first such outcome returns its message and a second returns
    // nothing, yet a later Updated is still reported.
    const bool whyNot = outcome != PokedexRebuild::Outcome::Unchanged && outcome != PokedexRebuild::Outcome::Updated;
    if (whyNot && toldWhyNot_) {
        return {};
    }
    toldWhyNot_ = toldWhyNot_ || whyNot;
    return QString::fromStdString(PokedexRebuild::message(*saved.pokedex));
}

} // namespace fernwick
