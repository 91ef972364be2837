#include "ui/ComboSpeciesBox.h"

#include "ui/SpeciesNameIndex.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>

namespace fernwick {

namespace {

// The characters in the first `units` UTF-16 units of text.
int charactersIn(const QString& text, int units) {
    int characters = 0;
    for (int i = 0; i < units && i < text.size(); ++i) {
        if (!text.at(i).isLowSurrogate())
            ++characters;
    }
    return characters;
}

// The UTF-16 units that the first `characters` characters from `from` take up.
int unitsOf(const QString& text, int from, int characters) {
    int end = from;
    for (int seen = 0; end < text.size(); ++end) {
        if (!text.at(end).isLowSurrogate() && seen++ == characters)
            break;
    }
    return end - from;
}

int selectionStartUnits(const QLineEdit& edit) {
    return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
}

// The list highlights the selected entry, and scrolls to it, as the typing
// goes on; with none selected it highlights no row, so that Enter in the open
// list picks nothing the user did not point at.
void highlightSelectedEntry(QComboBox& box) {
    QAbstractItemView& list = *box.view();
    if (box.currentIndex() >= 0) {
        list.setCurrentIndex(box.model()->index(box.currentIndex(), box.modelColumn()));
    } else if (QItemSelectionModel* rows = list.selectionModel()) {
        rows->clear();
    }
}

// The focus comes to the combo box (its text field's focus proxy) before the
// press reaches the text field, which then puts the caret where the mouse is;
// the whole text is selected once the button is released. One watcher serves
// every box, as one box at a time takes the focus.
class SelectAllOnClick final : public QObject {
public:
    static SelectAllOnClick& instance() {
        static QPointer<SelectAllOnClick> watcher;
        if (!watcher)
            watcher = new SelectAllOnClick(); // owned by the application
        return *watcher;
    }

    void watch(QComboBox& box) {
        box.installEventFilter(this);
        box.lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (auto* box = qobject_cast<QComboBox*>(watched)) {
                const bool byClick =
                    static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
                clicked_ = byClick ? box : nullptr;
            }
            break;
        case QEvent::FocusOut:
            clicked_ = nullptr;
            break;
        case QEvent::MouseButtonRelease:
            if (clicked_ && watched == clicked_->lineEdit()) {
                QLineEdit* field = clicked_->lineEdit();
                clicked_ = nullptr;
                field->selectAll();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    SelectAllOnClick() : QObject(QCoreApplication::instance()) {}

    // The box the focus came to with a click whose release is still to come.
    QPointer<QComboBox> clicked_;
};

} // namespace

std::string ComboSpeciesBox::text() const {
    return box_.lineEdit()->text().toStdString();
}

void ComboSpeciesBox::setText(const std::string& text) {
    box_.lineEdit()->setText(QString::fromStdString(text));
    selectEntryNamedByText(box_);
}

int ComboSpeciesBox::selStart() const {
    const QLineEdit& edit = *box_.lineEdit();
    return charactersIn(edit.text(), selectionStartUnits(edit));
}

void ComboSpeciesBox::setSelStart(int start) {
    QLineEdit& edit = *box_.lineEdit();
    edit.setCursorPosition(unitsOf(edit.text(), 0, start)); // also deselects
}

int ComboSpeciesBox::selLength() const {
    const QLineEdit& edit = *box_.lineEdit();
    if (!edit.hasSelectedText())
        return 0;
    const QString text = edit.text();
    return charactersIn(text, edit.selectionEnd()) - charactersIn(text, edit.selectionStart());
}

void ComboSpeciesBox::setSelLength(int length) {
    QLineEdit& edit = *box_.lineEdit();
    const QString text = edit.text();
    const int start = selectionStartUnits(edit);
    if (length <= 0)
        edit.setCursorPosition(start);
    else
        edit.setSelection(start, unitsOf(text, start, length));
}

void ComboSpeciesBox::setSelection(int start, int length) {
    QLineEdit& edit = *box_.lineEdit();
    const QString text = edit.text();
    const int from = unitsOf(text, 0, start);
    if (length <= 0)
        edit.setCursorPosition(from);
    else
        edit.setSelection(from, unitsOf(text, from, length));
}

void ComboSpeciesBox::showDropDown() {
    if (box_.view()->isVisible())
        return;
    box_.showPopup();
    highlightSelectedEntry(box_);
}

int ComboSpeciesBox::selectPrefix(std::string_view prefix) {
    const QString wanted = QString::fromUtf8(prefix.data(), static_cast<qsizetype>(prefix.size()));
    // Without MatchCaseSensitive the search ignores case; it runs from the top. An
    // entry whose whole name is the text wins over a longer one that begins with it.
    int entry = names_ != nullptr ? names_->find(wanted) : box_.findText(wanted, Qt::MatchFixedString);
    if (entry < 0 && names_ == nullptr)
        entry = box_.findText(wanted, Qt::MatchStartsWith);
    if (entry >= 0) {
        box_.setCurrentIndex(entry); // puts the entry's full name into the text
        highlightSelectedEntry(box_);
    }
    return entry;
}

void ComboSpeciesBox::followTextEdits(QComboBox& box) {
    QObject::connect(box.lineEdit(), &QLineEdit::textEdited, &box,
                     [&box] { selectEntryNamedByText(box); });
}

void ComboSpeciesBox::selectAllOnClick(QComboBox& box) {
    SelectAllOnClick::instance().watch(box);
}

void ComboSpeciesBox::selectEntryNamedByText(QComboBox& box) {
    QLineEdit& edit = *box.lineEdit();
    const QString text = edit.text();
    const int entry = text.isEmpty() ? -1 : box.findText(text, Qt::MatchFixedString);
    if (entry != box.currentIndex()) {
        const int cursor = edit.cursorPosition();
        const int anchor =
            edit.hasSelectedText()
                ? (cursor == edit.selectionStart() ? edit.selectionEnd() : edit.selectionStart())
                : cursor;
        // Selecting an entry (or none) rewrites the text field; the user keeps
        // the text as typed, in its own case.
        box.setCurrentIndex(entry);
        if (edit.text() != text) {
            edit.setText(text);
            if (anchor == cursor)
                edit.setCursorPosition(cursor);
            else
                edit.setSelection(anchor, cursor - anchor); // the caret ends at `cursor`
        }
    }
    highlightSelectedEntry(box);
}

} // namespace fernwick
