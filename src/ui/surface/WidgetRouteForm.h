// The route form over the editing surface's own boxes: what a load sets and a
// save reads, straight from the line edits and species boxes of the surface.
#pragma once

#include "editor/RouteForm.h"

class QComboBox;
class QLineEdit;

namespace fernwick {

class EditingSurface;

class WidgetRouteForm final : public RouteForm {
public:
    // The surface outlives the form; it owns it.
    explicit WidgetRouteForm(EditingSurface& surface) : surface_(surface) {}

    [[nodiscard]] std::string text(ControlRef box) const override;
    // The line edit raises its text-changed event before this returns, so the
    // box's change rule runs as for typing.
    void setText(ControlRef box, const std::string& text) override;

    // The surface's showStoredText: no change rule runs.
    void showStoredText(ControlRef box, const std::string& text) override;
    void showSpecies(ControlRef box, SpeciesNumber number) override;
    void showSpeciesText(ControlRef box, const std::string& text) override;
    [[nodiscard]] SpeciesNumber selectedSpecies(ControlRef box) const override;
    [[nodiscard]] std::string speciesText(ControlRef box) const override;

    // The list holds the word's choices, and after them the stored value's own
    // entry where no choice is it.
    void showFormWord(FormWords::Word word, std::uint32_t stored) override;
    [[nodiscard]] std::optional<int> formChoice(FormWords::Word word) const override;
    void pickFormChoice(FormWords::Word word, int choice) override;

private:
    [[nodiscard]] QLineEdit* numberBox(ControlRef box) const;
    [[nodiscard]] QComboBox* speciesBox(ControlRef box) const;

    EditingSurface& surface_;
};

} // namespace fernwick
