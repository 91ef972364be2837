#include "ui/surface/NumberBox.h"

#include "editor/FieldRules.h"
#include "ui/surface/NumberBoxValidator.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace fernwick {

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(FieldRules::MaxLength);
    // Text dropped on the box, or pasted by the middle button, is held to the
    // same rule by the validator, without the beep.
    setValidator(new NumberBoxValidator(this));
}

void NumberBox::pasteChecked() {
    const QString pasted = QGuiApplication::clipboard()->text();
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    // The text as a whole decides: "1234" is refused, not cut to "123".
    QString result = text();
    result.replace(start, selectedText().size(), pasted);
    if (!FieldRules::acceptsText(result.toStdString())) {
        emit pasteRefused();
        return;
    }
    insert(pasted); // as typing: into the undo history, with textEdited
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteChecked();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The line edit's own menu, whose Paste pastes as Ctrl+V does.
void NumberBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* item : menu->actions()) {
        if (item->text().section(QLatin1Char('\t'), 0, 0) != paste)
            continue;
        disconnect(item, &QAction::triggered, this, nullptr);
        connect(item, &QAction::triggered, this, &NumberBox::pasteChecked);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace fernwick
