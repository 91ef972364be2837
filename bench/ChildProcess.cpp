/*
 * Starts a program, collects its two output streams and reports its exit code. The parent keeps
 * only the read ends of two pipes and empties both through one poll loop before it waits for the
 * child. That order matters: a child blocked on a full pipe would never exit, so waiting first
 * could hang both processes.
 */
#include "bench/ChildProcess.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fernwick {

namespace {

// Both ends close on exec; the child's copies are made by the file actions.
bool openPipe(std::array<int, 2>& ends) {
    return ::pipe2(ends.data(), O_CLOEXEC) == 0;
}

// Reads both pipes until each is at its end.
void drain(int out, std::string& outText, int err, std::string& errText) {
    std::array<pollfd, 2> ends{{{out, POLLIN, 0}, {err, POLLIN, 0}}};
    std::array<std::string*, 2> texts{&outText, &errText};
    std::array<char, 65536> buffer{};
    int open = 2;
    while (open > 0) {
        if (::poll(ends.data(), ends.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (std::size_t i = 0; i < ends.size(); ++i) {
            // A hangup sets revents too, even with no data left, so the read below gets its 0 and
            // the end is noticed.
            if (ends[i].fd < 0 || ends[i].revents == 0)
                continue;
            const ssize_t got = ::read(ends[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                texts[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // poll skips negative descriptors, so the loop goes on waiting for the other pipe
                // alone.
                ends[i].fd = -1;
                --open;
            }
        }
    }
}

} // namespace

namespace ChildProcess {

Outcome run(const std::vector<std::string>& arguments) {
    Outcome outcome;
    std::array<int, 2> out{-1, -1};
    std::array<int, 2> err{-1, -1};
    if (arguments.empty() || !openPipe(out) || !openPipe(err))
        return outcome;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    pid_t child = -1;
    const int started = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends must be closed by now: while one stayed open, read would never
    // return 0 and drain would not end.
    if (started == 0)
        drain(out[0], outcome.out, err[0], outcome.err);
    ::close(out[0]);
    ::close(err[0]);
    if (started != 0)
        return outcome;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return outcome;
    }
    // Only the low 8 bits of the status arrive, so exit(257) gives 1; death by a signal leaves -1.
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

} // namespace ChildProcess

} // namespace fernwick
