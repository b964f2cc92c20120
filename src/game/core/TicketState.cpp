// The game manager's life tickets, daily reset and advertisement cool-down.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/Log.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredBool.h"
#include "game/lobby/LobbyUI.h"

namespace {

constexpr const char* kEndGameDate = "EndGameDate";

// Elapsed ticks as whole seconds, a half rounding to the even neighbour.
int64_t RoundedSeconds(int64_t ticks) {
    const int64_t t = DateTime::TicksPerSecond;
    // C++ division truncates toward zero, so a negative span leaves a negative remainder. Moving
    // one second from q to r makes r non-negative, and the rounding below then works for both
    // signs: -2.5 s gives q -2 and r -0.5, becomes q -3 and r 0.5, and rounds to -2.
    int64_t q = ticks / t, r = ticks % t;
    if (r < 0) {
        r += t;
        --q;
    }
    // At exactly half a second only an odd q moves up: 2.5 s stays 2, 3.5 s becomes 4.
    if (r * 2 > t || (r * 2 == t && (q & 1))) ++q;
    return q;
}

}  // namespace

// Writes the field and the profile together and does not clamp, so a count above kMaxAdmission can
// be stored; keeping the value in range is up to the caller.
void TicketState::SetInt_admission(int value) {
    m_Int_admission = value;
    EncryptedPlayerPrefs::SetInt("Admission", value);
}

void TicketState::SetInt_Time_Admission(int value) {
    m_Int_Time_Admission = value;
    EncryptedPlayerPrefs::SetInt("Time_Admission", value);
}

void TicketState::SaveEndGameDate() {
    EncryptedPlayerPrefs::SetString(kEndGameDate, DateTime::Now().TicksText());
}

// Empty both when nothing is stored and when the text does not parse. LoadTime_Admission tests the
// key first so that it warns only about the second case.
std::optional<DateTime> TicketState::EndGameDate() {
    if (!EncryptedPlayerPrefs::HasKey(kEndGameDate)) return std::nullopt;
    return DateTime::ParseStored(EncryptedPlayerPrefs::GetString(kEndGameDate));
}

// Works on the ticket count and countdown already in the fields, so the stored values have to be
// loaded before this is called. With the tickets full, or no usable leave time, nothing is
// credited, but both routines at the end still start.
void TicketState::LoadTime_Admission() {
    if (EncryptedPlayerPrefs::HasKey(kEndGameDate)) {
        const auto left = EndGameDate();
        if (!left) {
            engine::LogWarning("tickets: the stored leave time does not read as a date; no tickets credited");
        } else if (m_Int_admission < kMaxAdmission) {
            // 64 bits throughout: a clock moved by years must neither wrap nor go negative.
            const int64_t elapsed = RoundedSeconds(DateTime::Now().Ticks - left->Ticks);
            const int64_t countdown = m_Int_Time_Admission;
            // Used as a divisor below, so a Max_Time of 0 must not get through.
            const int64_t step = std::max(Max_Time, 1);
            if (countdown > elapsed) {
                // A clock set back lengthens the countdown; the countdown's first step cuts it to Max_Time.
                SetInt_Time_Admission(static_cast<int>(std::min<int64_t>(countdown - elapsed, step)));
            } else {
                // The time left after the running countdown was paid off. With 300 s left, 2000 s
                // away and 1200 s a ticket, over is 1700: one ticket for the finished countdown
                // and one for the full interval, with 500 s already spent on the next.
                const int64_t over = elapsed - countdown;
                const int64_t tickets =
                    std::min<int64_t>(int64_t{m_Int_admission} + 1 + over / step, kMaxAdmission);
                SetInt_admission(static_cast<int>(tickets));
                // Lies between 1 and step: 700 in the example above, and a whole new interval when
                // over is an exact multiple of step.
                SetInt_Time_Admission(static_cast<int>(step - over % step));
            }
        }
    }
    // Restarted only after the credit, so that the countdown begins from the caught-up values.
    RestartAdmissionCountdown();
    Hub().RestartCoroutine("Co_String_Time", Co_String_Time());
}

void TicketState::StopAdmissionCountdown() {
    if (Co_admission) Hub().StopCoroutine(Co_admission);
    Co_admission = 0;
}

// The old routine is stopped first; two running at once would each take a second off the same
// countdown.
void TicketState::RestartAdmissionCountdown() {
    StopAdmissionCountdown();
    Co_admission = Hub().StartCoroutine("Admission", Co_Admission_GameTime());
}

// The wait comes before the check, so tickets filled from elsewhere end this routine at its next
// pass, up to a second later, and nobody has to stop it.
engine::Routine TicketState::Co_Admission_GameTime() {
    if (m_Int_Time_Admission > Max_Time) SetInt_Time_Admission(Max_Time);
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.0);
        if (m_Int_admission >= kMaxAdmission) break;
        if (m_Int_Time_Admission != 0) {
            SetInt_Time_Admission(m_Int_Time_Admission - 1);
        } else {
            // Adding a ticket does not touch the countdown, so the next interval is set here.
            SetInt_Time_Admission(Max_Time);
            Admission_CreateOrEmpoly(true);
        }
    }
    // Forgets the id of the ended routine, so that a later StopAdmissionCountdown does not act on
    // it.
    Co_admission = 0;
}

void TicketState::Admission_CreateOrEmpoly(bool PM_Admission) {
    if (PM_Admission) {
        SetInt_admission(m_Int_admission < kMaxAdmission ? m_Int_admission + 1 : kMaxAdmission);
        return;
    }
    // Read before the count changes. Only a step from exactly 5 to 4 needs a new countdown: from 6
    // to 5 the tickets are still full, and below 5 the time already waited must be kept.
    const bool wasFull = m_Int_admission == kMaxAdmission;
    SetInt_admission(std::max(m_Int_admission - 1, 0));
    if (wasFull) {
        // Set before the restart, since the new routine counts down from this field.
        SetInt_Time_Admission(Max_Time);
        RestartAdmissionCountdown();
    }
}

void TicketState::Admission_AdsLooksOrBuyAdmission() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot("Effect_SuccessPurchase");
    SetInt_admission(kMaxAdmission);
}

void TicketState::MakeTimeText() {
    String_YourAdmission = std::to_string(m_Int_admission);
    if (m_Int_admission >= kMaxAdmission) {
        String_Time = "MAX";
        return;
    }
    // Minutes and seconds are padded to two digits: 754 s reads "12 : 34".
    char part[32];
    TimeString.clear();
    std::snprintf(part, sizeof part, "%02d", m_Int_Time_Admission / 60);
    TimeString += part;
    TimeString += " : ";
    std::snprintf(part, sizeof part, "%02d", m_Int_Time_Admission % 60);
    TimeString += part;
    String_Time = TimeString;
}

engine::Routine TicketState::Co_String_Time() {
    for (;;) {
        MakeTimeText();
        co_await engine::WaitForSecondsRealtime(1.0);
    }
}

void TicketState::SetSpinDateTime(DateTime value) {
    m_SpinDateTime = value;
    EncryptedPlayerPrefs::SetString("SpinDateTime", value.TicksText());
}

void TicketState::SetisUseSpin(bool value) {
    m_isUseSpin = value;
    EncryptedPlayerPrefs::SetString("UseSpin", StoredBool::Text(value));
}

void TicketState::SetCheckFreeCoin(int value) {
    m_CheckFreeCoin = value;
    EncryptedPlayerPrefs::SetInt("CheckFreeCoin", value);
}

void TicketState::SetisPm(bool value) {
    m_isPm = value;
    EncryptedPlayerPrefs::SetString("PMSpin", StoredBool::Text(value));
}

void TicketState::SetSpinCount(int value) {
    m_SpinCount = value;
    EncryptedPlayerPrefs::SetString("SpinCount", std::to_string(value));
}

engine::Routine TicketState::StartTimeSpin() {
    for (;;) {
        const DateTime now = DateTime::Now();
        // Only a later calendar day resets. With the clock set back nothing happens until the date
        // passes the stored one again.
        if (now.DayNumber() > m_SpinDateTime.DayNumber()) {
            SetSpinCount(2);
            SetisPm(false);
            SetisUseSpin(false);
            SetSpinDateTime(now);
            SetCheckFreeCoin(0);
        }
        // Ranges from 86400 at midnight down to 1; at 22:30:15 it is 5385. Being recomputed every
        // 30 s, it can lag the clock by that much.
        m_SpinTimeCount = 86400 - now.Hour() * 3600 - now.Minute() * 60 - now.Second();
        co_await engine::WaitForSecondsRealtime(30.0);
    }
}

void TicketState::StartCountLabelint() {
    Hub().RestartCoroutine("StartTimeSpin", StartTimeSpin());
}

DateTime TicketState::AttendTime() const {
    if (EncryptedPlayerPrefs::HasKey("AttendTime")) {
        if (auto stored = DateTime::ParseTicks(EncryptedPlayerPrefs::GetString("AttendTime"))) return *stored;
    }
    return DateTime::Now();
}

void TicketState::SetAttendTime(DateTime value) {
    EncryptedPlayerPrefs::SetString("AttendTime", value.TicksText());
}

void TicketState::CheckAttend() {
    GameManager& gm = Hub();
    const DateTime now = DateTime::Now();
    std::optional<DateTime> stored;
    if (EncryptedPlayerPrefs::HasKey("AttendTime")) {
        const std::string text = EncryptedPlayerPrefs::GetString("AttendTime");
        // An empty text counts as absent without an error being logged.
        if (!text.empty()) {
            stored = DateTime::ParseTicks(text);
            if (!stored)
                engine::LogError("CheckAttend: the stored AttendTime is not a tick count; read as absent");
        }
    }
    const DateTime attend = stored.value_or(now);
    // Stored even when no day has passed, so that a missing or unreadable date is replaced by now
    // and the next day can be measured from it.
    SetAttendTime(attend);
    // Counts dates, not 24-hour spans: 23:59 followed by 00:01 is one day. A stored date ahead of
    // the clock gives a negative difference and no reward.
    if (now.DayNumber() - attend.DayNumber() >= 1) {
        SetAttendTime(now);
        gm.ShowAttendPopup();
    } else if (LobbyUI* lobby = gm.mLobbyUI.Get()) {
        lobby->StartLobbyDialog();
    }
    // Comes after the writes above, so that the save can include the new attendance date.
    gm.SaveToCloud();
}

int64_t TicketState::AdClockNow() {
    std::tm epoch{};
    epoch.tm_year = 70;
    epoch.tm_mday = 1;
    epoch.tm_isdst = -1;
    // mktime reads the fields as local time, so the result is the zone's offset in January 1970:
    // 18000 in a zone five hours behind UTC. Subtracting it turns the clock's count into local
    // time.
    const int64_t epochLocal = static_cast<int64_t>(std::mktime(&epoch));
    const auto since = LocalClock::NowPoint().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count() - epochLocal;
}

void TicketState::SetiAdTime() {
    iAdTime = AdClockNow();
    StoreiAdTime();
}

void TicketState::StoreiAdTime() {
    // An int while it fits (until 2038); the decimal text past that.
    if (iAdTime >= std::numeric_limits<int>::min() && iAdTime <= std::numeric_limits<int>::max())
        EncryptedPlayerPrefs::SetInt("iAdTime", static_cast<int>(iAdTime));
    else
        EncryptedPlayerPrefs::SetString("iAdTime", std::to_string(iAdTime));
}

// Negative when the clock was set back behind iAdTime, and meaningless while iAdTime is 0;
// AdCoolDown_Co tests for both.
int64_t TicketState::GetAdCooldown() const {
    return AdClockNow() - iAdTime;
}

engine::Routine TicketState::AdCoolDown_Co() {
    for (;;) {
        // In cool-down only during the adCooldown seconds after the reward; a reward time ahead of the
        // clock (the clock set back) counts as passed.
        const int64_t since = GetAdCooldown();
        // The upper bound is exclusive: at 179 s the cool-down still holds, at 180 s it is over.
        bAdCooldownState = iAdTime != 0 && since >= 0 && since < adCooldown;
        co_await engine::WaitForSecondsRealtime(0.5);
    }
}

void TicketState::LoadStorediAdTime() {
    iAdTime = 0;
    if (EncryptedPlayerPrefs::HasKey("iAdTime")) {
        const std::string text = EncryptedPlayerPrefs::GetString("iAdTime");
        long long wide = 0;
        int used = 0;
        // %n gives the number of characters read, and comparing it with the length rejects text
        // with anything after the number, such as "12x". This path also reads back the wide values
        // that StoreiAdTime keeps as text.
        if (!text.empty() && std::sscanf(text.c_str(), "%lld%n", &wide, &used) == 1 &&
            used == static_cast<int>(text.size()))
            iAdTime = wide;
        else
            iAdTime = EncryptedPlayerPrefs::GetInt("iAdTime");
    }
    StoreiAdTime();
}

void TicketState::LoadStoredCheckFreeCoin() {
    SetCheckFreeCoin(
        EncryptedPlayerPrefs::HasKey("CheckFreeCoin") ? EncryptedPlayerPrefs::GetInt("CheckFreeCoin") : 0);
}

void TicketState::LoadStoredAdmission() {
    if (!EncryptedPlayerPrefs::HasKey("Admission")) {
        m_Int_admission = kMaxAdmission;
        return;
    }
    m_Int_admission = EncryptedPlayerPrefs::GetInt("Admission");
    if (m_Int_admission < 0) EncryptedPlayerPrefs::SetInt("Admission", 0);
}

// Taken as stored; a value above Max_Time is cut when Co_Admission_GameTime starts.
void TicketState::LoadStoredTimeAdmission() {
    m_Int_Time_Admission = EncryptedPlayerPrefs::HasKey("Time_Admission")
                               ? EncryptedPlayerPrefs::GetInt("Time_Admission")
                               : Max_Time;
}

void TicketState::LoadStoredSpinDateTime() {
    // The earliest date lies before today, so without a readable stored date the first pass of
    // StartTimeSpin does a daily reset.
    DateTime value = DateTime::MinValue();
    if (EncryptedPlayerPrefs::HasKey("SpinDateTime")) {
        const std::string text = EncryptedPlayerPrefs::GetString("SpinDateTime");
        if (!text.empty()) {
            if (auto parsed = DateTime::ParseTicks(text))
                value = *parsed;
            else
                engine::LogWarning(
                    "profile: the stored daily-reset date does not read as ticks; using the earliest date");
        }
    }
    SetSpinDateTime(value);
}

void TicketState::LoadStoredUseSpin() {
    bool value = false;
    if (EncryptedPlayerPrefs::HasKey("UseSpin")) {
        const std::string text = EncryptedPlayerPrefs::GetString("UseSpin");
        // Text that is neither "True" nor "False" counts as a spin not yet used.
        if (!text.empty()) value = StoredBool::Parse(text).value_or(false);
    }
    SetisUseSpin(value);
}
