// What a key press types, as the one-byte character code that the key-typed
// handlers of the editing boxes work with, and a key press for such a code.
#pragma once

#include "editor/KeyCodes.h"

#include <memory>
#include <optional>

class QKeyEvent;

namespace fernwick {

namespace TypedKey {

using KeyCodes::Backspace;
using KeyCodes::Enter;
using KeyCodes::Escape;

// The code of the character the key types: Backspace 8, Enter 13, Escape 27,
// Ctrl+A to Ctrl+Z 1 to 26 (Ctrl+B types 2), a printable Latin-1 character its
// own code. 0 for a printable character that no one-byte code stands for.
// Nothing for a key that types no character (Tab, Delete, the arrows, Home,
// End, other Ctrl combinations) and for an editing shortcut: such keys reach
// the box untouched.
[[nodiscard]] std::optional<int> codeOf(const QKeyEvent& event);

// True for the shortcuts of a text field's own commands, as its context menu
// offers them on this system: Undo, Redo, Cut, Copy, Paste and Select All
// (Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+A, Shift+Insert and the like).
[[nodiscard]] bool isEditingShortcut(const QKeyEvent& event);

// A key press that types the character with this code; nullptr for a code
// that no key types.
[[nodiscard]] std::unique_ptr<QKeyEvent> keyPressFor(int code);

} // namespace TypedKey

} // namespace fernwick
