// The program's source of "now": the system clock in the program, a fixed clock in tests.
#pragma once

namespace vz {

// A local calendar date and time of day.
struct LocalDateTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Seconds since 1970-01-01 00:00 of the same clock (no time zone): for differences of
// two times and for stepping one.
long long secondsOf(const LocalDateTime &t);
// The time `seconds` after (or before) t.
LocalDateTime secondsLater(const LocalDateTime &t, long long seconds);

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

// The local time of the machine.
class SystemClock : public Clock {
public:
    LocalDateTime now() const override;
};

// A clock that shows whatever it was last set to.
class FixedClock : public Clock {
public:
    FixedClock() = default;
    explicit FixedClock(const LocalDateTime &time) : m_time(time) {}
    FixedClock(int year, int month, int day) : m_time{year, month, day, 0, 0, 0} {}
    LocalDateTime now() const override { return m_time; }
    void set(const LocalDateTime &time) { m_time = time; }

private:
    LocalDateTime m_time{2000, 1, 1, 0, 0, 0};
};

} // namespace vz
