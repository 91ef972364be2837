// The route form over the main window's own boxes: what a load sets and a save
// reads, straight from the line edits and species boxes of the editing surface.
#pragma once

#include "editor/RouteForm.h"

namespace fernwick {

class frmMain;

class WidgetRouteForm final : public RouteForm {
public:
    // The window outlives the form; it owns it.
    explicit WidgetRouteForm(const frmMain& window) : window_(window) {}

    [[nodiscard]] std::string text(ControlRef box) const override;
    // The line edit raises its text-changed event before this returns, so the
    // box's change rule runs as for typing.
    void setText(ControlRef box, const std::string& text) override;

    void showSpecies(ControlRef box, SpeciesNumber number) override;
    void showSpeciesText(ControlRef box, const std::string& text) override;
    [[nodiscard]] SpeciesNumber selectedSpecies(ControlRef box) const override;
    [[nodiscard]] std::string speciesText(ControlRef box) const override;

private:
    const frmMain& window_;
};

} // namespace fernwick
