// The file chooser: the Open and Save As dialogs, given a caption, a filter
// list, an initial folder and flags, handing back the chosen path or nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace fernwick {

class clsCommonDialog {
public:
    // Flags understood by the dialogs.
    static constexpr int OFN_OVERWRITEPROMPT = 0x0002;
    static constexpr int OFN_HIDEREADONLY = 0x0004;
    static constexpr int OFN_PATHMUSTEXIST = 0x0800;
    static constexpr int OFN_FILEMUSTEXIST = 0x1000;

    // What one dialog is asked to do; the dialog function fills in the answer.
    struct Request {
        enum class Kind { Open, Save };
        Kind kind = Kind::Open;
        QWidget* owner = nullptr;
        QString title;
        QString initialDir;
        // Description and pattern of each filter, in the order given.
        std::vector<std::pair<QString, QString>> filters;
        int flags = 0;
        QString fileName;    // in: the name proposed (Save); out: the chosen path
        int filterIndex = 1; // in: the filter to start on; out: the one chosen (1-based)
    };
    // Shows a dialog for the request; returns true when the user confirmed a file.
    using DialogFunction = std::function<bool(Request&)>;

    // The real dialog: Qt's file dialog.
    [[nodiscard]] static bool qtFileDialog(Request& request);

    explicit clsCommonDialog(DialogFunction dialog = &clsCommonDialog::qtFileDialog);

    QString ShowOpen(QWidget* hwnd, const QString& Title, const QString& InitDir = QString(),
                     const QString& Filter = QStringLiteral("All Files (*.*)|*.*|"),
                     int flags = 6148);
    // Throws std::invalid_argument, before any dialog is shown, when FileName
    // is longer than 128 characters.
    QString ShowSave(QWidget* hwnd, const QString& Title, const QString& FileName = QString(),
                     const QString& InitDir = QString(), const QString& Filter = QString(),
                     int flags = 6146);
    // The 1-based filter of the last confirmed dialog; 0 before any.
    [[nodiscard]] int FilterIndex() const noexcept { return filterIndex_; }

    // "desc|pattern|desc|pattern" (the last "|" optional) as description and
    // pattern pairs.
    [[nodiscard]] static std::vector<std::pair<QString, QString>>
    splitFilter(const QString& filter);

private:
    DialogFunction dialog_;
    QString rememberedPath_;
    int filterIndex_ = 0;
    int dialogFilterIndex_ = 1; // where the next dialog of this instance starts
};

} // namespace fernwick
