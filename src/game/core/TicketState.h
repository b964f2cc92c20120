#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "game/core/DateTime.h"
#include "game/core/HubPart.h"

// The application core's timers on the game manager: life tickets ("Admission") with their countdown and
// offline catch-up, the daily reset of the roulette spin and the free coins, and the rewarded-advertisement
// cool-down. The values are stored in the tamper-checked profile as they change. Operations are in
// TicketState.cpp.
class TicketState : public HubPart<TicketState> {
  public:
    // Tickets held at most by the countdown, the catch-up, the refund and the refill.
    static constexpr int kMaxAdmission = 5;
    // The rewarded-advertisement cool-down, seconds.
    static constexpr int adCooldown = 180;

    // Seconds per ticket: the refill interval and the countdown's start value.
    int Max_Time = 1200;

    // Tickets held ("Admission"); quiz rewards may add past 5.
    int Int_admission() const { return m_Int_admission; }
    void SetInt_admission(int value);
    // Seconds until the next ticket ("Time_Admission").
    int Int_Time_Admission() const { return m_Int_Time_Admission; }
    void SetInt_Time_Admission(int value);

    // Offline catch-up of the tickets since "EndGameDate", then a fresh countdown and ticket text.
    void LoadTime_Admission();
    // true adds a ticket (a count of 5 or more becomes 5), false spends one (never below 0; spending from
    // exactly 5 starts the countdown at Max_Time).
    void Admission_CreateOrEmpoly(bool PM_Admission);
    // Fills the tickets to 5 (the no-tickets popup, after taking its coins).
    void Admission_AdsLooksOrBuyAdmission();
    // The ticket countdown: one step at once, then one a second of real time; ends at 5 tickets.
    engine::Routine Co_Admission_GameTime();
    // The ticket texts, at once and then every second of real time.
    engine::Routine Co_String_Time();
    // Id of the running countdown routine (0: none).
    uint64_t Co_admission = 0;
    // The ticket count as text, and the countdown as "MM : SS" ("MAX" at 5 or more).
    std::string String_YourAdmission;
    std::string String_Time;
    // Buffer the countdown text is made in.
    std::string TimeString;

    // Stores the leave time "EndGameDate" (now, as tick text).
    void SaveEndGameDate();
    // The stored leave time: its ticks, or the general date-and-time text of older profiles.
    static std::optional<DateTime> EndGameDate();

    // The last daily reset ("SpinDateTime", tick text).
    DateTime SpinDateTime() const { return m_SpinDateTime; }
    void SetSpinDateTime(DateTime value);
    // Today's roulette spin is used ("UseSpin", "True"/"False").
    bool isUseSpin() const { return m_isUseSpin; }
    void SetisUseSpin(bool value);
    // Today's free advertisement coins were taken ("CheckFreeCoin").
    int CheckFreeCoin() const { return m_CheckFreeCoin; }
    void SetCheckFreeCoin(int value);
    // Written by every daily reset, never read: "PMSpin" ("False") and "SpinCount" ("2").
    bool isPm() const { return m_isPm; }
    void SetisPm(bool value);
    int SpinCount() const { return m_SpinCount; }
    void SetSpinCount(int value);
    // Seconds until the next local midnight (86400 exactly at midnight); refreshed by the daily reset.
    int SpinTimeCount() const { return m_SpinTimeCount; }
    // The daily reset, at once and then every 30 s of real time, never ending by itself.
    engine::Routine StartTimeSpin();
    // Starts the daily reset as a routine (nothing in the game calls it; Init starts the routine itself).
    void StartCountLabelint();

    // The last attendance reward ("AttendTime", tick text); now when none is stored.
    DateTime AttendTime() const;
    void SetAttendTime(DateTime value);
    // The daily check, on whole local calendar days: a first run stores now and rewards nothing; a later
    // calendar date than the stored one stores now and opens the attendance popup; else the lobby
    // dialogue starts. A stored text that is not a tick count is logged and read as absent. Then the
    // cloud save.
    void CheckAttend();

    // The last rewarded advertisement watched for coins ("iAdTime"), seconds on the scale of AdClockNow;
    // 0 = never.
    int64_t iAdTime = 0;
    // Records now as the last rewarded advertisement.
    void SetiAdTime();
    // Seconds since iAdTime.
    int64_t GetAdCooldown() const;
    // Now in whole seconds since 1 January 1970 00:00 taken as local time (64 bits, so past 2038 too).
    static int64_t AdClockNow();
    // True while the last advertisement reward is less than adCooldown seconds old; recomputed by every
    // pass of AdCoolDown_Co (true until its first pass).
    bool bAdCooldownState = true;
    // The cool-down watcher: every 0.5 s of real time, never ending by itself; started by Init, so on
    // every way into the game.
    engine::Routine AdCoolDown_Co();

    // Init's reads (the stored value, else the default). Each stores what it assigns unless noted.
    void LoadStorediAdTime();  // through the store
    void LoadStoredCheckFreeCoin();
    void LoadStoredAdmission();      // a negative count stores 0 (the field keeps it); absent: 5, not stored
    void LoadStoredTimeAdmission();  // into the field, not stored
    void LoadStoredSpinDateTime();
    void LoadStoredUseSpin();
    // Stops the countdown by its id.
    void StopAdmissionCountdown();

  private:
    void StoreiAdTime();
    void RestartAdmissionCountdown();
    void MakeTimeText();

    int m_Int_admission = kMaxAdmission;
    int m_Int_Time_Admission = 1200;
    DateTime m_SpinDateTime;
    bool m_isUseSpin = false;
    int m_CheckFreeCoin = 0;
    bool m_isPm = false;
    int m_SpinCount = 0;
    int m_SpinTimeCount = 0;
};
