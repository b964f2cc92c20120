// Life tickets, the daily reset and the advertisement cool-down, on the fixed engine clock with a wall
// clock the test moves.
#include <gtest/gtest.h>

#include <locale>

#include "ProfileFixture.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/Device.h"

namespace {

using Prefs = EncryptedPlayerPrefs;
using testsupport::ProfileFixture;

bool HasLocale(const char* name) {
    try {
        std::locale loc(name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The offline catch-up from the stored leave time: tickets never above 5, the countdown the rest.
TEST_F(ProfileFixture, TheCatchUpCreditsTheTimeAway) {
    struct Case {
        int tickets, countdown;
        double away;
        int expectTickets, expectCountdown;
    };
    const std::vector<Case> cases = {
        {3, 100, 99, 3, 1},
        {3, 100, 100, 4, 1200},  // 100 is not above 100: the ticket is credited
        {3, 100, 2600, 5, 1100},
        {0, 1200, 6000, 5, 1200},
        {4, 1, 1, 5, 1200},
        {5, 600, 5000, 5, 600},   // full: nothing changes
        {7, 600, 5000, 7, 600},   // quiz rewards above 5 are kept while nothing is credited
        {3, 100, 99.5, 4, 1200},  // 99.5 s round to the even 100
        {3, 100, 98.5, 3, 2},     // 98.5 s round to the even 98
        {2, 100, 0, 2, 100},
        // A clock set back lengthens the countdown, never past Max_Time, and takes no ticket.
        {3, 100, -500, 3, 600},
        {3, 100, -3.0e9, 3, 1200},
        // Years away fill the tickets without overflowing anything.
        {1, 100, 3.0e9, 5, 1200 - static_cast<int>(static_cast<int64_t>(3.0e9 - 100) % 1200)},
    };
    for (const auto& c : cases) {
        GameManager& gm = Restart();
        gm.SetInt_admission(c.tickets);
        gm.SetInt_Time_Admission(c.countdown);
        gm.SaveEndGameDate();
        clock.Advance(c.away);
        gm.LoadTime_Admission();
        EXPECT_EQ(gm.Int_admission(), c.expectTickets) << c.away;
        EXPECT_EQ(gm.Int_Time_Admission(), c.expectCountdown) << c.away;
        EXPECT_EQ(Prefs::GetInt("Admission"), c.expectTickets) << c.away;
        EXPECT_EQ(Prefs::GetInt("Time_Admission"), c.expectCountdown) << c.away;
        EXPECT_TRUE(gm.IsCoroutineRunning("Admission"));
        EXPECT_TRUE(gm.IsCoroutineRunning("Co_String_Time"));
        clock.Advance(-c.away);
    }
}

// The leave time is stored as ticks, whatever the culture, so a change of locale between leaving and
// coming back still credits the time away; the general date-and-time text of older profiles is read in
// the invariant form and in the culture that wrote it.
TEST_F(ProfileFixture, TheLeaveTimeReadsBackAcrossALocaleChange) {
    const bool locales = HasLocale("ko_KR.UTF-8") && HasLocale("de_DE.UTF-8");
    const std::string writer = locales ? "ko_KR.UTF-8" : "C";
    const std::string reader = locales ? "de_DE.UTF-8" : "";
    GameManager& gm = Start();
    {
        testsupport::ScopedShippedSettings culture(nlohmann::json{{"device", {{"culture", writer}}}});
        gm.SetInt_admission(3);
        gm.SetInt_Time_Admission(100);
        gm.SaveEndGameDate();
    }
    EXPECT_EQ(Prefs::GetString("EndGameDate"), DateTime::Now().TicksText());
    clock.Advance(2600);
    {
        testsupport::ScopedShippedSettings culture(nlohmann::json{{"device", {{"culture", reader}}}});
        gm.LoadTime_Admission();
    }
    EXPECT_EQ(gm.Int_admission(), 5);
    EXPECT_EQ(gm.Int_Time_Admission(), 1100);

    // Older profiles: the general text, in the invariant form or the writing culture's.
    const auto then = std::chrono::system_clock::to_time_t(clock.Now()) - 99;
    struct Legacy {
        std::string culture, text;
        int countdown;  // 100 when the text does not read: nothing credited
    };
    std::vector<Legacy> legacy = {
        {"C", platform::Device::FormatDateTime(then), 1},  // 99 s away
        {"", "01/31/2024 10:42:41", 61},                   // 39 s away
        {"", "not a date", 100},
        {"", "13/45/2024 10:00:00", 100},
        {"", "-5", 100},
        {"", "99999999999999999999", 100},
    };
    if (locales) {
        std::string korean;
        {
            testsupport::ScopedShippedSettings culture(
                nlohmann::json{{"device", {{"culture", "ko_KR.UTF-8"}}}});
            korean = platform::Device::FormatDateTime(then);
        }
        legacy.push_back({"ko_KR.UTF-8", korean, 1});
        legacy.push_back({"de_DE.UTF-8", korean, 100});  // another culture's text is not guessed at
    }
    for (const auto& l : legacy) {
        testsupport::ScopedShippedSettings culture(nlohmann::json{{"device", {{"culture", l.culture}}}});
        gm.SetInt_admission(3);
        gm.SetInt_Time_Admission(100);
        ASSERT_TRUE(Prefs::SetString("EndGameDate", l.text));
        engine::LogCapture log;
        gm.LoadTime_Admission();
        EXPECT_EQ(gm.Int_Time_Admission(), l.countdown) << l.text;
        EXPECT_EQ(log.Contains("does not read as a date"), l.countdown == 100) << l.text;
        // The routines run after the catch-up in any case.
        EXPECT_TRUE(gm.IsCoroutineRunning("Admission")) << l.text;
        EXPECT_TRUE(gm.IsCoroutineRunning("Co_String_Time")) << l.text;
    }
    // A hand-edited leave time credits nothing.
    gm.SaveEndGameDate();
    Raw().SetString("EndGameDate", "0");
    gm.SetInt_Time_Admission(100);
    gm.LoadTime_Admission();
    EXPECT_EQ(gm.Int_Time_Admission(), 100);
}

// Spending from 5 starts the countdown at Max_Time; spending from 4 leaves the running one alone.
TEST_F(ProfileFixture, SpendingFromFiveAndFromFour) {
    GameManager& gm = Start();
    gm.LoadTime_Admission();
    RunSeconds(2);
    EXPECT_FALSE(gm.IsCoroutineRunning("Admission"));  // full: it ended
    EXPECT_EQ(gm.String_Time, "MAX");
    EXPECT_EQ(gm.String_YourAdmission, "5");

    gm.Admission_CreateOrEmpoly(false);
    EXPECT_EQ(gm.Int_admission(), 4);
    EXPECT_EQ(gm.Int_Time_Admission(), 1200);
    EXPECT_TRUE(gm.IsCoroutineRunning("Admission"));
    RunSeconds(10.01);
    EXPECT_EQ(gm.Int_Time_Admission(), 1190);
    const int routines = eng->Routines().Count();
    gm.Admission_CreateOrEmpoly(false);
    EXPECT_EQ(gm.Int_admission(), 3);
    EXPECT_EQ(gm.Int_Time_Admission(), 1190);  // not restarted
    EXPECT_EQ(eng->Routines().Count(), routines);
    RunSeconds(5);
    EXPECT_EQ(gm.Int_Time_Admission(), 1185);
    EXPECT_EQ(Prefs::GetInt("Time_Admission"), 1185);

    // Spending never goes below 0.
    for (int i = 0; i < 5; ++i) gm.Admission_CreateOrEmpoly(false);
    EXPECT_EQ(gm.Int_admission(), 0);
    EXPECT_EQ(Prefs::GetInt("Admission", -1), 0);
}

// From a countdown of 1200 the ticket arrives 1201 s later, and the countdown ends once 5 are held.
TEST_F(ProfileFixture, TheCountdownCreditsATicketAndEndsWhenFull) {
    GameManager& gm = Start();
    gm.SetInt_admission(4);
    gm.SetInt_Time_Admission(1500);  // cut to Max_Time by the first step
    gm.LoadTime_Admission();
    EXPECT_EQ(gm.Int_Time_Admission(), 1200);
    RunSeconds(1200.01);
    EXPECT_EQ(gm.Int_Time_Admission(), 0);
    EXPECT_EQ(gm.Int_admission(), 4);
    EXPECT_EQ(gm.String_Time, "00 : 00");
    RunSeconds(1);
    EXPECT_EQ(gm.Int_admission(), 5);
    EXPECT_EQ(gm.Int_Time_Admission(), 1200);
    RunSeconds(1.01);
    EXPECT_FALSE(gm.IsCoroutineRunning("Admission"));
    EXPECT_EQ(gm.Co_admission, 0u);
    EXPECT_EQ(gm.String_Time, "MAX");

    // A refund at 7 (quiz rewards) gives 5; the refill fills to 5.
    gm.SetInt_admission(7);
    gm.Admission_CreateOrEmpoly(true);
    EXPECT_EQ(gm.Int_admission(), 5);
    gm.SetInt_admission(1);
    gm.Admission_AdsLooksOrBuyAdmission();
    EXPECT_EQ(gm.Int_admission(), 5);
    EXPECT_EQ(Prefs::GetInt("Admission"), 5);
}

TEST_F(ProfileFixture, TheTicketTexts) {
    GameManager& gm = Start();
    gm.LoadTime_Admission();
    const std::vector<std::pair<int, std::string>> cases = {
        {605, "10 : 05"}, {59, "00 : 59"}, {0, "00 : 00"}, {1200, "20 : 00"}};
    gm.SetInt_admission(2);
    gm.StopAdmissionCountdown();
    for (const auto& [seconds, text] : cases) {
        gm.SetInt_Time_Admission(seconds);
        RunSeconds(1.01);
        EXPECT_EQ(gm.String_Time, text);
        EXPECT_EQ(gm.String_YourAdmission, "2");
    }
    gm.SetInt_admission(6);
    RunSeconds(1.01);
    EXPECT_EQ(gm.String_Time, "MAX");
    EXPECT_EQ(gm.String_YourAdmission, "6");
}

// A pause stops the countdown and stores the leave time; the resume credits the time away and leaves
// exactly one countdown running. The daily reset keeps running through the pause.
TEST_F(ProfileFixture, PauseAndResumeLeaveOneCountdown) {
    GameManager& gm = Start();
    gm.LoadTime_Admission();
    gm.Admission_CreateOrEmpoly(false);
    RunSeconds(10.01);
    clock.Advance(10);
    EXPECT_EQ(gm.Int_Time_Admission(), 1190);
    const int routines = eng->Routines().Count();

    eng->SetApplicationPaused(true);
    EXPECT_FALSE(gm.IsCoroutineRunning("Admission"));
    EXPECT_TRUE(gm.IsCoroutineRunning("StartTimeSpin"));
    EXPECT_EQ(Prefs::GetString("EndGameDate"), DateTime::Now().TicksText());
    clock.Advance(30);
    eng->SetApplicationPaused(false);
    EXPECT_EQ(gm.Int_Time_Admission(), 1160);
    EXPECT_EQ(gm.Int_admission(), 4);
    EXPECT_EQ(eng->Routines().Count(), routines);
    RunSeconds(5.01);
    EXPECT_EQ(gm.Int_Time_Admission(), 1155);  // one step a second: one countdown

    // Paused twice and resumed twice: still one.
    eng->SetApplicationPaused(true);
    eng->SetApplicationPaused(false);
    eng->SetApplicationPaused(true);
    eng->SetApplicationPaused(false);
    EXPECT_EQ(eng->Routines().Count(), routines);
}

// The reset compares calendar dates: a new day, month or year resets at the routine's next step; a
// stored date later than today (clock set back) resets nothing until that date has passed.
TEST_F(ProfileFixture, TheDailyResetAcrossMonthAndYearEnds) {
    struct Case {
        int from[6];
        int to[6];
        bool resets;
    };
    const std::vector<Case> cases = {
        {{2024, 1, 31, 23, 59, 0}, {2024, 2, 1, 0, 0, 10}, true},
        {{2023, 12, 31, 22, 0, 0}, {2024, 1, 1, 0, 0, 1}, true},
        {{2024, 2, 28, 12, 0, 0}, {2024, 2, 29, 12, 0, 0}, true},
        {{2024, 3, 5, 0, 0, 1}, {2024, 3, 5, 23, 59, 59}, false},
        {{2024, 3, 5, 12, 0, 0}, {2024, 3, 4, 23, 0, 0}, false},  // set back a day
    };
    for (const auto& c : cases) {
        clock.SetLocal(c.from[0], c.from[1], c.from[2], c.from[3], c.from[4], c.from[5]);
        Prefs::DeleteKey("SpinDateTime");
        GameManager& gm = Restart();
        ASSERT_EQ(gm.SpinDateTime(), DateTime::Now());
        gm.SetisUseSpin(true);
        gm.SetCheckFreeCoin(1);
        Prefs::DeleteKey("SpinCount");
        clock.SetLocal(c.to[0], c.to[1], c.to[2], c.to[3], c.to[4], c.to[5]);
        RunSeconds(29);
        EXPECT_TRUE(gm.isUseSpin());  // polled every 30 s
        RunSeconds(1.01);
        EXPECT_EQ(!gm.isUseSpin(), c.resets) << c.to[1] << "/" << c.to[2];
        EXPECT_EQ(gm.CheckFreeCoin() == 0, c.resets);
        EXPECT_EQ(Prefs::HasKey("SpinCount"), c.resets);
        if (c.resets) {
            EXPECT_EQ(gm.SpinDateTime(), DateTime::Now());
            EXPECT_EQ(Prefs::GetString("SpinCount"), "2");
            EXPECT_EQ(Prefs::GetString("PMSpin"), "False");
            EXPECT_EQ(Prefs::GetString("UseSpin"), "False");
            EXPECT_EQ(Prefs::GetInt("CheckFreeCoin", -1), 0);
        }
    }
    // After the clock was set back, the reset comes once the stored date is passed.
    clock.SetLocal(2024, 3, 6, 0, 0, 5);
    RunSeconds(30.01);
    EXPECT_FALSE(GameManager::Instance()->isUseSpin());
}

TEST_F(ProfileFixture, SecondsUntilMidnight) {
    const std::vector<std::pair<std::array<int, 3>, int>> cases = {
        {{23, 59, 59}, 1}, {{12, 0, 0}, 43200}, {{0, 0, 0}, 86400}, {{0, 0, 1}, 86399}};
    GameManager& gm = Start();
    for (const auto& [t, left] : cases) {
        clock.SetLocal(2024, 6, 1, t[0], t[1], t[2]);
        RunSeconds(30.01);
        EXPECT_EQ(gm.SpinTimeCount(), left) << t[0] << ":" << t[1] << ":" << t[2];
    }
}

// The cool-down flag is recomputed by every watcher step: false with no recent reward, true from a
// reward until the first step at or after t + 180, true again after the next reward; the seconds are
// counted in 64 bits, past 2038 too. The watcher runs from the manager's set-up on.
TEST_F(ProfileFixture, TheAdvertisementCoolDown) {
    struct Case {
        int year;
        const char* zone;
    };
    for (const Case c : {Case{2024, "UTC0"}, Case{2024, "KST-9"}, Case{2040, "UTC0"}}) {
        testsupport::ScopedTimeZone zone(c.zone);
        clock.SetLocal(c.year, 5, 1, 9, 0, 0);
        GameManager& gm = Restart();
        RunSeconds(0.6);
        EXPECT_FALSE(gm.bAdCooldownState) << "no reward in the last 180 s";
        gm.SetiAdTime();
        std::tm local{};
        local.tm_year = c.year - 1900;
        local.tm_mon = 4;
        local.tm_mday = 1;
        local.tm_hour = 9;
        // Whole seconds since 1 January 1970 00:00 taken as local time.
        const int64_t expect = static_cast<int64_t>(timegm(&local));
        EXPECT_EQ(gm.iAdTime, expect) << c.zone << c.year;
        RunSeconds(0.51);
        EXPECT_TRUE(gm.bAdCooldownState);
        clock.Advance(179.5);
        RunSeconds(1);
        EXPECT_EQ(gm.GetAdCooldown(), 179);
        EXPECT_TRUE(gm.bAdCooldownState);
        clock.Advance(0.5);
        RunSeconds(0.51);
        EXPECT_FALSE(gm.bAdCooldownState);
        gm.SetiAdTime();
        RunSeconds(1);
        EXPECT_TRUE(gm.bAdCooldownState) << "a new reward starts a new cool-down";
        // A reward time ahead of the clock (set back) does not hold the flag.
        clock.Advance(-3600);
        RunSeconds(0.51);
        EXPECT_FALSE(gm.bAdCooldownState);
        clock.Advance(3600);
        // Stored and read back whole, also when it no longer fits 32 bits.
        EXPECT_EQ(gm.iAdTime, expect + 180);
        EXPECT_EQ(Restart().iAdTime, expect + 180) << c.year;
    }
}

// Quitting stores the leave time and stops the timers; the next start credits the time away.
TEST_F(ProfileFixture, QuittingStoresTheLeaveTime) {
    {
        GameManager& gm = Start();
        gm.LoadTime_Admission();
        gm.Admission_CreateOrEmpoly(false);
        gm.StartCoroutine("AdCoolDown_Co", gm.AdCoolDown_Co());
        RunSeconds(10.01);
        eng->Shutdown();
        EXPECT_EQ(Prefs::GetString("EndGameDate"), DateTime::Now().TicksText());
        for (const char* r : {"Admission", "StartTimeSpin", "AdCoolDown_Co"})
            EXPECT_FALSE(gm.IsCoroutineRunning(r)) << r;
    }
    clock.Advance(1190);
    GameManager& gm = Restart();
    EXPECT_EQ(gm.Int_admission(), 4);
    EXPECT_EQ(gm.Int_Time_Admission(), 1190);
    gm.LoadTime_Admission();  // the title screen
    EXPECT_EQ(gm.Int_admission(), 5);

    // The leave-the-app popup's confirm: leave time stored, the app quits.
    clock.Advance(50);
    gm.OnApplicationEnd();
    EXPECT_EQ(Prefs::GetString("EndGameDate"), DateTime::Now().TicksText());
    EXPECT_TRUE(engine::Application::IsQuitting());
}

}  // namespace
