/*
 * Runs a write in a forked child, cuts it short with SIGKILL and has the test judge the file left
 * behind, once per kill of the plan. Each round draws its wait from one seeded generator, forks,
 * kills and reaps the child, then calls the inspection, which reports by adding to held_. That
 * list is the shared state: its growth shows whether the inspection reported exactly once, and its
 * final counts decide whether the run showed anything. A failure goes to the running Qt test and
 * ends the run.
 */
#include "tests/support/KillHarness.h"

#include <QTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fernwick {

namespace {

// The exit statuses of a child that did not wait to be killed.
constexpr int WriteReturned = 90;
constexpr int WriteThrew = 91;

// qFail records the failure and comes back, so each caller must return false itself.
void fail(const QString& message) {
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace

std::chrono::microseconds KillHarness::durationOf(int times,
                                                  const std::function<void(int)>& write) {
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        write(i);
    }
    const auto total = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    // Rounded down to whole microseconds: 3 calls in 10 give 3. Without calls nothing is divided
    // by zero.
    return times > 0 ? total / times : total;
}

bool KillHarness::run(const std::function<void()>& writeUntilKilled,
                      const std::function<void(int kill)>& inspect,
                      const std::function<void()>& prepare) {
    held_.clear();
    std::mt19937 random(plan_.seed);
    std::uniform_int_distribution<long long> wait(0, plan_.latest.count());
    for (int kill = 0; kill < plan_.kills; ++kill) {
        if (prepare) {
            prepare();
            // A QVERIFY that fails in a callback returns from that callback alone, so the outcome
            // has to be asked for here.
            if (QTest::currentTestFailed()) {
                return false;
            }
        }
        if (!killOne(writeUntilKilled, std::chrono::microseconds(wait(random)), kill)) {
            return false;
        }
        const std::size_t before = held_.size();
        inspect(kill);
        if (QTest::currentTestFailed()) {
            return false;
        }
        if (held_.size() != before + 1) {
            fail(QString(
                     "after kill %1 the test said %2 times which version the file held, not once")
                     .arg(kill)
                     .arg(held_.size() - before));
            return false;
        }
    }
    if (seen(Held::Old) == 0 || seen(Held::New) == 0) {
        fail(QString("the kills never fell on both sides of a write (%1): they came too early or "
                     "too late to "
                     "show a write cut short")
                 .arg(summary()));
        return false;
    }
    return true;
}

bool KillHarness::killOne(const std::function<void()>& writeUntilKilled,
                          std::chrono::microseconds wait, int kill) {
    // The child writes a byte here once it begins, so that its moment is
    // counted from its first write, not from the fork, which costs tens of
    // milliseconds in a sanitized build.
    int started[2];
    if (pipe(started) != 0) {
        fail("a pipe to the child could not be made");
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(started[0]);
        close(started[1]);
        fail(QString("kill %1: the child could not be forked").arg(kill));
        return false;
    }
    if (child == 0) {
        close(started[0]);
        const char go = 'w';
        static_cast<void>(::write(started[1], &go, 1));
        close(started[1]);
        try {
            writeUntilKilled();
        } catch (...) {
            // _exit skips the exit handlers and the unflushed stream buffers that the fork copied
            // from the parent, which would otherwise run or be written twice.
            _exit(WriteThrew);
        }
        _exit(WriteReturned);
    }
    // With the parent's copy of the write end closed, a child that dies before sending its byte
    // gives end of file; otherwise the read below would block forever.
    close(started[1]);
    char go = 0;
    while (read(started[0], &go, 1) < 0 && errno == EINTR) {
    }
    close(started[0]);
    std::this_thread::sleep_for(wait);
    ::kill(child, SIGKILL);
    int status = 0;
    // The dead child keeps its process id until it is reaped here, so the signal cannot reach
    // another process; afterwards the child can no longer write while the file is inspected.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            fail(QString("kill %1: the child could not be waited for").arg(kill));
            return false;
        }
    }
    if (!WIFSIGNALED(status)) {
        fail(QString("kill %1: the child ended by itself with %2 (%3 returned, %4 threw) before it "
                     "was killed")
                 .arg(kill)
                 .arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1)
                 .arg(WriteReturned)
                 .arg(WriteThrew));
        return false;
    }
    return true;
}

void KillHarness::held(Held version) {
    held_.push_back(version);
}

int KillHarness::seen(Held version) const {
    return static_cast<int>(std::count(held_.begin(), held_.end(), version));
}

QString KillHarness::summary() const {
    return QString("%1 old, %2 new").arg(seen(Held::Old)).arg(seen(Held::New));
}

} // namespace fernwick
