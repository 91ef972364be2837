// The main window: File and Help, the route list, the editing surface on its
// viewport, the scroll bar that shifts the surface, and the archive in use.
#pragma once

#include "data/ControlArrays.h"
#include "editor/RouteRecord.h"
#include "ui/clsCommonDialog.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QKeyEvent;
class QListWidget;
class QMenu;
class QScrollBar;

namespace fernwick {

class EditingSurface;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The file chooser that Open asks for an archive; Qt's file dialog unless replaced.
    void setFileDialog(clsCommonDialog::DialogFunction dialog);
    // The archive in use: empty until the first Open that chose a file.
    [[nodiscard]] const QString& archivePath() const { return ArchivePath_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setUpWindow();
    void createMenus();
    void createRouteList();
    void createEditingSurface();
    void createScrollBar();
    void setTabOrderOfControls();
    void setInitialState();

    QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut, void (frmMain::*handler)());
    bool scrollBarKeyPressed(const QKeyEvent& event);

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

    // Switches the window between "nothing to edit" and "a route to edit": the
    // route list, Save and its separator, and the editing surface. Disabling
    // also gives the caption back its bare "Fernwick".
    void SetControlsEnabled(bool enabled);
    void enterArchiveOpenState();
    void disableForHelpWindow();
    void showWarning(const QString& message);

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
    QWidget* picMain_ = nullptr; // the viewport
    EditingSurface* picControls_ = nullptr;
    QScrollBar* HScroll_ = nullptr;

    QString ArchivePath_;
    EncounterFile archive_; // what Open found at ArchivePath_
    RouteRecord route_;
    clsCommonDialog::DialogFunction fileDialog_ = &clsCommonDialog::qtFileDialog;

    bool shownBefore_ = false;
    // The control that had the focus when a help window disabled the window.
    QPointer<QWidget> focusBeforeHelp_;
};

} // namespace fernwick
