// The crash tests' kills: a write runs again and again in a child process,
// which is killed with SIGKILL at random moments after it started writing; after
// each kill the test reads the file with its own checks and says which of the
// two versions it held, the old file or the new one. Across the kills both must
// have been seen, or the kills fell only before the first write finished (or
// only after the last) and showed nothing about a write cut short.
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace fernwick {

class KillHarness {
public:
    enum class Held { Old, New };

    struct Plan {
        int kills = 0;
        std::uint32_t seed = 0;
        // Each kill falls at a moment between 0 and this after the child began
        // its writes, uniformly.
        std::chrono::microseconds latest{0};
    };

    explicit KillHarness(Plan plan) : plan_(plan) {}

    // The mean time of one call of `write`, over `times` calls (given 0, 1, ...):
    // for a plan whose kills fall anywhere in the first few writes of a child,
    // however long a write takes in this build.
    [[nodiscard]] static std::chrono::microseconds
    durationOf(int times, const std::function<void(int)>& write);

    // For each kill: `prepare` (when given) in this process, then a child that
    // runs `writeUntilKilled`, killed at its moment; then `inspect(kill)`, which
    // checks the file with the test's QVERIFYs and calls held() once. Stops at
    // the first failure. False when a check failed, a child ended by itself,
    // an inspection said nothing, or one version was never seen (each told by
    // a failure of the running test).
    [[nodiscard]] bool run(const std::function<void()>& writeUntilKilled,
                           const std::function<void(int kill)>& inspect,
                           const std::function<void()>& prepare = {});

    // What the file held after the kill being inspected.
    void held(Held version);

    [[nodiscard]] int seen(Held version) const;
    // What each kill left, in order.
    [[nodiscard]] const std::vector<Held>& kills() const noexcept { return held_; }
    // "N old, M new", for a test's messages.
    [[nodiscard]] QString summary() const;

private:
    // Forks, lets the child write, kills it; false (with a failure) when it
    // could not be forked or ended by itself.
    [[nodiscard]] bool killOne(const std::function<void()>& writeUntilKilled,
                               std::chrono::microseconds wait, int kill);

    Plan plan_;
    std::vector<Held> held_;
};

} // namespace fernwick
