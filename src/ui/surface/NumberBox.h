// A rate or level box: a line edit whose paste, by Ctrl+V, Shift+Insert or its
// context menu, takes the clipboard's text only when the box would then hold a
// whole number of at most three digits, and otherwise changes nothing and says so.
#pragma once

#include <QLineEdit>

class QContextMenuEvent;
class QKeyEvent;

namespace fernwick {

class NumberBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

    // Puts the clipboard's text in place of the selection, or at the caret, when
    // FieldRules::acceptsText takes the text that gives; raises pasteRefused and
    // leaves the box alone when it does not. An empty clipboard with nothing
    // selected does nothing, as in any text field.
    void pasteChecked();

signals:
    // A paste was refused; the window beeps.
    void pasteRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace fernwick
