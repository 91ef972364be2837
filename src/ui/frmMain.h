// The main window: the route list, the editing surface with its eleven frames
// of control arrays, the scroll bar that shifts the surface, File and Help.
#pragma once

#include "data/RouteBlockLayout.h"
#include "editor/RouteRecord.h"
#include "ui/MainWindowLayout.h"
#include "ui/WidgetRouteForm.h"
#include "ui/clsCommonDialog.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollBar;
class QStringListModel;

namespace fernwick {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The editing boxes by array and index; nullptr for an index the array
    // does not have, and from speciesBox or numberBox for a box of the other kind.
    [[nodiscard]] QWidget* control(ControlRef ref) const;
    [[nodiscard]] QComboBox* speciesBox(ControlRef ref) const;
    [[nodiscard]] QLineEdit* numberBox(ControlRef ref) const; // rate and level boxes

    [[nodiscard]] QListWidget* routeList() const { return lstRoutes_; }
    [[nodiscard]] QScrollBar* scrollBar() const { return HScroll_; }
    [[nodiscard]] QWidget* viewport() const { return picMain_; }
    [[nodiscard]] QWidget* surface() const { return picControls_; }
    [[nodiscard]] QGroupBox* frame(MainWindowLayout::Frame frame) const;
    [[nodiscard]] QWidget* panel(MainWindowLayout::Frame frame) const;
    // In the order of MainWindowLayout::labels() and MainWindowLayout::lines().
    [[nodiscard]] const std::vector<QLabel*>& labels() const { return labels_; }
    [[nodiscard]] const std::vector<QWidget*>& lines() const { return lines_; }
    // The one species list that every species box shows.
    [[nodiscard]] QStringListModel* speciesList() const { return speciesList_; }

    [[nodiscard]] QMenu* mnuFile() const { return mnuFile_; }
    [[nodiscard]] QAction* mnuOpen() const { return mnuOpen_; }
    [[nodiscard]] QAction* mnuSave() const { return mnuSave_; }
    [[nodiscard]] QAction* mnuSep1() const { return mnuSep1_; }
    [[nodiscard]] QAction* mnuExit() const { return mnuExit_; }
    [[nodiscard]] QMenu* mnuHelp() const { return mnuHelp_; }
    [[nodiscard]] QAction* mnuHowTo() const { return mnuHowTo_; }
    [[nodiscard]] QAction* mnuAbout() const { return mnuAbout_; }

    // While set, the events of the editing boxes go to the probe instead of the
    // handlers, so that tests can watch the plumbing and answer key codes.
    struct EventProbe {
        std::function<int(ControlRef, int code)> keyTyped;
        std::function<void(ControlRef)> textChanged;
        std::function<void(ControlRef)> focusLost;
    };
    void setEventProbe(EventProbe probe);

    // The file chooser that Open asks for an archive (Qt's file dialog unless
    // replaced), and what shows a warning (a message box titled "Fernwick").
    void setFileDialog(clsCommonDialog::DialogFunction dialog);
    using WarningPresenter = std::function<void(const QString& message)>;
    void setWarningPresenter(WarningPresenter presenter);
    // The archive in use: empty until the first Open that chose a file.
    [[nodiscard]] const QString& archivePath() const { return ArchivePath_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    // One handler per event; an event of a control array passes the element.
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuExit_Click();
    void mnuHowTo_Click();
    void mnuAbout_Click();
    void lstRoutes_Click(); // a row was selected, by a click or with the arrow keys
    void HScroll_Change();
    // A key-typed handler gets the typed character's code before the box does
    // and returns the code the box is to process; 0 swallows the key.
    int numberBoxKeyTyped(ControlRef box, int code);
    void numberBoxTextChanged(ControlRef box);
    void numberBoxFocusLost(ControlRef box);
    int speciesBoxKeyTyped(ControlRef box, int code);

private:
    void setUpWindow();
    void createMenus();
    void createRouteList();
    void createEditingSurface();
    void createFrames();
    void createEditingBoxes();
    void createLabels();
    void createLines();
    void createScrollBar();
    void setTabOrderOfControls();
    void setInitialState();
    void disableForHelpWindow();

    QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut, void (frmMain::*handler)());
    QComboBox* createSpeciesBox(ControlRef ref, QWidget* panel);
    QLineEdit* createNumberBox(ControlRef ref, QWidget* panel);
    [[nodiscard]] QLabel* label(std::string_view name, int index) const;

    // The dispatch of the editing boxes' events to their handlers.
    bool keyPressed(QObject* box, ControlRef ref, QKeyEvent& event);
    bool scrollBarKeyPressed(const QKeyEvent& event);
    int raiseKeyTyped(ControlRef box, int code);
    void raiseTextChanged(ControlRef box);
    void raiseFocusLost(ControlRef box);

    QWidget* client_ = nullptr; // the client area below the menu bar
    QMenu* mnuFile_ = nullptr;
    QAction* mnuOpen_ = nullptr;
    QAction* mnuSave_ = nullptr;
    QAction* mnuSep1_ = nullptr;
    QAction* mnuExit_ = nullptr;
    QMenu* mnuHelp_ = nullptr;
    QAction* mnuHowTo_ = nullptr;
    QAction* mnuAbout_ = nullptr;
    QListWidget* lstRoutes_ = nullptr;
    QWidget* picMain_ = nullptr;
    QWidget* picControls_ = nullptr;
    QScrollBar* HScroll_ = nullptr;
    std::array<QGroupBox*, MainWindowLayout::FrameCount> frames_{};
    std::array<QWidget*, MainWindowLayout::FrameCount> panels_{};
    QStringListModel* speciesList_ = nullptr;
    std::array<std::vector<QWidget*>, ControlArrayCount> controls_;
    std::unordered_map<const QObject*, ControlRef> boxOf_; // the boxes the filter watches
    std::vector<QLabel*> labels_;
    std::vector<QWidget*> lines_;

    // Opening, loading and saving.
    void enterArchiveOpenState();
    void showWarning(const QString& message);
    QString ArchivePath_;
    RouteRecord route_;
    WidgetRouteForm routeForm_{*this}; // the boxes as loading and saving see them
    clsCommonDialog::DialogFunction fileDialog_ = &clsCommonDialog::qtFileDialog;
    WarningPresenter warningPresenter_;

    EventProbe probe_;
    bool redelivering_ = false; // a replaced key is on its way to its box
    bool shownBefore_ = false;
    // The control that had the focus when a help window disabled the window.
    QPointer<QWidget> focusBeforeHelp_;
};

} // namespace fernwick
