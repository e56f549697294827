/*
 * Produces pseudo-random numbers from a 64-bit linear congruential state whose 32-bit outputs are
 * shuffled by a shift, xor and rotation. seed gives a repeatable sequence from a double on stream
 * 0; seedFromClock mixes the clock's seconds, the entropy key and a reseed count, and takes a new
 * stream each time. next turns one word into a float below 1.
 */
#include "draw/generator.h"

#include <QRandomGenerator>
#include <QTime>

#include <bit>
#include <cstring>

namespace {

constexpr quint64 kMultiplier = 6364136223846793005ULL;

// SplitMix64's finaliser: a bijection that spreads every input bit.
constexpr quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

} // namespace

Generator::Generator(Clock clock, quint64 entropyKey)
    : m_clock(std::move(clock)), m_entropyKey(entropyKey)
{
    setState(0, 0);
}

void Generator::setState(quint64 seed, quint64 stream)
{
    // Stream 0 belongs to the deterministic seeds; the clock re-seeds take
    // streams 1, 2, 3, ... in turn.
    m_increment = (stream << 1) | 1;
    m_state = 0;
    // Stepping both before and after adding the seed makes even the first output depend on the
    // seed.
    nextWord();
    m_state += seed;
    nextWord();
}

void Generator::seed(double value)
{
    setState(mix(std::bit_cast<quint64>(value)), 0);
}

void Generator::seedFromClock()
{
    const float seconds = m_clock();
    const quint64 stream = ++m_reseeds;
    setState(mix(std::bit_cast<quint32>(seconds) ^ mix(m_entropyKey ^ mix(stream))), stream);
}

quint32 Generator::nextWord()
{
    const quint64 old = m_state;
    m_state = old * kMultiplier + m_increment;
    const auto xorshifted = static_cast<quint32>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<int>(old >> 59u);
    return std::rotr(xorshifted, rotation);
}

float Generator::next()
{
    // The 24 bits kept fit a float's significand exactly, so results run from 0 to 1 - 2^-24 and
    // never round up to 1.
    return static_cast<float>(nextWord() >> 8) * 0x1.0p-24f;
}

Generator::Clock Generator::systemClock()
{
    return [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0f; };
}

quint64 Generator::systemEntropy()
{
    return QRandomGenerator::system()->generate64();
}
