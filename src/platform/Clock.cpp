/*
 * Rounds a replaceable seconds source down to clock ticks, and steps a 24-bit generator whose
 * state Seed replaces outright.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

std::int64_t Clock::HostEpochSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

double Clock::HostSeconds() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    const double frac = duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + frac;
}

double Clock::Timer() const {
    // One second is 18.2065 ticks, floored to 18, so it reads as about 0.9887.
    return std::floor(source_() * TicksPerSecond) / TicksPerSecond;
}

void Random::Seed(double seed) {
    // Mix both halves of the value's bits, so that seeds a tick apart give unrelated sequences.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    const std::uint32_t mixed = static_cast<std::uint32_t>(bits ^ (bits >> 32));
    // Fills bits 8 to 23; the low byte stays zero for the next line to set.
    state_ = ((mixed ^ (mixed >> 8) ^ (mixed >> 16)) << 8) & 0xFFFFFF;
    state_ ^= (mixed >> 24) & 0xFF;
}

double Random::Next() {
    // Unsigned wrap at 32 bits is harmless, since the mask keeps only the low 24.
    state_ = (state_ * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return state_ / 16777216.0;
}
