// A species box without a window: text, caret and selection, the list's open
// state and its selected entry, with the species table as its list.
#pragma once

#include "editor/AutoCompleteComboBoxModule.h"

#include <string>

namespace fernwick {

class SpeciesBoxModel : public SpeciesBox {
public:
    [[nodiscard]] std::string text() const override { return text_; }
    // As a line edit does: the caret goes to the end. The entry whose name equals
    // the text, ignoring case, becomes the selected one, or none.
    void setText(const std::string& text) override;
    [[nodiscard]] int selStart() const override { return selStart_; }
    void setSelStart(int start) override;
    [[nodiscard]] int selLength() const override { return selLength_; }
    void setSelLength(int length) override;
    void showDropDown() override { listOpen_ = true; }
    [[nodiscard]] int selectPrefix(std::string_view prefix) override;

    // The user picks row `number` from the list.
    void pick(int number);
    // The user selects part of the text (as the focus entering the box selects all).
    void select(int start, int length);
    [[nodiscard]] bool listOpen() const { return listOpen_; }
    [[nodiscard]] int selected() const { return selected_; }
    // From now on the prefix search fails, as a window call can.
    void failSearches() { failSearches_ = true; }

private:
    [[nodiscard]] int length() const;

    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    int selected_ = -1;
    bool listOpen_ = false;
    bool failSearches_ = false;
};

} // namespace fernwick
