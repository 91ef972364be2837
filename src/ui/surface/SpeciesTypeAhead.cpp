/*
 * Puts each character key pressed in a species box through the completion routine, then lets it
 * pass, swallows it or sends another key in its place. Keys come in two ways, through the event
 * filter on the box and through the dispatch given to the open list's watcher, and both end in
 * keyPressed. Each install fills the box with its list before attaching the type-ahead, which is a
 * child of the box and goes with it.
 */
#include "ui/surface/SpeciesTypeAhead.h"

#include "data/game/SpeciesTable.h"
#include "editor/AutoCompleteComboBoxModule.h"
#include "ui/surface/ComboSpeciesBox.h"
#include "ui/surface/SpeciesListKeys.h"
#include "ui/surface/SpeciesNameIndex.h"
#include "ui/common/TypedKey.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListView>
#include <QStringList>
#include <QStringListModel>

namespace fernwick {

SpeciesTypeAhead::SpeciesTypeAhead(QComboBox& box, const SpeciesNameIndex* index,
                                   std::function<bool()> refuses)
    : QObject(&box), box_(box), index_(index), refuses_(std::move(refuses)) {}

SpeciesTypeAhead::~SpeciesTypeAhead() = default;

void SpeciesTypeAhead::install(QComboBox& box) {
    QStringList names;
    names.reserve(SpeciesTable::NameCount);
    for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number) {
        const std::string_view name = SpeciesTable::name(number);
        names.append(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    box.setEditable(true);
    // The type-ahead is the only completion; the completer goes before the list
    // comes, so that it never indexes the list.
    box.setCompleter(nullptr);
    // The items are appended, so the box has to come in empty for the index's rows to be the box's
    // rows.
    box.addItems(names);
    if (auto* list = qobject_cast<QListView*>(box.view()))
        list->setUniformItemSizes(true);
    auto* typeAhead = attach(box, nullptr, {});
    // The type-ahead owns this index, so it can only be set once attach has made the object; no
    // key may arrive in between.
    typeAhead->ownIndex_ = std::make_unique<SpeciesNameIndex>(names, SpeciesNameIndex::formerSpeciesNames());
    typeAhead->index_ = typeAhead->ownIndex_.get();
}

// Neither the model nor the index is copied or owned here. Both must outlive the box's use of them
// and hold the same names in the same order.
void SpeciesTypeAhead::install(QComboBox& box, QStringListModel& names, const SpeciesNameIndex& index,
                               std::function<bool()> refuses) {
    box.setEditable(true);
    box.setCompleter(nullptr);
    box.setModel(&names);
    ComboSpeciesBox::useSpeciesList(box, [&box] { SpeciesListKeys::followList(box); });
    if (auto* list = qobject_cast<QListView*>(box.view()))
        list->setUniformItemSizes(true);
    attach(box, &index, std::move(refuses));
}

SpeciesTypeAhead* SpeciesTypeAhead::attach(QComboBox& box, const SpeciesNameIndex* index,
                                           std::function<bool()> refuses) {
    // By default Enter would add an unknown text to the list as a new row, which the index does
    // not have.
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setCurrentIndex(-1);
    ComboSpeciesBox::followTextEdits(box);
    ComboSpeciesBox::selectAllOnClick(box);
    auto* typeAhead = new SpeciesTypeAhead(box, index, std::move(refuses)); // owned by the box
    box.installEventFilter(typeAhead);
    SpeciesListKeys::install(
        box, [typeAhead](QKeyEvent& event) { return typeAhead->keyPressed(event); });
    return typeAhead;
}

bool SpeciesTypeAhead::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &box_ && event->type() == QEvent::KeyPress)
        return keyPressed(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

bool SpeciesTypeAhead::keyPressed(QKeyEvent& event) {
    // The replacement sent below passes through this same filter; without this test it would be
    // completed a second time instead of reaching the box.
    if (redelivering_)
        return false;
    const std::optional<int> code = TypedKey::codeOf(event);
    if (!code)
        return false;
    // Asked only after the code is known, so keys that type no character still reach the box while
    // it refuses.
    if (refuses_ && refuses_()) {
        event.accept();
        return true;
    }
    // A character without a one-byte code is never typed into the box.
    int answer = 0;
    if (*code != 0) {
        ComboSpeciesBox species(box_, index_);
        answer = AutoCompleteComboBoxModule::AutoCompleteKeyPress(species,
                                                                  static_cast<std::int16_t>(*code));
    }
    // An unchanged answer lets the original event go on. The test for 0 matters because a code of
    // 0 leaves the answer at 0 as well, and that key must be swallowed.
    if (answer == *code && answer != 0)
        return false;
    if (const std::unique_ptr<QKeyEvent> replacement = TypedKey::keyPressFor(answer)) {
        redelivering_ = true;
        // sendEvent returns only after the box has handled the key, so the flag covers just this
        // delivery and the replacement outlives it.
        QCoreApplication::sendEvent(&box_, replacement.get());
        redelivering_ = false;
    }
    event.accept();
    return true;
}

} // namespace fernwick
