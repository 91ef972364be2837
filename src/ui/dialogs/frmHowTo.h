// The How-To window: the seven steps of the work around the program.
#pragma once

#include <QDialog>
#include <QPointer>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace fernwick {

// A top-level tool window, shown not modal and without an owner. It deletes
// itself when closed. OK, Enter, the close box or Alt+F4 enable mainWindow
// again; Esc does nothing; being closed for any other reason enables nothing.
class frmHowTo : public QDialog {
    Q_OBJECT
public:
    explicit frmHowTo(QWidget* mainWindow);
    ~frmHowTo() override;

private:
    void createControls();
    void Form_Load();
    void cmdOk_Click();
    // The window has no cancel button: Esc is swallowed.
    void keyPressEvent(QKeyEvent* event) override;
    // Only a close the user asks for enables mainWindow.
    void closeEvent(QCloseEvent* event) override;

    QPointer<QWidget> mainWindow_;
    QPushButton* cmdOk_ = nullptr;
    QWidget* Line1_ = nullptr;
    QLabel* lblHowTo_ = nullptr;
};

} // namespace fernwick
