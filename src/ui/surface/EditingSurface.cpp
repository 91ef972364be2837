/*
 * Builds the editing boxes from the layout tables, keeps each one findable by its ControlRef, and
 * turns what happens in them into signals. Construction runs in a fixed order: frames and panels
 * first, then what stands on them, and last the disabled starting state. After that, events come
 * in through the event filter, which refuses changes on a read-only surface, leaves undo keys to
 * the window, and passes typed characters through the key handler before the box sees them. A few
 * flags shared by all boxes tell the signal and key code which situation it is in, so each is set
 * just around the call it covers. Labels are matched to their table rows by position alone.
 */
#include "ui/surface/EditingSurface.h"

#include "data/game/SpeciesTable.h"
#include "ui/surface/BoxDescriptions.h"
#include "ui/surface/BoxProblems.h"
#include "ui/surface/ComboSpeciesBox.h"
#include "ui/surface/NumberBox.h"
#include "ui/surface/SpeciesListKeys.h"
#include "ui/surface/SpeciesNameIndex.h"
#include "ui/common/TextColour.h"
#include "ui/common/Twips.h"
#include "ui/common/TypedKey.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <algorithm>

namespace fernwick {

namespace {

using MainWindowLayout::Frame;

// The order in which a disabling enables the frames again.
constexpr Frame FramesEnabledAgain[] = {
    Frame::frWalkAll,   Frame::frMorning,  Frame::frDay,     Frame::frNight,
    Frame::frPokeRadar, Frame::frDongle,   Frame::frSurf,    Frame::frOldRod,
    Frame::frGoodRod,   Frame::frSuperRod, Frame::frEncRate,
};

// The length is passed along because a string_view need not end in a null character.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "lblDongle(4)" for an element of an array, the bare name otherwise.
QString elementName(std::string_view name, int index) {
    const QString bare = fromUtf8(name);
    return index < 0 ? bare : QStringLiteral("%1(%2)").arg(bare).arg(index);
}

// A label sized to its text keeps its left edge, or its centre when its text
// is centred, so that a heading stays over its column in any font.
void sizeToText(QLabel* label, bool centred) {
    // The hint depends on the text and the font, so both must be set before this is called, and
    // the geometry too, as its left and top are read here. A centred label at left 100 and width
    // 60 has its centre at 130; with a hint 80 wide it moves to left 90.
    const QSize size = label->sizeHint();
    const QRect place = label->geometry();
    const int centre = place.left() + place.width() / 2;
    const int left = centred ? centre - size.width() / 2 : place.left();
    label->setGeometry(left, place.top(), size.width(), size.height());
}

// Focus that goes to another control of this window. A menu opening, Alt, or
// another window taking over does not count, nor does the box being disabled
// (which is how the window gives up the focus when a help window opens).
bool isLossOfFocus(const QWidget& box, const QFocusEvent& event) {
    // OtherFocusReason is also what a plain setFocus() call gives, so focus moved by the program
    // counts as a loss too.
    switch (event.reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::OtherFocusReason:
        return box.isEnabled();
    default:
        return false;
    }
}

// Both event types are checked because Qt first offers a key as ShortcutOverride and sends it as
// KeyPress only if no shortcut takes it. The platform's own Redo key varies, so Ctrl+Y and
// Ctrl+Shift+Z are compared by hand and count as Redo everywhere.
bool isUndoOrRedo(const QEvent& event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride)
        return false;
    // The cast holds only after the type check above: both of these types are delivered as
    // QKeyEvent.
    const auto& key = static_cast<const QKeyEvent&>(event);
    const QKeySequence pressed(key.keyCombination());
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           pressed == QKeySequence(Qt::CTRL | Qt::Key_Y) ||
           pressed == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

} // namespace

// The index of a control that is not part of an array is replaced by -1, which makes elementName
// leave out the brackets.
QString controlName(ControlRef ref) {
    return elementName(controlArrayName(ref.array), isIndexed(ref.array) ? ref.index : -1);
}

// The order matters: boxes, labels and lines ask for panels that createFrames makes, and
// setInitialState goes through the boxes and labels that the other steps have stored. The widgets
// belong to their Qt parents, so the stored pointers are not deleted here.
EditingSurface::EditingSurface(QWidget* viewport) : QWidget(viewport) {
    setObjectName(QStringLiteral("picControls"));
    setGeometry(Twips::toPixels(MainWindowLayout::picControls));
    createFrames();
    createEditingBoxes();
    createLabels();
    createLines();
    createForms();
    setInitialState();
}

// Defined here because the header only declares SpeciesNameIndex, and the unique_ptr that holds
// one needs the whole type to delete it.
EditingSurface::~EditingSurface() = default;

void EditingSurface::createFrames() {
    for (const MainWindowLayout::FrameLayout& layout : MainWindowLayout::frames()) {
        // The enum value is the position in frames_ and panels_. A frame without a table row would
        // leave null pointers there, which frame() and panel() hand out unchecked.
        const auto i = static_cast<std::size_t>(layout.frame);
        auto* frame = new QGroupBox(fromUtf8(layout.caption), this);
        frame->setObjectName(fromUtf8(layout.name));
        frame->setGeometry(Twips::toPixels(layout.rect));
        auto* panel = new QWidget(frame);
        panel->setObjectName(fromUtf8(layout.panel));
        panel->setGeometry(Twips::toPixels(layout.panelRect));
        frames_[i] = frame;
        BoxDescriptions::describe(*frame, layout.frame);
        panels_[i] = panel;
    }
    // Children of the panel inherit this font unless they set their own. It is set before
    // createLabels, which measures labels sized to their text.
    panel(Frame::frWalkAll)->setFont(MainWindowLayout::toFont(MainWindowLayout::WalkAllFont));
}

void EditingSurface::createEditingBoxes() {
    // The names go in by number from 0, so row n of the list is species number n. Sorting or
    // filtering this list would break that.
    QStringList names;
    names.reserve(SpeciesTable::NameCount);
    for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number)
        names.append(fromUtf8(SpeciesTable::name(number)));
    // The surface is the parent of the model, so that no single box owns the list they share.
    speciesList_ = new QStringListModel(names, this);

    for (int a = 0; a < ControlArrayCount; ++a) {
        const auto array = static_cast<ControlArray>(a);
        auto& elements = controls_[static_cast<std::size_t>(a)];
        // Elements are added in index order, which lets box() use ref.index as the position in the
        // vector.
        for (int index = 0; index < elementCount(array); ++index) {
            const ControlRef ref{array, index};
            const MainWindowLayout::ControlPlace place = MainWindowLayout::placeOf(ref);
            QWidget* onPanel = panel(place.frame);
            // The cast gives the two branches a common type, as QComboBox and QLineEdit pointers
            // do not convert to each other.
            QWidget* box = MainWindowLayout::isSpeciesBox(array)
                               ? static_cast<QWidget*>(createSpeciesBox(ref, onPanel))
                               : createNumberBox(ref, onPanel);
            box->setObjectName(controlName(ref));
            BoxDescriptions::describe(*box, ref);
            // Only the position is set here; the size was set by the function that created the
            // box.
            box->move(Twips::toPixels(place.place));
            elements.push_back(box);
            boxOf_.emplace(box, ref);
            // Qt asks the filter installed last first, so the surface sees an event before any
            // filter put on the box while it was being created.
            box->installEventFilter(this);
        }
    }
}

QComboBox* EditingSurface::createSpeciesBox(ControlRef ref, QWidget* panel) {
    auto* box = new QComboBox(panel);
    // This creates the text field, so it has to come before the completer, the edit text and every
    // use of lineEdit().
    box->setEditable(true);
    // The only type-ahead is the window's own; Enter never adds a name. The
    // completer goes before the list comes, so that it never indexes the list.
    box->setCompleter(nullptr);
    box->setModel(speciesList_);
    ComboSpeciesBox::useSpeciesList(*box, [box] { SpeciesListKeys::followList(*box); });
    // Every row is one line in one font: the list lays out the first row for
    // all, instead of every name each time it opens or highlights a row.
    if (auto* list = qobject_cast<QListView*>(box->view()))
        list->setUniformItemSizes(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setDuplicatesEnabled(false);
    box->resize(Twips::toPixels(MainWindowLayout::SpeciesBoxSize));
    // Empty until a route is loaded: no entry selected and no text.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    ComboSpeciesBox::followTextEdits(*box);
    ComboSpeciesBox::selectAllOnClick(*box);
    // Connected after the box was emptied, so building it raises no speciesChanged. Picking
    // another entry changes both the text and the index, so a single pick can raise the signal
    // twice and receivers must bear that.
    connect(box, &QComboBox::editTextChanged, this, [this, ref] { emit speciesChanged(ref); });
    connect(box, &QComboBox::currentIndexChanged, this, [this, ref] { emit speciesChanged(ref); });
    // Keys that arrive by this way go straight to keyPressed, without passing through eventFilter;
    // a replacement key is sent to the combo box itself.
    SpeciesListKeys::install(
        *box, [this, box, ref](QKeyEvent& event) { return keyPressed(box, ref, event); });
    // Its text field gets the keys of the window's Undo and Redo first.
    box->lineEdit()->installEventFilter(this);
    return box;
}

QLineEdit* EditingSurface::createNumberBox(ControlRef ref, QWidget* panel) {
    auto* box = new NumberBox(panel); // digits only, at most three, pasted or typed
    box->setAlignment(Qt::AlignCenter);
    box->resize(Twips::toPixels(MainWindowLayout::NumberBoxSize));
    // The flag is read when the signal comes, not when the connection is made. That works because
    // setText raises textChanged before it returns.
    connect(box, &QLineEdit::textChanged, this, [this, ref] {
        if (showingStored_)
            emit storedTextShown(ref);
        else
            emit textChanged(ref);
    });
    connect(box, &QLineEdit::textEdited, this, [this, ref] { emit edited(ref); });
    connect(box, &NumberBox::pasteRefused, this, [] { QApplication::beep(); });
    return box;
}

void EditingSurface::showStoredText(ControlRef ref, const QString& text) {
    // The cast yields null for a species box, and also when box() finds no such element, so both
    // are passed over silently.
    auto* line = qobject_cast<QLineEdit*>(box(ref));
    if (line == nullptr)
        return;
    // The flag is one for all boxes: a text set in another rate or level box by a receiver of
    // storedTextShown counts as stored as well. If the box already holds this text, Qt raises no
    // textChanged and so neither signal comes.
    showingStored_ = true;
    line->setText(text);
    showingStored_ = false;
}

void EditingSurface::createLabels() {
    const QFont smallFont = MainWindowLayout::toFont(MainWindowLayout::SmallFont);
    for (const MainWindowLayout::LabelLayout& layout : MainWindowLayout::labels()) {
        QWidget* container = layout.onPanel ? panel(layout.frame) : frame(layout.frame);
        auto* label = new QLabel(fromUtf8(layout.caption), container);
        label->setObjectName(elementName(layout.name, layout.index));
        label->setAutoFillBackground(false);
        label->setAlignment((layout.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        switch (layout.look) {
        case MainWindowLayout::LabelLook::Plain:
            break;
        case MainWindowLayout::LabelLook::SmallGrey:
            label->setFont(smallFont);
            // Taking the colour of the disabled group makes the label look grey even while it is
            // enabled.
            setTextColour(*label, label->palette().color(QPalette::Disabled, QPalette::WindowText));
            break;
        case MainWindowLayout::LabelLook::SmallColoured:
            label->setFont(smallFont);
            setTextColour(*label,
                          QColor(layout.colour.red, layout.colour.green, layout.colour.blue));
            break;
        }
        // The table's rectangle goes in first, because sizeToText starts from its left edge and
        // width. The font was chosen above, so the hint is measured in the right one.
        label->setGeometry(Twips::toPixels(layout.rect));
        if (layout.sizedToText)
            sizeToText(label, layout.centred);
        // One label is added for every table row, in table order; label() and setInitialState rely
        // on equal positions.
        labels_.push_back(label);
    }
}

void EditingSurface::createLines() {
    for (const MainWindowLayout::LineLayout& layout : MainWindowLayout::lines()) {
        auto* line = new QWidget(panel(layout.frame));
        line->setObjectName(elementName(layout.name, layout.index));
        const int top = Twips::toPixels(layout.top);
        // The height is the distance between the two converted ends, so that rounding cannot shift
        // the lower one: a top of 40 and a bottom of 100 pixels give 60. Converting the length by
        // itself could round differently.
        line->setGeometry(Twips::toPixels(layout.left), top, 1,
                          Twips::toPixels(layout.bottom) - top);
        // A line has no enabled look: the same colour in every colour group.
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Dark));
        line->setPalette(palette);
        // A plain QWidget paints nothing of its own; the filled background is what makes the line
        // visible.
        line->setAutoFillBackground(true);
    }
}

void EditingSurface::createForms() {
    const MainWindowLayout::FormsLayout& layout = MainWindowLayout::Forms;
    formsFrame_ = new QGroupBox(fromUtf8(layout.caption), this);
    formsFrame_->setObjectName(fromUtf8(layout.name));
    formsFrame_->setGeometry(Twips::toPixels(layout.rect));
    formsFrame_->setToolTip(QStringLiteral("The forms of Shellos and Gastrodon and the Unown letters met "
                                           "on this route. The record's three other form words "
                                           "(rate_form2 to rate_form4) are never read by the game."));
    formsPanel_ = new QWidget(formsFrame_);
    formsPanel_->setObjectName(fromUtf8(layout.panel));
    formsPanel_->setGeometry(Twips::toPixels(layout.panelRect));
    for (const MainWindowLayout::FormBoxLayout& place : MainWindowLayout::FormBoxes) {
        auto* label = new QLabel(fromUtf8(place.labelCaption), formsPanel_);
        label->setObjectName(fromUtf8(place.labelName));
        label->setGeometry(Twips::toPixels(place.labelRect));
        sizeToText(label, false);
        auto* box = new QComboBox(formsPanel_);
        box->setObjectName(fromUtf8(place.name));
        box->setGeometry(Twips::toPixels(place.rect));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The open list is as wide as its longest entry.
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0));
        const QString description = QString::fromStdString(FormWords::description(place.word));
        box->setToolTip(description);
        box->setAccessibleName(QStringLiteral("FORMS, %1").arg(fromUtf8(FormWords::caption(place.word))));
        box->setAccessibleDescription(description);
        const FormWords::Word word = place.word;
        // The mark is brought up to date before the signal goes out, so receivers find the list's
        // colour and tooltip matching its new entry.
        connect(box, &QComboBox::currentIndexChanged, this, [this, word] {
            markForm(word);
            emit formChanged(word);
        });
        box->installEventFilter(this);
        formBoxes_[static_cast<std::size_t>(word)] = box;
        label->setBuddy(box);
        formLabels_[static_cast<std::size_t>(word)] = label;
    }
}

QComboBox* EditingSurface::formBox(FormWords::Word word) const {
    return formBoxes_[static_cast<std::size_t>(word)];
}

// Marks the list at once, because a new problem does not change the entry and so no index change
// would do it.
void EditingSurface::setStoredFormProblem(FormWords::Word word, const QString& problem) {
    storedFormProblems_[static_cast<std::size_t>(word)] = problem;
    markForm(word);
}

// The regular choices fill the first rows and the stored word's entry comes behind them. With
// three choices, rows 0 to 2 are choices and row 3 is the stored entry; an empty list has index -1
// and is not marked.
void EditingSurface::markForm(FormWords::Word word) {
    QComboBox& box = *formBox(word);
    // The stored word's own entry follows the choices; only it holds the problem.
    const bool storedShown = box.currentIndex() >= static_cast<int>(FormWords::choices(word).size());
    const QString& problem = storedFormProblems_[static_cast<std::size_t>(word)];
    const QString description = QString::fromStdString(FormWords::description(word));
    // Starts from the panel's palette rather than the list's own, so that an error colour set
    // earlier does not carry over.
    QPalette palette = formsPanel_->palette();
    if (storedShown && !problem.isEmpty()) {
        const QColor colour = BoxProblems::errorColour(palette);
        // The disabled group keeps its colour, so a disabled list still looks disabled.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Text, colour);
            palette.setColor(group, QPalette::ButtonText, colour);
        }
        box.setPalette(palette);
        box.setToolTip(problem + QStringLiteral("\n\n") + description);
        box.setAccessibleDescription(problem + QStringLiteral(" ") + description);
        return;
    }
    box.setPalette(palette);
    box.setToolTip(description);
    box.setAccessibleDescription(description);
}

void EditingSurface::setInitialState() {
    for (const auto& elements : controls_) {
        for (QWidget* box : elements)
            box->setEnabled(false);
    }
    for (QComboBox* box : formBoxes_)
        box->setEnabled(false);
    formsPanel_->setEnabled(false);
    // The label arrays start disabled; the single lblPokeRadar does not.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // The position in labels_ is used as the position in the layout table, and an index below
        // 0 marks a label outside any array.
        if (MainWindowLayout::labels()[i].index >= 0)
            labels_[i]->setEnabled(false);
    }

    // The result is used unchecked, so the layout table must keep an lblEncRate with index 5.
    QLabel* note = label("lblEncRate", 5);
    // Two lines; the second begins with two blanks.
    note->setText(QString::fromUtf8("HIGHER VALUE\n  = MORE POKéMON"));
    // createLabels measured the caption from the table; the text set here needs a new measurement.
    sizeToText(note, false);
}

// ---------------------------------------------------------------- what the window asks

QWidget* EditingSurface::box(ControlRef ref) const {
    // The array is checked before it is used as a subscript, and a negative index is turned away
    // before the conversion to an unsigned type would make it huge.
    const auto array = static_cast<std::size_t>(ref.array);
    if (array >= controls_.size() || ref.index < 0 ||
        ref.index >= static_cast<int>(controls_[array].size()))
        return nullptr;
    return controls_[array][static_cast<std::size_t>(ref.index)];
}

// Built from the list as it stands at the first call and then kept, so a later change to
// speciesList_ would not reach it. The member is mutable because this const method fills it.
const SpeciesNameIndex& EditingSurface::speciesNames() const {
    if (!speciesNames_)
        speciesNames_ = std::make_unique<SpeciesNameIndex>(speciesList_->stringList(),
                                                           SpeciesNameIndex::formerSpeciesNames());
    return *speciesNames_;
}

std::optional<ControlRef> EditingSurface::boxOf(const QWidget* widget) const {
    // Climbs from the widget to its parents: a species box's text field is not in the map, but its
    // parent, the combo box, is. The climb ends at the surface, or at null for a widget outside
    // it.
    for (const QWidget* at = widget; at != nullptr && at != this; at = at->parentWidget()) {
        const auto found = boxOf_.find(at);
        if (found != boxOf_.end())
            return found->second;
    }
    return std::nullopt;
}

void EditingSurface::clearBoxes() {
    for (QComboBox* box : formBoxes_) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    for (const auto& elements : controls_) {
        for (QWidget* box : elements) {
            const QSignalBlocker quiet(box);
            if (auto* species = qobject_cast<QComboBox*>(box)) {
                // The text field is an object of its own, and blocking the combo box does not
                // silence it; without this, whatever is connected to the field would still run.
                const QSignalBlocker quietText(species->lineEdit());
                species->setCurrentIndex(-1);
                species->setEditText(QString());
            } else {
                // createEditingBoxes stores only combo boxes and number boxes, so what is not a
                // combo box is a line edit. Another kind of box would break this cast.
                static_cast<QLineEdit*>(box)->clear();
            }
        }
    }
}

void EditingSurface::setEditable(bool editable) {
    // The surface itself stays enabled: it holds nothing but the frames, and a
    // disabled container would disable the frames with it. The frame panels
    // are what keeps the user from the boxes.
    for (int f = 0; f < MainWindowLayout::FrameCount; ++f) {
        const auto which = static_cast<Frame>(f);
        frame(which)->setEnabled(editable);
        panel(which)->setEnabled(editable);
    }
    // Qt keeps a widget that was disabled by itself disabled when its parent is enabled again.
    // Enabling the panels alone would therefore not bring back the boxes that setInitialState
    // disabled.
    for (const auto& elements : controls_) {
        for (QWidget* box : elements)
            box->setEnabled(editable);
    }
    for (QLabel* label : labels_)
        label->setEnabled(editable);
    formsPanel_->setEnabled(editable);
    for (QLabel* label : formLabels_)
        label->setEnabled(editable);
    for (QComboBox* box : formBoxes_)
        box->setEnabled(editable);

    // This comes last. The panels were disabled in their own right above, so they stay disabled
    // when the frames around them are enabled again.
    if (!editable) {
        for (const Frame which : FramesEnabledAgain)
            frame(which)->setEnabled(true);
    }
}

void EditingSurface::setReadOnly(bool readOnly) {
    // The text fields take a read-only state of their own below, but combo boxes have none for
    // their list; for those, and for the FORMS lists, eventFilter goes by this flag.
    readOnly_ = readOnly;
    for (const auto& elements : controls_) {
        for (QWidget* box : elements) {
            if (auto* species = qobject_cast<QComboBox*>(box))
                species->lineEdit()->setReadOnly(readOnly);
            else
                static_cast<QLineEdit*>(box)->setReadOnly(readOnly);
        }
    }
}

bool EditingSurface::refusesWhileReadOnly(const QObject* box, ControlRef ref,
                                          const QEvent& event) const {
    const bool species = MainWindowLayout::isSpeciesBox(ref.array);
    switch (event.type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        // A character without a one-byte code has the code 0, which still counts as a value here,
        // so it is refused like any other typed character.
        const bool changesText = TypedKey::codeOf(key).has_value() ||
                                 key.matches(QKeySequence::Paste) ||
                                 key.matches(QKeySequence::Cut) ||
                                 key.matches(QKeySequence::Undo) ||
                                 key.matches(QKeySequence::Redo) ||
                                 key.matches(QKeySequence::Delete);
        // The keys with which a species box picks another entry or opens its list.
        const bool picksEntry =
            species && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down ||
                        key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown ||
                        key.key() == Qt::Key_F4);
        return changesText || picksEntry;
    }
    // The box's arrow; a click into its text field goes to the field.
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click instead of a press, so it has to
    // be refused too.
    case QEvent::MouseButtonDblClick:
        return species && qobject_cast<const QComboBox*>(box) != nullptr;
    // A combo box steps through its entries with the wheel; a line edit does not change its text
    // by it.
    case QEvent::Wheel:
        return species;
    default:
        return false;
    }
}

void EditingSurface::setKeyTypedHandler(KeyTypedHandler handler) {
    // An empty handler is allowed and means that keyPressed lets each key with a one-byte code
    // through as typed.
    keyTyped_ = std::move(handler);
}

QGroupBox* EditingSurface::frame(Frame frame) const {
    return frames_[static_cast<std::size_t>(frame)];
}

QWidget* EditingSurface::panel(Frame frame) const {
    return panels_[static_cast<std::size_t>(frame)];
}

// The name and the index must both match; a label outside any array is found with the negative
// index its table row holds.
QLabel* EditingSurface::label(std::string_view name, int index) const {
    const auto& layouts = MainWindowLayout::labels();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (layouts[i].name == name && layouts[i].index == index)
            return labels_[i];
    }
    return nullptr;
}

// ---------------------------------------------------------------- the boxes' events

bool EditingSurface::eventFilter(QObject* watched, QEvent* event) {
    // A read-only file's FORMS lists open and change nothing.
    if (readOnly_ && std::find(formBoxes_.begin(), formBoxes_.end(), watched) != formBoxes_.end()) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            // Tab and Shift+Tab go through, so that the keyboard can still leave the list.
            if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
                break;
            // Accepted as well as filtered out, since Qt passes an unaccepted key on to the parent
            // widget.
            event->accept();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            event->accept();
            return true;
        default:
            break;
        }
    }
    // Not taken by the box, the keys reach the window's shortcuts; a press
    // that gets here all the same (Undo being off) does nothing.
    if (undoByWindow_ && !readOnly_ && isUndoOrRedo(*event) &&
        boxOf(qobject_cast<QWidget*>(watched))) {
        // An accepted ShortcutOverride tells Qt that the widget wants the key for itself, and a
        // line edit accepts its undo keys. Leaving it ignored, and keeping the field from seeing
        // it, lets the window's shortcut run.
        if (event->type() == QEvent::ShortcutOverride)
            event->ignore();
        else
            event->accept();
        return true;
    }
    const auto found = boxOf_.find(watched);
    // The text field of a species box is watched too but is not in the map, so apart from the undo
    // keys above its events go on untouched, as do those of the FORMS lists.
    if (found == boxOf_.end())
        return QWidget::eventFilter(watched, event);
    const ControlRef ref = found->second;
    if (readOnly_ && refusesWhileReadOnly(watched, ref, *event)) {
        // A refused turn of the wheel is dropped without a signal; keys and clicks raise one.
        if (event->type() != QEvent::Wheel)
            emit refusedWhileReadOnly(ref);
        event->accept();
        return true;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(watched, ref, *static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        if (!MainWindowLayout::isSpeciesBox(ref.array) &&
            isLossOfFocus(*static_cast<QWidget*>(watched), *static_cast<QFocusEvent*>(event)))
            emit focusLost(ref);
        // Returning false lets the box handle its own loss of focus, which happens after the
        // receivers of focusLost have run.
        return false;
    default:
        return false;
    }
}

bool EditingSurface::keyPressed(QObject* box, ControlRef ref, QKeyEvent& event) {
    // The replacement sent below comes back through the event filter. Without this check it would
    // be given to the handler a second time, and could be replaced again without end.
    if (redelivering_)
        return false;
    // No code means that the key types nothing, such as an arrow key, and the box handles it
    // itself.
    const std::optional<int> code = TypedKey::codeOf(event);
    if (!code)
        return false;
    // Asked again here because keys that come through SpeciesListKeys have not passed
    // refusesWhileReadOnly.
    if (readOnly_) {
        emit refusedWhileReadOnly(ref);
        event.accept();
        return true;
    }
    // A character without a one-byte code is never typed into a box.
    int answer = 0;
    if (*code != 0)
        answer = keyTyped_ ? keyTyped_(ref, *code) : *code;
    // An unchanged code lets the original event go on to the box. If the handler answers 65 to a
    // typed 97, the original is used up and a key press for 65 is sent instead; an answer of 0
    // uses up the key.
    if (answer == *code && answer != 0)
        return false;
    if (const std::unique_ptr<QKeyEvent> replacement = TypedKey::keyPressFor(answer)) {
        redelivering_ = true;
        // sendEvent delivers before it returns, so the flag covers exactly this one key and
        // whatever its receivers do meanwhile. It does not take ownership, so the unique_ptr still
        // deletes the event.
        QCoreApplication::sendEvent(box, replacement.get());
        redelivering_ = false;
    }
    event.accept();
    return true;
}

} // namespace fernwick
