// The editing surface picControls on the main window's viewport: the eleven
// frames with their panels, the 109 editing boxes, their labels and lines, built
// from the layout tables, and the FORMS frame with its three lists; it hands on
// the events of its boxes with their ControlRef.
#pragma once

#include "data/record/ControlArrays.h"
#include "data/record/FormWords.h"
#include "ui/common/MainWindowLayout.h"
#include "ui/surface/WidgetRouteForm.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QStringListModel;

namespace fernwick {

class SpeciesNameIndex;

// The object name of an editing box: "txtLevelMinOR(2)" for an element of an
// array, "txtEncRateWalk" for a single rate box.
[[nodiscard]] QString controlName(ControlRef ref);

class EditingSurface final : public QWidget {
    Q_OBJECT
public:
    // The surface starts as the window starts: every box and every label array
    // disabled, the frames and their panels enabled.
    explicit EditingSurface(QWidget* viewport);
    ~EditingSurface() override;

    // The box of an element: a combo box for a species array, a line edit for
    // a rate or level; nullptr for an index the array does not have.
    [[nodiscard]] QWidget* box(ControlRef ref) const;
    // The element whose box is `widget` or holds it (a species box's text
    // field); nothing for any other widget, nullptr included.
    [[nodiscard]] std::optional<ControlRef> boxOf(const QWidget* widget) const;

    // The list of the FORMS frame that edits a form word.
    [[nodiscard]] QComboBox* formBox(FormWords::Word word) const;
    // What is wrong with the word the list was loaded with (FormWords::
    // storedProblem; empty for none): while the list shows that stored entry,
    // its text is in the error colour and its tooltip says why first.
    void setStoredFormProblem(FormWords::Word word, const QString& problem);

    // The species boxes' one list, sorted for the type-ahead; made when first
    // asked for.
    [[nodiscard]] const SpeciesNameIndex& speciesNames() const;

    // Empties every box, without raising the boxes' events: no rule runs, and
    // the surf rate box stays empty too.
    void clearBoxes();

    // The boxes as loading, saving and the field rules see them.
    [[nodiscard]] RouteForm& routeForm() { return routeForm_; }

    // Puts a value a record holds into a rate or level box as it is: the box
    // raises storedTextShown instead of textChanged, so no change rule runs.
    void showStoredText(ControlRef ref, const QString& text);

    // Sets the enabled state of the frames and their panels, every editing box
    // and every label (lines have no enabled look and are passed over). When
    // disabling, the eleven frames are enabled again, so that their captions
    // read normally while the panels inside them still take no input.
    void setEditable(bool editable);

    // A read-only surface shows its boxes as they are, enabled, so that their
    // text can be selected and copied, but refuses every change by the user:
    // typing, pasting, cutting, undoing, and in a species box picking another
    // entry from its list, by the keyboard, the mouse or the wheel. A key or
    // click so refused raises refusedWhileReadOnly. The program still sets the
    // boxes as before (a load, clearBoxes).
    void setReadOnly(bool readOnly);
    [[nodiscard]] bool isReadOnly() const { return readOnly_; }

    // While on, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in a box are the window's Undo
    // and Redo of whole steps, not the box's own undo of its typing.
    void setUndoByWindow(bool byWindow) { undoByWindow_ = byWindow; }

    // Gets the typed character's code before the box does and returns the code
    // the box is to process; 0 swallows the key. Called at once, for every key
    // that types a character with a one-byte code; without a handler every key
    // goes to its box as typed.
    using KeyTypedHandler = std::function<int(ControlRef box, int code)>;
    void setKeyTypedHandler(KeyTypedHandler handler);

signals:
    // A rate or level box's text changed, by typing or by the program; raised
    // before the change returns, so that a handler that sets another box's text
    // sees that box's event nested inside this one.
    void textChanged(fernwick::ControlRef box);
    // The focus left a rate or level box for another control of the window:
    // Tab, Shift+Tab, a click. A menu, another window or a box being disabled
    // takes no focus in this sense.
    void focusLost(fernwick::ControlRef box);
    // The user changed a rate or level box's text: typed, pasted, cut, deleted,
    // undid or dropped text. The program's own changes raise only textChanged.
    void edited(fernwick::ControlRef box);
    // A species box's text or selected entry changed, by the user or the program.
    void speciesChanged(fernwick::ControlRef box);
    // A FORMS list's entry changed, by the user or the program.
    void formChanged(fernwick::FormWords::Word word);
    // A rate or level box's text changed to a value of the record (showStoredText).
    void storedTextShown(fernwick::ControlRef box);
    // The user tried to change a box of a read-only surface.
    void refusedWhileReadOnly(fernwick::ControlRef box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFrames();
    void createEditingBoxes();
    void createLabels();
    void createLines();
    void createForms();
    // The list's mark as its entry and the stored word's problem ask.
    void markForm(FormWords::Word word);
    void setInitialState();

    QComboBox* createSpeciesBox(ControlRef ref, QWidget* panel);
    QLineEdit* createNumberBox(ControlRef ref, QWidget* panel);
    [[nodiscard]] QGroupBox* frame(MainWindowLayout::Frame frame) const;
    [[nodiscard]] QWidget* panel(MainWindowLayout::Frame frame) const;
    [[nodiscard]] QLabel* label(std::string_view name, int index) const;

    // True when the key press is used up here: swallowed, or replaced by the
    // handler's code and that key sent on to the box instead.
    bool keyPressed(QObject* box, ControlRef ref, QKeyEvent& event);
    // True when the event is a change the read-only surface refuses.
    [[nodiscard]] bool refusesWhileReadOnly(const QObject* box, ControlRef ref,
                                            const QEvent& event) const;

    std::array<QGroupBox*, MainWindowLayout::FrameCount> frames_{};
    std::array<QWidget*, MainWindowLayout::FrameCount> panels_{};
    QStringListModel* speciesList_ = nullptr; // the one list every species box shows
    mutable std::unique_ptr<SpeciesNameIndex> speciesNames_;
    std::array<std::vector<QWidget*>, ControlArrayCount> controls_;
    std::unordered_map<const QObject*, ControlRef> boxOf_; // the boxes the filter watches
    std::vector<QLabel*> labels_; // in the order of MainWindowLayout::labels()
    QGroupBox* formsFrame_ = nullptr;
    QWidget* formsPanel_ = nullptr;
    std::array<QLabel*, FormWords::WordCount> formLabels_{};
    std::array<QString, FormWords::WordCount> storedFormProblems_{};
    std::array<QComboBox*, FormWords::WordCount> formBoxes_{};

    WidgetRouteForm routeForm_{*this};
    KeyTypedHandler keyTyped_;
    bool redelivering_ = false; // a replaced key is on its way to its box
    bool showingStored_ = false; // showStoredText is setting a box's text
    bool readOnly_ = false;
    bool undoByWindow_ = false;
};

} // namespace fernwick
