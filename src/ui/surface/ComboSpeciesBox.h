// A species box of the window as the type-ahead sees it: the text field, caret
// and selection of a combo box's line edit, its list and its selected entry.
#pragma once

#include "editor/AutoCompleteComboBoxModule.h"

#include <functional>

class QComboBox;

namespace fernwick {

class SpeciesNameIndex;

// Positions and lengths count characters, as the type-ahead does; the line edit
// counts UTF-16 units, which differ for a character outside the BMP.
class ComboSpeciesBox final : public SpeciesBox {
public:
    // With `names`, the index of the box's list, the prefix search reads the
    // index instead of the list.
    explicit ComboSpeciesBox(QComboBox& box, const SpeciesNameIndex* names = nullptr)
        : box_(box), names_(names) {}

    [[nodiscard]] std::string text() const override;
    void setText(const std::string& text) override;
    [[nodiscard]] int textLength() const override;
    [[nodiscard]] int selStart() const override;
    void setSelStart(int start) override;
    [[nodiscard]] int selLength() const override;
    void setSelLength(int length) override;
    // One change of the text field's selection, not a move of the caret and
    // then a selection, each of which updates the input method.
    void setSelection(int start, int length) override;
    // Opens the list unless it is open already.
    void showDropDown() override;
    // With an index, a prefix that no name begins with is looked up among the
    // index's former names; the box remembers it for typedFormerName.
    [[nodiscard]] int selectPrefix(std::string_view prefix) override;
    [[nodiscard]] std::optional<std::string> typedFormerName() const override;

    // Makes every later edit of the text field by the user (a paste, a cut, Delete)
    // select the entry its new text names, as selectEntryNamedByText does.
    static void followTextEdits(QComboBox& box);

    // Gives the box the list that the type-ahead moves through quickly, in
    // place of its own, when the box first has the focus or a click; `taken`
    // is called once it has it.
    static void useSpeciesList(QComboBox& box, std::function<void()> taken = {});

    // Makes a click that brings the focus into the box select its whole text, as
    // Tab does, so that the next key typed replaces the name rather than going
    // on behind it. A click into a box that has the focus places the caret.
    static void selectAllOnClick(QComboBox& box);

    // After a change of the text that was neither a pick from the list nor a
    // prefix search: selects the entry whose name equals the text ignoring case,
    // or none, and leaves the text, the caret and the selection as they stand.
    static void selectEntryNamedByText(QComboBox& box);

private:
    QComboBox& box_;
    const SpeciesNameIndex* names_;
};

} // namespace fernwick
