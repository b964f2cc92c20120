/*
 * Turns tick counts into calendar fields and back by way of whole days, and reads dates from
 * stored text. DaysFromCivil and CivilFromDays are inverses that count from 1970, and kEpochDays
 * moves their result to the year 1 base of the ticks. The local clock and both date texts end in
 * FromCivil, which holds the range checks, while a plain tick text is bounded by ParseTicks alone.
 */
#include "game/core/DateTime.h"

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/Device.h"

namespace {

// Days from 1 January 1970 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // falls at the very end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0, and 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t y;
    unsigned m, d;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing: day 1460 is still in year 3, as (1460 - 1) / 365 =
    // 3, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Days from 1 January of year 1 to 1 January 1970.
constexpr int64_t kEpochDays = 719162;

// The division drops the time of day; tick 0 becomes day -719162, which is 1 January of year 1.
Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / DateTime::TicksPerDay - kEpochDays);
}

std::optional<DateTime> FromTm(const std::tm& tm) {
    return DateTime::FromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                               tm.tm_sec);
}

std::optional<DateTime> ParseInvariant(std::string_view text) {
    int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0, used = 0;
    const std::string t(text);
    // The %n is not counted in the result, hence 6; comparing its position with the length refuses
    // text left over after the seconds.
    if (std::sscanf(t.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &s, &used) != 6 ||
        used != static_cast<int>(t.size()))
        return std::nullopt;
    return DateTime::FromCivil(y, mo, d, h, mi, s);
}

// The culture's general form, taken only when the date read formats back to the very same text.
std::optional<DateTime> ParseCulture(std::string_view text) {
    std::tm tm{};
    std::istringstream in{std::string(text)};
    in.imbue(platform::Device::Culture());
    in >> std::get_time(&tm, "%x %X");
    if (in.fail()) return std::nullopt;
    tm.tm_isdst = -1;
    // mktime rewrites its argument, so it gets a copy and the fields as read stay for FromTm.
    std::tm copy = tm;
    const std::time_t when = std::mktime(&copy);
    if (when == static_cast<std::time_t>(-1) || platform::Device::FormatDateTime(when) != text)
        return std::nullopt;
    return FromTm(tm);
}

}  // namespace

DateTime DateTime::FromLocal(LocalClock::TimePoint when) {
    using namespace std::chrono;
    const auto since = when.time_since_epoch();
    auto secs = duration_cast<seconds>(since);
    if (secs > since) secs -= seconds(1);  // floor, also before 1970
    // After the floor this is never negative: half a second before 1970 gives secs = -1 and
    // 5,000,000 ticks.
    const int64_t sub = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(since - secs).count();
    const std::time_t t = static_cast<std::time_t>(secs.count());
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto civil = FromTm(tm);
    return civil ? DateTime(civil->Ticks + sub) : MinValue();
}

DateTime DateTime::Now() {
    return FromLocal(LocalClock::NowPoint());
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const Civil back = CivilFromDays(days);
    // Catches days past the end of the month: 31 April comes back as 1 May and no longer matches.
    if (back.m != static_cast<unsigned>(month) || back.d != static_cast<unsigned>(day)) return std::nullopt;
    const int64_t secs = ((days + kEpochDays) * 24 + hour) * 3600 + minute * 60 + second;
    return DateTime(secs * TicksPerSecond);
}

std::optional<DateTime> DateTime::ParseTicks(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    int64_t ticks = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Tests before multiplying, so the sum can neither overflow nor pass MaxTicks.
        if (ticks > (MaxTicks - (c - '0')) / 10) return std::nullopt;
        ticks = ticks * 10 + (c - '0');
    }
    return DateTime(ticks);
}

std::optional<DateTime> DateTime::ParseStored(std::string_view text) {
    if (auto ticks = ParseTicks(text)) return ticks;
    // Tried before the culture's form, so "03/04/2020 10:00:00" is 4 March even where the device
    // puts the day first.
    if (auto invariant = ParseInvariant(text)) return invariant;
    return ParseCulture(text);
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(Ticks).y);
}
int DateTime::Month() const {
    return static_cast<int>(CivilOf(Ticks).m);
}
int DateTime::Day() const {
    return static_cast<int>(CivilOf(Ticks).d);
}
