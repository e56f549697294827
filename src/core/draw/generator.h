// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <bit>
#include <functional>

// The pseudo-random generator of the draws: PCG32 (XSH-RR output on a 64-bit
// linear congruential state), written out here so that a given seed yields
// the same values with every compiler and standard library.
class Generator
{
public:
    // Seconds since local midnight, with the fraction.
    using Clock = std::function<float()>;

    // The clock and the entropy key are parameters so that tests can make
    // the clock-seeded path repeatable.
    explicit Generator(Clock clock = systemClock(), quint64 entropyKey = systemEntropy());

    // Deterministic: the same value always gives the same sequence.
    void seed(double value);

    // Seeds from the clock, mixed with the process's entropy key and a
    // counter. The counter selects a stream that no earlier re-seed used, so
    // the generator never returns to an earlier state, even when the clock
    // has not moved since the last call.
    void seedFromClock();

    // The next value, uniform in [0, 1), with 24 bits of precision.
    float next() { return static_cast<float>(nextBits24()) * 0x1.0p-24f; }
    // The same value scaled by 2^24: an integer in 0..2^24 - 1.
    quint32 nextBits24() { return nextWord() >> 8; }

    static Clock systemClock();
    static quint64 systemEntropy();

private:
    quint32 nextWord()
    {
        const quint64 old = m_state;
        m_state = old * 6364136223846793005ULL + m_increment;
        const auto xorshifted = static_cast<quint32>(((old >> 18u) ^ old) >> 27u);
        return std::rotr(xorshifted, static_cast<int>(old >> 59u));
    }
    void setState(quint64 seed, quint64 stream);

    Clock m_clock;
    quint64 m_entropyKey;
    quint64 m_reseeds = 0;
    quint64 m_state = 0;
    quint64 m_increment = 1;
};
