// What loading and saving a route needs of the window: the 57 rate and level
// boxes, whose setText runs their change rule, the 52 species boxes, and the three
// lists of the FORMS frame.
#pragma once

#include "data/files/ArchiveOffset.h"
#include "data/record/FormWords.h"
#include "editor/FieldRules.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fernwick {

// Boxes are named by ControlRef (a rate box has index 0). Texts are UTF-8.
class RouteForm : public NumberBoxes {
public:
    // Puts the number a record holds into a rate or level box as it is, without
    // the box's change rule: a stored level of 150 shows "150". The box's
    // text-changed event may still be raised; the rule must not run for it.
    virtual void showStoredText(ControlRef box, const std::string& text) = 0;
    // Selects row `number`, 0 to 493, of a species box; the box shows its name.
    virtual void showSpecies(ControlRef box, SpeciesNumber number) = 0;
    // Puts text into a species box with no row selected: a stored number that
    // has no name is shown so ("#512").
    virtual void showSpeciesText(ControlRef box, const std::string& text) = 0;
    // The selected row of a species box, -1 when none is.
    [[nodiscard]] virtual SpeciesNumber selectedSpecies(ControlRef box) const = 0;
    // What the species box's text field shows.
    [[nodiscard]] virtual std::string speciesText(ControlRef box) const = 0;

    // Shows a form word: the entry of its choice, or an entry of its own for a
    // stored value no choice is (FormWords::otherText). A form without the FORMS
    // lists shows nothing and keeps every word as stored.
    virtual void showFormWord([[maybe_unused]] FormWords::Word word, [[maybe_unused]] std::uint32_t stored) {}
    // The choice picked in a FORMS list (a position in FormWords::choices); none
    // while the list shows the stored value's own entry.
    [[nodiscard]] virtual std::optional<int> formChoice([[maybe_unused]] FormWords::Word word) const {
        return std::nullopt;
    }
    // Picks a choice of a FORMS list as the user does (a position in
    // FormWords::choices); a form without the lists ignores it.
    virtual void pickFormChoice([[maybe_unused]] FormWords::Word word, [[maybe_unused]] int choice) {}
};

} // namespace fernwick
