#include "ui/surface/ComboSpeciesBox.h"

#include "ui/surface/SpeciesNameIndex.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <utility>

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

// What a box found by a former name is kept on its text field, as each key
// press sees the box through a ComboSpeciesBox of its own: the text typed, and
// the name shown for it.
constexpr const char* TypedFormerName = "fernwickTypedFormerName";
constexpr const char* ShownForFormerName = "fernwickShownForFormerName";

void forgetFormerName(QLineEdit& edit) {
    if (edit.property(TypedFormerName).isValid()) {
        edit.setProperty(TypedFormerName, QVariant());
        edit.setProperty(ShownForFormerName, QVariant());
    }
}

int selectionStartUnits(const QLineEdit& edit) {
    return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
}

// The open list of a species box, drawn as a combo box's own list is: rows as
// wide as the list, the box's font, the whole row highlighted. Moving its
// highlighted row, the list asks for the place of the old and the new row and
// for the rows' look several times over (to repaint the rows the selection
// left and reached, to repaint the old and the new current row, to scroll, to
// offer the row to an editor); while a move lasts, neither changes but by the
// scrolling, so the list works each out once.
class SpeciesList final : public QListView {
public:
    explicit SpeciesList(QComboBox& box) : box_(box) {}

    // Marks the time of one move of the highlighted row.
    class Move {
    public:
        explicit Move(QAbstractItemView* list) : list_(dynamic_cast<SpeciesList*>(list)) {
            if (list_ != nullptr)
                list_->moving_ = true;
        }
        ~Move() {
            if (list_ != nullptr)
                list_->forget(false);
        }
        Move(const Move&) = delete;
        Move& operator=(const Move&) = delete;

    private:
        SpeciesList* list_;
    };

    [[nodiscard]] QRect visualRect(const QModelIndex& index) const override {
        if (!moving_)
            return QListView::visualRect(index);
        const std::pair<int, int> cell{index.row(), index.column()};
        for (std::size_t i = 0; i < placesKnown_; ++i) {
            if (places_[i].first == cell)
                return places_[i].second;
        }
        const QRect place = QListView::visualRect(index);
        if (index.isValid() && placesKnown_ < places_.size())
            places_[placesKnown_++] = {cell, place};
        return place;
    }

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override {
        if (moving_ && look_) {
            *option = *look_;
            return;
        }
        QListView::initViewItemOption(option);
        option->showDecorationSelected = true;
        option->font = box_.font();
        if (moving_)
            look_ = *option;
    }

    void scrollContentsBy(int dx, int dy) override {
        placesKnown_ = 0;
        QListView::scrollContentsBy(dx, dy);
    }

    void doItemsLayout() override {
        forget(moving_);
        QListView::doItemsLayout();
    }

    void resizeEvent(QResizeEvent* event) override {
        // The rows take the list's whole width, never more.
        resizeContents(viewport()->width(), contentsSize().height());
        QListView::resizeEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        // A style that draws the list as a menu fills what the rows leave free.
        QStyleOptionComboBox boxLook;
        boxLook.initFrom(&box_);
        boxLook.editable = box_.isEditable();
        if (box_.style()->styleHint(QStyle::SH_ComboBox_Popup, &boxLook, &box_)) {
            QStyleOptionMenuItem area;
            area.initFrom(this);
            area.palette = palette();
            area.state = QStyle::State_None;
            area.checkType = QStyleOptionMenuItem::NotCheckable;
            area.menuRect = event->rect();
            area.maxIconWidth = 0;
            area.reservedShortcutWidth = 0;
            area.menuItemType = QStyleOptionMenuItem::EmptyArea;
            QPainter painter(viewport());
            box_.style()->drawControl(QStyle::CE_MenuEmptyArea, &area, &painter, this);
        }
        QListView::paintEvent(event);
    }

private:
    void forget(bool stillMoving) const {
        moving_ = stillMoving;
        look_.reset();
        placesKnown_ = 0;
    }

    QComboBox& box_;
    mutable bool moving_ = false;
    mutable std::optional<QStyleOptionViewItem> look_;
    mutable std::array<std::pair<std::pair<int, int>, QRect>, 4> places_; // row and column
    mutable std::size_t placesKnown_ = 0;
};

// The list highlights the selected entry, and scrolls to it, as the typing
// goes on; with none selected it highlights no row, so that Enter in the open
// list picks nothing the user did not point at.
//
// A row that is already the list's current and selected one is left alone:
// setting it again has the list work out its place and repaint it for nothing.
void highlightSelectedEntry(QComboBox& box) {
    QAbstractItemView& list = *box.view();
    const SpeciesList::Move move(&list);
    QItemSelectionModel* rows = list.selectionModel();
    if (box.currentIndex() >= 0) {
        const QModelIndex entry = box.model()->index(box.currentIndex(), box.modelColumn());
        if (rows == nullptr || rows->currentIndex() != entry || !rows->isSelected(entry))
            list.setCurrentIndex(entry);
    } else if (rows != nullptr) {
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
    forgetFormerName(*box_.lineEdit());
    box_.lineEdit()->setText(QString::fromStdString(text));
    selectEntryNamedByText(box_);
}

int ComboSpeciesBox::textLength() const {
    const QString text = box_.lineEdit()->text();
    return charactersIn(text, static_cast<int>(text.size()));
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
    // A current name wins; only a text that none begins with is a former name.
    const bool byFormerName = entry < 0 && names_ != nullptr && (entry = names_->findFormer(wanted)) >= 0;
    if (entry >= 0) {
        QLineEdit& edit = *box_.lineEdit();
        forgetFormerName(edit);
        // Puts the entry's full name into the text. A key that keeps the entry
        // and its name as they stand (the next letter of the same name) sets
        // nothing, so the box neither lays out its text again nor says it changed.
        if (entry != box_.currentIndex() || box_.lineEdit()->text() != box_.itemText(entry))
            box_.setCurrentIndex(entry);
        highlightSelectedEntry(box_);
        if (byFormerName) {
            // The name need not begin with the text typed, so no part of it is
            // the rest to complete: the caret stands at its end.
            if (edit.hasSelectedText() || edit.cursorPosition() != edit.text().size())
                edit.setCursorPosition(static_cast<int>(edit.text().size()));
            edit.setProperty(TypedFormerName, wanted);
            edit.setProperty(ShownForFormerName, edit.text());
        }
    }
    return entry;
}

std::optional<std::string> ComboSpeciesBox::typedFormerName() const {
    const QLineEdit& edit = *box_.lineEdit();
    const QVariant typed = edit.property(TypedFormerName);
    // Any change of the text or of the caret since ends it.
    if (!typed.isValid() || edit.text() != edit.property(ShownForFormerName).toString() ||
        edit.hasSelectedText() || edit.cursorPosition() != edit.text().size())
        return std::nullopt;
    return typed.toString().toStdString();
}

void ComboSpeciesBox::followTextEdits(QComboBox& box) {
    QObject::connect(box.lineEdit(), &QLineEdit::textEdited, &box,
                     [&box] { selectEntryNamedByText(box); });
}

namespace {

// Qt makes a box's own list before another can take its place, so a list of
// ours for every box at start-up would cost each box two lists and two sets of
// its model's connections. The box takes it when it first has the focus or a
// click, before the user's keys or the list's opening reach it.
class SpeciesListOnFocus final : public QObject {
public:
    SpeciesListOnFocus(QComboBox& box, std::function<void()> taken)
        : QObject(&box), box_(box), taken_(std::move(taken)) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &box_ &&
            (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)) {
            box_.removeEventFilter(this);
            auto* list = new SpeciesList(box_);
            if (const auto* own = qobject_cast<const QListView*>(box_.view()))
                list->setUniformItemSizes(own->uniformItemSizes());
            box_.setView(list); // owned by the box; its own list goes
            if (taken_)
                taken_();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox& box_;
    std::function<void()> taken_;
};

} // namespace

void ComboSpeciesBox::useSpeciesList(QComboBox& box, std::function<void()> taken) {
    new SpeciesListOnFocus(box, std::move(taken)); // owned by the box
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
