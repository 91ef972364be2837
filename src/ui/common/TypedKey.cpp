#include "ui/common/TypedKey.h"

#include <QKeyEvent>

namespace fernwick {

namespace TypedKey {

namespace {

constexpr int CtrlLetterCount = 26;
constexpr int FirstPrintable = 32;
constexpr char16_t LastOneByteCode = 0xFF;

} // namespace

bool isEditingShortcut(const QKeyEvent& event) {
    constexpr QKeySequence::StandardKey Commands[] = {
        QKeySequence::Undo, QKeySequence::Redo,  QKeySequence::Cut,
        QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
    };
    // Every editing command is a Ctrl, Alt or Meta chord or a special key
    // (Shift+Insert, the Copy key): a character typed alone or with Shift is
    // none, and needs no look at the platform's key bindings.
    constexpr Qt::KeyboardModifiers Chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!(event.modifiers() & Chords) && event.key() < Qt::Key_Escape)
        return false;
    for (const QKeySequence::StandardKey command : Commands) {
        if (event.matches(command))
            return true;
    }
    return false;
}

std::optional<int> codeOf(const QKeyEvent& event) {
    // A command of the text field, not a character: Ctrl+V pastes, and Alt+
    // Backspace undoes rather than deleting a character.
    if (isEditingShortcut(event))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Backspace:
        return Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Enter;
    case Qt::Key_Escape:
        return Escape;
    default:
        break;
    }
    // AltGr arrives as Ctrl+Alt and types the character it shows.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return event.key() - Qt::Key_A + 1;
        return std::nullopt;
    }
    const QString text = event.text();
    if (text.size() != 1 || !text.front().isPrint())
        return std::nullopt;
    const char16_t character = text.front().unicode();
    return character <= LastOneByteCode ? static_cast<int>(character) : 0;
}

std::unique_ptr<QKeyEvent> keyPressFor(int code) {
    const auto press = [](int key, Qt::KeyboardModifiers modifiers, int character) {
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, modifiers,
                                           QString(QChar(character)));
    };
    switch (code) {
    case Backspace:
        return press(Qt::Key_Backspace, Qt::NoModifier, code);
    case Enter:
        return press(Qt::Key_Return, Qt::NoModifier, code);
    case Escape:
        return press(Qt::Key_Escape, Qt::NoModifier, code);
    default:
        break;
    }
    if (code >= 1 && code <= CtrlLetterCount)
        return press(Qt::Key_A + code - 1, Qt::ControlModifier, code);
    if (code < FirstPrintable || code > LastOneByteCode || !QChar(code).isPrint())
        return nullptr;
    // Qt names the keys of Latin-1 letters by their capitals.
    const char16_t capital = QChar(code).toUpper().unicode();
    return press(capital <= LastOneByteCode ? capital : code, Qt::NoModifier, code);
}

} // namespace TypedKey

} // namespace fernwick
