// The time of day as the program sees it, and the pseudo-random numbers seeded from it.
#pragma once

#include <cstdint>
#include <functional>

class Clock {
public:
    static constexpr double TicksPerSecond = 18.2065;
    // Seconds since local midnight, from the host clock.
    static double HostSeconds();
    // Seconds since 1970 (UTC), from the host clock: for a date kept in a file.
    static std::int64_t HostEpochSeconds();

    explicit Clock(std::function<double()> source = HostSeconds) : source_(std::move(source)) {}
    // Seconds since midnight, advancing in clock ticks (about 18.2 a second), so that every
    // reading within one tick is the same.
    double Timer() const;

private:
    std::function<double()> source_;
};

// Uniform numbers in [0, 1) from a 24-bit linear congruential generator: the same seed always
// gives the same sequence.
class Random {
public:
    void Seed(double seed);
    double Next();

private:
    std::uint32_t state_ = 0x50000;
};
