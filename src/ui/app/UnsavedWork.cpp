/*
 * Keeps or asks about unsaved edits when the session ends or SIGTERM arrives. A commit request is
 * answered before its slot returns, while a SIGTERM travels as a byte through a process-wide
 * socket pair to a notifier, which keeps the route and then calls end_. Where no question is
 * asked, both ways meet in keepUnsavedRoute.
 */
#include "ui/app/UnsavedWork.h"

#include "ui/app/RecoveryFile.h"
#include "ui/window/EditingWindow.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <utility>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace fernwick {

namespace {

#ifndef _WIN32
// The two ends of the pipe from the signal handler to the event loop: the
// handler writes to [0], the notifier reads [1].
int signalPipe[2] = {-1, -1};
struct sigaction previousAction {};

// Only what a signal handler may do: write one byte, keep errno.
void onTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}
#endif

} // namespace

UnsavedWork::UnsavedWork(EditingWindow& window, QString folder, std::function<void()> end)
    : QObject(&window.widget()), window_(window), alive_(&window.widget()),
      folder_(std::move(folder)), end_(std::move(end)) {
    if (!end_)
        end_ = [] { QApplication::exit(128 + 15); };
    // Direct, because the manager must have its answer before the signal returns.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &UnsavedWork::commitDataRequested,
            Qt::DirectConnection);
#ifndef _WIN32
    // The pair is made once and reused by later objects. If that fails, notifier_ stays null,
    // which tells the destructor that no action was replaced.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    // Non-blocking, so that a full buffer cannot hang the handler and the draining read ends once
    // the buffer is empty.
    for (const int end : signalPipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &UnsavedWork::terminationSignalled);
    // Installed last, when the notifier is already there to read the byte.
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &previousAction);
#endif
}

UnsavedWork::~UnsavedWork() {
#ifndef _WIN32
    if (notifier_ != nullptr)
        ::sigaction(SIGTERM, &previousAction, nullptr);
#endif
}

bool UnsavedWork::answerCommitRequest(bool mayAsk) {
    if (alive_ == nullptr)
        return true;
    if (mayAsk)
        return window_.mayEnd();
    keepUnsavedRoute();
    return true;
}

void UnsavedWork::keepUnsavedRoute() {
    if (alive_ == nullptr)
        return;
    // Without unsaved edits nothing is written, and a recovery file already there stays as it is.
    if (const std::optional<UnsavedRoute> route = window_.unsavedRoute())
        RecoveryFile::write(*route, folder_);
}

void UnsavedWork::commitDataRequested(QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();
    const bool mayEnd = answerCommitRequest(mayAsk);
    // Interaction that was granted is handed back once the question is answered.
    if (mayAsk)
        manager.release();
    if (!mayEnd)
        manager.cancel();
}

void UnsavedWork::terminationSignalled() {
#ifndef _WIN32
    char bytes[16];
    while (::read(signalPipe[1], bytes, sizeof bytes) > 0) {
    }
#endif
    keepUnsavedRoute();
    end_();
}

} // namespace fernwick
