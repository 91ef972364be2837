/*
 * Holds a box's text with its caret and selection, counted in characters, and the selected row.
 * setText and pick both move the caret to the end and clear the selection, so a selection has to
 * be set after them. selectPrefix picks the row it finds and leaves the box as it was when it
 * finds none or throws.
 */
#include "tests/editor/SpeciesBoxModel.h"

#include "data/game/SpeciesTable.h"

#include <algorithm>
#include <stdexcept>

namespace fernwick {

int SpeciesBoxModel::length() const {
    // Characters, not bytes: UTF-8 continuation bytes do not count.
    return static_cast<int>(std::count_if(text_.begin(), text_.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

void SpeciesBoxModel::setText(const std::string& text) {
    text_ = text;
    selected_ = SpeciesTable::findName(text);
    selStart_ = length();
    selLength_ = 0;
}

void SpeciesBoxModel::setSelStart(int start) {
    selStart_ = std::clamp(start, 0, length());
    selLength_ = 0;
}

void SpeciesBoxModel::setSelLength(int length) {
    selLength_ = std::clamp(length, 0, this->length() - selStart_);
}

int SpeciesBoxModel::selectPrefix(std::string_view prefix) {
    if (failSearches_) {
        throw std::runtime_error("the list did not answer");
    }
    const int found = SpeciesTable::findPrefix(prefix);
    if (found >= 0) {
        pick(found);
    }
    return found;
}

void SpeciesBoxModel::pick(int number) {
    text_ = std::string(SpeciesTable::name(number));
    selected_ = number;
    selStart_ = length();
    selLength_ = 0;
}

void SpeciesBoxModel::select(int start, int length) {
    // The start must come first: setSelStart clears the length, and the length is clamped to what
    // remains after the start.
    setSelStart(start);
    setSelLength(length);
}

} // namespace fernwick
