/*
 * Keeps the text of each box in a map and the boxes set from outside in a list. setText hands the
 * form itself to FieldRules::TextChanged, so a rule can set further boxes through the same
 * function; the show functions store without running it. The const readers never add an entry,
 * while species() creates the box on first use.
 */
#include "tests/editor/FormModel.h"

namespace fernwick {

std::string FormModel::text(ControlRef box) const {
    const auto found = texts_.find(key(box));
    return found == texts_.end() ? std::string() : found->second;
}

void FormModel::setText(ControlRef box, const std::string& text) {
    if (nesting_ == 0) {
        // The box is noted even when the text turns out to be unchanged.
        setOrder_.push_back(box);
    }
    std::string& stored = texts_[key(box)];
    if (stored == text) {
        return;
    }
    // Stored before the rule runs, so the rule reads the new text and setting it again returns
    // early.
    stored = text;
    ++nesting_;
    FieldRules::TextChanged(*this, box);
    --nesting_;
}

void FormModel::showSpecies(ControlRef box, SpeciesNumber number) {
    setOrder_.push_back(box);
    species(box).pick(number);
}

void FormModel::showStoredText(ControlRef box, const std::string& text) {
    setOrder_.push_back(box);
    texts_[key(box)] = text;
}

void FormModel::showSpeciesText(ControlRef box, const std::string& text) {
    setOrder_.push_back(box);
    species(box).setText(text);
}

SpeciesNumber FormModel::selectedSpecies(ControlRef box) const {
    const auto found = species_.find(key(box));
    return found == species_.end() ? -1 : found->second.selected();
}

std::string FormModel::speciesText(ControlRef box) const {
    const auto found = species_.find(key(box));
    return found == species_.end() ? std::string() : found->second.text();
}

SpeciesBoxModel& FormModel::species(ControlRef box) {
    return species_[key(box)];
}

} // namespace fernwick
