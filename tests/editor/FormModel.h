// The editing surface without a window: every rate and level box runs its change
// rule when its text changes, and every species box is a SpeciesBoxModel.
#pragma once

#include "editor/RouteForm.h"
#include "tests/editor/SpeciesBoxModel.h"

#include <map>
#include <utility>
#include <vector>

namespace fernwick {

class FormModel : public RouteForm {
public:
    // The empty text for a box nobody set.
    [[nodiscard]] std::string text(ControlRef box) const override;
    // Like a line edit: only a real change raises text-changed, which runs the
    // box's rule at once, nested.
    void setText(ControlRef box, const std::string& text) override;

    // Sets the text without the rule, as a load does.
    void showStoredText(ControlRef box, const std::string& text) override;
    void showSpecies(ControlRef box, SpeciesNumber number) override;
    void showSpeciesText(ControlRef box, const std::string& text) override;
    [[nodiscard]] SpeciesNumber selectedSpecies(ControlRef box) const override;
    [[nodiscard]] std::string speciesText(ControlRef box) const override;

    [[nodiscard]] SpeciesBoxModel& species(ControlRef box);
    // Every box the program set from outside, in order; rule changes nested in
    // a setText are left out.
    [[nodiscard]] const std::vector<ControlRef>& setOrder() const { return setOrder_; }

private:
    using Key = std::pair<ControlArray, int>;
    static Key key(ControlRef box) { return {box.array, box.index}; }

    std::map<Key, std::string> texts_;
    std::map<Key, SpeciesBoxModel> species_;
    std::vector<ControlRef> setOrder_;
    int nesting_ = 0;
};

} // namespace fernwick
