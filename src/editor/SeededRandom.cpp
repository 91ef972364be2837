/*
 * Advances a 64-bit linear congruential state and scrambles the state before each step into a
 * 32-bit number, which below() maps to a range by redrawing.
 */
#include "editor/SeededRandom.h"

namespace fernwick {

// The lowest bit is set because the increment must be odd for the state to run through its full
// period.
SeededRandom::SeededRandom(std::uint64_t seed, std::uint64_t stream)
    : increment_((stream << 1U) | 1U) {
    (void)next();
    // The seed goes in between two steps, so that the second one mixes it before the first number
    // is drawn.
    state_ += seed;
    (void)next();
}

std::uint32_t SeededRandom::next() {
    const std::uint64_t old = state_;
    state_ = old * Multiplier + increment_;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    // The mask turns a left shift by 32, undefined for a 32-bit value, into one by 0 when rotation
    // is 0.
    return (shifted >> rotation) | (shifted << ((32U - rotation) & 31U));
}

std::uint32_t SeededRandom::below(std::uint32_t bound) {
    // Unsigned wraparound gives 2^32 mod bound without 64-bit arithmetic: for bound 10 it is 6, so
    // 0 to 5 are drawn again.
    const std::uint32_t threshold = (0U - bound) % bound;
    for (;;) {
        const std::uint32_t value = next();
        if (value >= threshold) {
            return value % bound;
        }
    }
}

} // namespace fernwick
