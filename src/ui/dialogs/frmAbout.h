// The About window: the program's name, version and purpose.
#pragma once

#include <QDialog>
#include <QPointer>

class QCloseEvent;
class QLabel;
class QPushButton;

namespace fernwick {

// A top-level tool window, shown not modal and without an owner. It deletes
// itself when closed. OK, Enter, Esc, the close box or Alt+F4 enable mainWindow
// again; being closed for any other reason enables nothing.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* mainWindow);
    ~frmAbout() override;

private:
    void createControls();
    void Form_Load();
    void cmdOK_Click();
    // Esc: OK is the window's cancel button too.
    void reject() override;
    // Only a close the user asks for enables mainWindow.
    void closeEvent(QCloseEvent* event) override;

    QPointer<QWidget> mainWindow_;
    QPushButton* cmdOK_ = nullptr;
    QWidget* Line1_ = nullptr;
    QLabel* lblDescription_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblThanks_ = nullptr;
    QLabel* lblLicence_ = nullptr;
};

} // namespace fernwick
