// What becomes of the window's unsaved edits when the program is asked to end
// from outside. The session manager's commit request at logout asks the user
// as closing does (and cancels the logout on Cancel), or, when it allows no
// question, keeps the edits in the recovery file. SIGTERM keeps them in the
// recovery file and ends the program; the signal is taken by a handler that
// only writes a byte to a pipe, and the rest is done in the event loop
// (POSIX only; on Windows there is no SIGTERM to take).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QSessionManager;
class QSocketNotifier;

namespace fernwick {

class EditingWindow;

class UnsavedWork final : public QObject {
    Q_OBJECT
public:
    // `end` ends the program after SIGTERM (QApplication::exit with 128 + 15
    // unless a test gives its own); the recovery file goes to `folder`.
    UnsavedWork(EditingWindow& window, QString folder, std::function<void()> end = {});
    ~UnsavedWork() override;
    UnsavedWork(const UnsavedWork&) = delete;
    UnsavedWork& operator=(const UnsavedWork&) = delete;

    // The commit request's answer: with mayAsk, the unsaved question, false
    // for Cancel; without, the route kept in the recovery file, true.
    bool answerCommitRequest(bool mayAsk);
    // Keeps the window's unsaved route, if any, in the recovery file.
    void keepUnsavedRoute();

private:
    void commitDataRequested(QSessionManager& manager);
    void terminationSignalled();

    EditingWindow& window_;
    QPointer<QWidget> alive_; // the window, gone once it was deleted
    QString folder_;
    std::function<void()> end_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace fernwick
