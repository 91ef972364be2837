#include "editor/AutoCompleteComboBoxModule.h"

#include <exception>

namespace fernwick {

namespace {

// Box texts are UTF-8 and box positions count characters, so every cut goes by
// characters: a continuation byte never starts one.
bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

int characterCount(const std::string& text) {
    int count = 0;
    for (const char byte : text) {
        count += startsCharacter(byte) ? 1 : 0;
    }
    return count;
}

// The first `count` characters of text (all of it when it is shorter).
std::string firstCharacters(const std::string& text, int count) {
    std::size_t end = 0;
    int seen = 0;
    while (end < text.size()) {
        if (startsCharacter(text[end]) && seen++ == count) {
            break;
        }
        ++end;
    }
    return text.substr(0, end);
}

std::string withoutLastCharacter(std::string text) {
    while (!text.empty()) {
        const char byte = text.back();
        text.pop_back();
        if (startsCharacter(byte)) {
            break;
        }
    }
    return text;
}

// A key code of the 8-bit character set, 32 to 255, as UTF-8: the set's upper
// half stands for U+0080 to U+00FF.
std::string characterOf(std::int16_t keyCode) {
    if (keyCode < 0x80) {
        return std::string(1, static_cast<char>(keyCode));
    }
    return {static_cast<char>(0xC0 | (keyCode >> 6)), static_cast<char>(0x80 | (keyCode & 0x3F))};
}

std::int16_t typeCharacter(SpeciesBox& box, std::int16_t keyCode, int selStart, int selLength) {
    // Without a selection the character goes to the end of the text, wherever the
    // caret stands; with one, the selection and everything behind it give way.
    // A selection from the start (the whole name, as Tab leaves it) keeps none
    // of the text, which then need not be read. A name found by a former name
    // goes on from the text typed for it.
    std::string wanted;
    if (const std::optional<std::string> former = box.typedFormerName())
        wanted = *former;
    else if (selLength == 0)
        wanted = box.text();
    else if (selStart > 0)
        wanted = firstCharacters(box.text(), selStart);
    wanted += characterOf(keyCode);
    AutoCompleteComboBoxModule::ShowDropDown(box);
    if (box.selectPrefix(wanted) >= 0) {
        if (box.typedFormerName()) {
            // The name need not begin with the typed text: the caret goes to its end.
            box.setSelection(box.textLength(), 0);
        } else {
            // The typed part stays unselected, the rest of the found name is selected;
            // the found name begins with it, so it is never longer than the name.
            const int typed = characterCount(wanted);
            box.setSelection(typed, box.textLength() - typed);
        }
    } else {
        box.setText(wanted);
        box.setSelLength(0);
        box.setSelStart(box.textLength());
    }
    // The text already holds the character.
    return 0;
}

std::int16_t typeControlCode(SpeciesBox& box, std::int16_t keyCode, int selStart, int selLength) {
    const std::optional<std::string> former = box.typedFormerName();
    box.setSelLength(0);
    if (keyCode == AutoCompleteComboBoxModule::Backspace) {
        const std::string text = box.text();
        if (former) {
            // Shortens the text typed for a name found by a former name.
            box.setText(withoutLastCharacter(*former));
        } else if (selLength > 0) {
            // Keeps what stands before the selection: a completed suggestion goes,
            // and with it anything else behind the selection start.
            box.setText(firstCharacters(text, selStart));
        } else if (!text.empty()) {
            box.setText(withoutLastCharacter(text));
        }
        box.setSelStart(box.textLength());
        return 0;
    }
    if (keyCode == AutoCompleteComboBoxModule::Enter) {
        // Enter only moves the caret to the end; the box then handles it as usual.
        box.setSelStart(box.textLength());
        return AutoCompleteComboBoxModule::Enter;
    }
    // Escape, Ctrl+C, Ctrl+V, Ctrl+X and the other control codes are discarded.
    return 0;
}

} // namespace

int SpeciesBox::textLength() const {
    return characterCount(text());
}

namespace AutoCompleteComboBoxModule {

std::int16_t AutoCompleteKeyPress(SpeciesBox& box, std::int16_t keyCode) {
    // Read before anything changes; every later step works from these two.
    const int selStart = box.selStart();
    const int selLength = box.selLength();

    // From here on a failure lets the key go on to the box as typed; what was
    // already done to the box stays done.
    if (keyCode > 0xFF) {
        // No character of the 8-bit set has this code.
        return keyCode;
    }
    try {
        return keyCode >= 32 ? typeCharacter(box, keyCode, selStart, selLength)
                             : typeControlCode(box, keyCode, selStart, selLength);
    } catch (const std::exception&) {
        return keyCode;
    }
}

void ShowDropDown(SpeciesBox& box) {
    box.showDropDown();
}

} // namespace AutoCompleteComboBoxModule

} // namespace fernwick
