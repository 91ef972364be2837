// A random number generator whose every step is written out here, so that one
// seed gives the same numbers on every machine, compiler and library: PCG32
// (O'Neill's permuted congruential generator, XSH RR output, 64-bit state), and
// a mapping of its numbers to a range without bias.
#pragma once

#include <cstdint>

namespace fernwick {

class SeededRandom {
public:
    // PCG32's default stream, whose increment is 1442695040888963407.
    static constexpr std::uint64_t DefaultStream = 721347520444481703ULL;

    // The state from the seed as PCG32's reference seeding (pcg32_srandom)
    // makes it on the stream.
    explicit SeededRandom(std::uint64_t seed, std::uint64_t stream = DefaultStream);

    // The next 32-bit number.
    [[nodiscard]] std::uint32_t next();
    // A number from 0 to bound - 1, each as likely (bound at least 1): numbers
    // below 2^32 mod bound are thrown away and drawn again, the rest taken mod bound.
    [[nodiscard]] std::uint32_t below(std::uint32_t bound);

private:
    static constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
    std::uint64_t state_ = 0;
    std::uint64_t increment_;
};

} // namespace fernwick
