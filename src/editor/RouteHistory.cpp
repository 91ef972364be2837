/*
 * Keeps a list of snapshots of the form and the position, shown_, of the one in the window.
 * start() lays down the first snapshot, and until then, as after clear(), the other calls change
 * nothing. record() appends a snapshot behind the shown one, while undo() and redo() move the
 * position by one and let show() bring the form to it.
 */
#include "editor/RouteHistory.h"

#include "editor/RouteRecord.h"

namespace fernwick {

namespace {

bool isSpecies(const RouteField& field) {
    return field.kind == FieldKind::Species;
}

} // namespace

RouteHistory::State RouteHistory::stateOf(const RouteForm& form) {
    State state;
    for (std::size_t i = 0; i < RouteBlockLayout::FieldCount; ++i) {
        const RouteField& field = RouteBlockLayout::fields()[i];
        Box& box = state.boxes[i];
        if (isSpecies(field)) {
            box.species = form.selectedSpecies(field.control);
            // The text is kept only when no row is selected, so two states with the same species
            // compare equal.
            if (box.species < 0)
                box.text = form.speciesText(field.control);
        } else {
            box.text = form.text(field.control);
        }
    }
    for (std::size_t w = 0; w < FormWords::WordCount; ++w)
        state.forms[w] = form.formChoice(FormWords::Words[w]);
    return state;
}

void RouteHistory::start(const RouteForm& form) {
    states_.assign(1, stateOf(form));
    shown_ = 0;
}

void RouteHistory::clear() {
    states_.clear();
    shown_ = 0;
}

bool RouteHistory::record(const RouteForm& form) {
    if (states_.empty())
        return false;
    State state = stateOf(form);
    if (state == states_[shown_])
        return false;
    // Cuts off the states that could be redone before the new one goes in: with five states and
    // shown_ at 2, three remain, the new one becomes the fourth and shown_ goes to 3.
    states_.resize(shown_ + 1);
    states_.push_back(std::move(state));
    ++shown_;
    return true;
}

void RouteHistory::replaceShown(const RouteForm& form) {
    if (!states_.empty())
        states_[shown_] = stateOf(form);
}

bool RouteHistory::undo(RouteForm& form, const RouteRecord& record) {
    if (!canUndo())
        return false;
    // The position moves first, because show() reads its target from states_[shown_].
    --shown_;
    show(form, record);
    return true;
}

bool RouteHistory::redo(RouteForm& form, const RouteRecord& record) {
    if (!canRedo())
        return false;
    ++shown_;
    show(form, record);
    return true;
}

void RouteHistory::restoreBox(RouteForm& form, ControlRef box) const {
    const int field = RouteBlockLayout::fieldIndexOf(box);
    if (states_.empty() || field < 0)
        return;
    showBox(form, box, states_[shown_].boxes[static_cast<std::size_t>(field)]);
}

void RouteHistory::show(RouteForm& form, const RouteRecord& record) const {
    const State& target = states_[shown_];
    // Compares with what the form shows now, not with the state last shown, so an edit not yet
    // recorded is taken back as well.
    const State now = stateOf(form);
    for (std::size_t i = 0; i < RouteBlockLayout::FieldCount; ++i) {
        if (now.boxes[i] != target.boxes[i])
            showBox(form, RouteBlockLayout::fields()[i].control, target.boxes[i]);
    }
    for (std::size_t w = 0; w < FormWords::WordCount; ++w) {
        if (now.forms[w] == target.forms[w])
            continue;
        // A kept choice is picked again by its position. None means the list showed the stored
        // word's own entry, which has no position, so the word is shown from the record.
        const FormWords::Word word = FormWords::Words[w];
        if (target.forms[w])
            form.pickFormChoice(word, *target.forms[w]);
        else
            form.showFormWord(word, record.storedFormWord(word));
    }
}

void RouteHistory::showBox(RouteForm& form, ControlRef box, const Box& value) {
    const auto field = static_cast<std::size_t>(RouteBlockLayout::fieldIndexOf(box));
    if (isSpecies(RouteBlockLayout::fields()[field])) {
        if (value.species >= 0)
            form.showSpecies(box, value.species);
        else
            form.showSpeciesText(box, value.text);
    } else {
        // As it was shown, without the box's change rule: the value was
        // mended, or not, when it was first typed.
        form.showStoredText(box, value.text);
    }
}

} // namespace fernwick
