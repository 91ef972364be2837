// The Undo and Redo history of the route in the window: the states its boxes
// and FORMS lists went through, one per finished change (a value typed and
// left, a species picked, a paste, a revert, a form chosen), and the state the
// window shows among them. Every box is given back through the form's own
// setters, so that what the record compares with the file stays right: a box
// undone to the value the file holds is no longer an edit.
#pragma once

#include "data/record/ControlArrays.h"
#include "data/record/FormWords.h"
#include "data/record/RouteBlockLayout.h"
#include "editor/RouteForm.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace fernwick {

class RouteRecord;

class RouteHistory {
public:
    // What one box shows: the selected species of a species box (-1 when none
    // is, its text then saying what it holds), or a number box's text.
    struct Box {
        SpeciesNumber species = -1;
        std::string text;
        bool operator==(const Box&) const = default;
    };
    // Every box, by field index, and every FORMS list's choice (none while it
    // shows the stored word's own entry).
    struct State {
        std::array<Box, RouteBlockLayout::FieldCount> boxes;
        std::array<std::optional<int>, FormWords::WordCount> forms;
        bool operator==(const State&) const = default;
    };

    [[nodiscard]] static State stateOf(const RouteForm& form);

    // A route was loaded (or the file changed): its history is the one state
    // the form shows, with nothing to undo or redo.
    void start(const RouteForm& form);
    // No route is in the window: nothing to undo or redo.
    void clear();
    [[nodiscard]] bool isStarted() const { return !states_.empty(); }

    // Takes what the form shows as the next step when it differs from the
    // state shown; the steps that could be redone are given up. True when a
    // step was added.
    bool record(const RouteForm& form);
    // Puts what the form shows in place of the state shown, without a step: a
    // save that took another program's values shows them from then on.
    void replaceShown(const RouteForm& form);

    [[nodiscard]] bool canUndo() const { return shown_ > 0; }
    [[nodiscard]] bool canRedo() const { return shown_ + 1 < states_.size(); }
    // Shows the state before (after) the one shown. A box that already shows
    // its value of that state is not set again. False when there is none.
    bool undo(RouteForm& form, const RouteRecord& record);
    bool redo(RouteForm& form, const RouteRecord& record);
    // Gives one box back the value of the state shown: what it held before
    // the edit in it began. The other boxes are left as they are.
    void restoreBox(RouteForm& form, ControlRef box) const;

private:
    void show(RouteForm& form, const RouteRecord& record) const;
    static void showBox(RouteForm& form, ControlRef box, const Box& value);

    std::vector<State> states_;
    std::size_t shown_ = 0;
};

} // namespace fernwick
