/*
 * Keeps the route form's boxes in memory, one vector of boxes per control array. Of the methods
 * that change a box, setText alone runs the change rule; the show methods store what they are
 * given and run none.
 */
#include "bench/PlainRouteForm.h"

#include "data/game/SpeciesTable.h"
#include "editor/FieldRules.h"

namespace fernwick {

PlainRouteForm::PlainRouteForm() {
    for (int a = 0; a < ControlArrayCount; ++a)
        boxes_[static_cast<std::size_t>(a)].resize(
            static_cast<std::size_t>(elementCount(static_cast<ControlArray>(a))));
}

PlainRouteForm::Box& PlainRouteForm::at(ControlRef box) {
    // Both lookups are checked, so a reference outside the arrays throws std::out_of_range.
    return boxes_.at(static_cast<std::size_t>(box.array)).at(static_cast<std::size_t>(box.index));
}

const PlainRouteForm::Box& PlainRouteForm::at(ControlRef box) const {
    return boxes_.at(static_cast<std::size_t>(box.array)).at(static_cast<std::size_t>(box.index));
}

std::string PlainRouteForm::text(ControlRef box) const {
    return at(box).text;
}

void PlainRouteForm::setText(ControlRef box, const std::string& text) {
    std::string& shown = at(box).text;
    // Equal text ends here without a rule, which also stops a rule that sets the same text again
    // from recursing. The new text is stored before the rule runs, so the rule reads it from the
    // form.
    if (shown == text)
        return;
    shown = text;
    FieldRules::TextChanged(*this, box);
}

void PlainRouteForm::showStoredText(ControlRef box, const std::string& text) {
    at(box).text = text;
}

void PlainRouteForm::showSpecies(ControlRef box, SpeciesNumber number) {
    Box& species = at(box);
    species.selected = number;
    species.text = SpeciesTable::name(number);
}

void PlainRouteForm::showSpeciesText(ControlRef box, const std::string& text) {
    Box& species = at(box);
    species.selected = -1;
    species.text = text;
}

SpeciesNumber PlainRouteForm::selectedSpecies(ControlRef box) const {
    return at(box).selected;
}

std::string PlainRouteForm::speciesText(ControlRef box) const {
    return at(box).text;
}

} // namespace fernwick
