// Type-ahead of the species boxes: each typed character opens the list and
// completes the typed text to the species name it is, else to the first that
// begins with it, else to the species whose former name it is or begins.
#pragma once

#include "editor/KeyCodes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fernwick {

// What the type-ahead needs of a species box, in a window toolkit or a model.
// Texts are UTF-8; positions and lengths count characters (not bytes) from the
// start of the text, as a line edit's cursor positions do.
class SpeciesBox {
public:
    virtual ~SpeciesBox() = default;
    [[nodiscard]] virtual std::string text() const = 0;
    // Sets the text; the box selects the entry whose name equals it ignoring
    // case, or none.
    virtual void setText(const std::string& text) = 0;
    // The text's length in characters; a box that holds its text in another
    // form counts it there instead of handing over a copy.
    [[nodiscard]] virtual int textLength() const;
    [[nodiscard]] virtual int selStart() const = 0;
    virtual void setSelStart(int start) = 0; // also clears the selection length
    [[nodiscard]] virtual int selLength() const = 0;
    virtual void setSelLength(int length) = 0;
    // Selects `length` characters from `start`, the caret at the end of the
    // selection; with a length of 0 the caret stands at `start`, nothing
    // selected. The same as setSelStart(start) and then setSelLength(length),
    // which is what it does unless the box can do both in one step.
    virtual void setSelection(int start, int length) {
        setSelStart(start);
        setSelLength(length);
    }
    virtual void showDropDown() = 0;
    // Finds the entry whose whole name is prefix ignoring case, else the first,
    // from the top of the list, whose name begins with it; a box that knows the
    // species' former names then looks among those the same way. Selects it,
    // puts its full (current) name into the text and returns its position.
    // Returns -1 and changes nothing when none does.
    [[nodiscard]] virtual int selectPrefix(std::string_view prefix) = 0;
    // After selectPrefix found the entry by a former name, and for as long as
    // the box shows that entry's name with the caret at its end: the prefix
    // it was found by ("Shellg" while the box shows "Shelgon"), which the
    // next typed character goes on from. Nothing otherwise.
    [[nodiscard]] virtual std::optional<std::string> typedFormerName() const { return std::nullopt; }
};

namespace AutoCompleteComboBoxModule {

inline constexpr auto Backspace = static_cast<std::int16_t>(KeyCodes::Backspace);
inline constexpr auto Enter = static_cast<std::int16_t>(KeyCodes::Enter);

// The type-ahead step for one typed key, a code of the 8-bit character set (32 to
// 255 are the characters U+0020 to U+00FF, below 32 control codes); returns the
// code the box is to process (0 discards the key). A printable key completes the
// text against the list, Backspace shortens it, Enter moves the caret to the end
// and goes on to the box, other control codes are discarded. A failure after the
// selection has been read, and a code above 255, return the key's own code.
[[nodiscard]] std::int16_t AutoCompleteKeyPress(SpeciesBox& box, std::int16_t keyCode);

// Opens the box's drop-down list.
void ShowDropDown(SpeciesBox& box);

} // namespace AutoCompleteComboBoxModule

} // namespace fernwick
