// The route form without a window, for the work on files whose floor has no
// window either: every rate and level box runs its change rule when its text
// really changes, as a line edit does, and every species box keeps its
// selected row and its text.
#pragma once

#include "data/record/ControlArrays.h"
#include "editor/RouteForm.h"

#include <array>
#include <string>
#include <vector>

namespace fernwick {

class PlainRouteForm final : public RouteForm {
public:
    PlainRouteForm();

    [[nodiscard]] std::string text(ControlRef box) const override;
    void setText(ControlRef box, const std::string& text) override;

    void showStoredText(ControlRef box, const std::string& text) override;
    void showSpecies(ControlRef box, SpeciesNumber number) override;
    void showSpeciesText(ControlRef box, const std::string& text) override;
    [[nodiscard]] SpeciesNumber selectedSpecies(ControlRef box) const override;
    [[nodiscard]] std::string speciesText(ControlRef box) const override;

private:
    struct Box {
        std::string text;
        SpeciesNumber selected = -1;
    };
    [[nodiscard]] Box& at(ControlRef box);
    [[nodiscard]] const Box& at(ControlRef box) const;

    std::array<std::vector<Box>, ControlArrayCount> boxes_;
};

} // namespace fernwick
