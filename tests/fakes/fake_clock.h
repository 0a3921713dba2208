#pragma once

#include "platform/clock.h"

namespace fakes {

// A clock that stands still at a given local time until a test moves it.
class FakeClock final : public platform::Clock {
public:
    explicit FakeClock(double now = 0, int utcOffsetMinutes = 0) : m_now(now), m_offset(utcOffsetMinutes) {}

    double now() const override { return m_now; }
    quint32 tickCount() const override { return m_tick; }
    int utcOffsetMinutes() const override { return m_offset; }

    void setNow(double now) { m_now = now; }
    void setTick(quint32 tick) { m_tick = tick; }
    void advanceTick(quint32 millis) { m_tick += millis; }
    void setUtcOffsetMinutes(int minutes) { m_offset = minutes; }

private:
    double m_now;
    int m_offset;
    quint32 m_tick = 1000;
};

}  // namespace fakes
