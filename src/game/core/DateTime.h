#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/LocalClock.h"

// A local date and time as the stored profile keeps it: ticks of 100 ns since 1 January of year 1,
// 00:00, on the proleptic Gregorian calendar, with no zone. Stored as the decimal text of the ticks.
class DateTime {
  public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 31 December 9999 23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : Ticks(ticks) {}

    // The earliest date-time (tick 0).
    static constexpr DateTime MinValue() { return DateTime(0); }
    // A time point in the local time zone.
    static DateTime FromLocal(LocalClock::TimePoint when);
    // Now, local, from the installed clock.
    static DateTime Now();
    // A calendar date and time of day; nullopt outside years 1..9999 or for a date that does not exist.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    // The decimal text of a tick count in 0..MaxTicks (nothing else: no sign, space or fraction).
    static std::optional<DateTime> ParseTicks(std::string_view text);
    // The stored form: a tick count as decimal text, or the general date-and-time text written before
    // that: the invariant "MM/dd/yyyy HH:mm:ss", or the device culture's form.
    static std::optional<DateTime> ParseStored(std::string_view text);

    std::string TicksText() const { return std::to_string(Ticks); }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(Ticks / (3600 * TicksPerSecond) % 24); }
    int Minute() const { return static_cast<int>(Ticks / (60 * TicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }
    // Days since 1 January of year 1: two date-times are on the same calendar date when these agree.
    int64_t DayNumber() const { return Ticks / TicksPerDay; }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.Ticks == b.Ticks; }

    int64_t Ticks = 0;
};
