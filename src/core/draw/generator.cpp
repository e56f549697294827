// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/generator.h"

#include <QRandomGenerator>
#include <QDateTime>

#include <bit>
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>

namespace {

// SplitMix64's finaliser: a bijection that spreads every input bit.
constexpr quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The coarse clock is several times cheaper to read and ticks every few
// milliseconds, finer than a single-precision time of day can hold anyway.
qint64 microsecondsSinceEpoch()
{
#ifdef CLOCK_REALTIME_COARSE
    timespec now;
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0)
        return qint64(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
#endif
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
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
    // streams 1, 2, 3, ... in turn, each through the mixer: increments that
    // differ in a bit or two give sequences so alike that a draw's first
    // numbers told something of the numbers drawn after them (a game's extra
    // numbers). Stream 0 keeps its plain increment, so a name gives the
    // series it always gave.
    m_increment = ((stream == 0 ? 0 : mix(stream)) << 1) | 1;
    m_state = 0;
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

Generator::Clock Generator::systemClock()
{
    // The time of day is the system clock less the last local midnight. A
    // local-time conversion costs more than the rest of an attempt, so
    // midnight is looked up again only once a minute, or when the clock has
    // passed it or gone back before it.
    struct Zone
    {
        qint64 midnightUs = 0;
        qint64 nextLookupUs = std::numeric_limits<qint64>::min();
    };
    return [zone = std::make_shared<Zone>()] {
        constexpr qint64 dayUs = 86'400'000'000;
        const qint64 nowUs = microsecondsSinceEpoch();
        qint64 sinceMidnightUs = nowUs - zone->midnightUs;
        if (nowUs >= zone->nextLookupUs || sinceMidnightUs < 0 || sinceMidnightUs >= dayUs) {
            const qint64 offsetUs = QDateTime::currentDateTime().offsetFromUtc() * qint64(1'000'000);
            sinceMidnightUs = ((nowUs + offsetUs) % dayUs + dayUs) % dayUs;
            zone->midnightUs = nowUs - sinceMidnightUs;
            zone->nextLookupUs = nowUs + 60'000'000;
        }
        return static_cast<float>(double(sinceMidnightUs) / 1e6);
    };
}

quint64 Generator::systemEntropy()
{
    return QRandomGenerator::system()->generate64();
}
