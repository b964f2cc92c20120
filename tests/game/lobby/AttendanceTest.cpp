// Daily attendance through the running game on a manual clock: the calendar-day check, the draw table
// at its boundaries, the credit at opening and the mended advertisement doubling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntryRun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/core/DateTime.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/lobby/AdmobManager.h"
#include "game/lobby/AttendPopupUI.h"
#include "platform/PreferenceStore.h"
#include "services/LocalRewardedAds.h"
#include "services/Services.h"
#include "ui/UILabel.h"

namespace {

using Type = AttendPopupUI::AttendRewardType;

// Null stands for every other situation: nothing on top, another popup on top, or a top object
// without the component. The tests use it both to reach the popup and to assert that it is not
// there.
AttendPopupUI* OpenAttend(EntryRun& e) {
    engine::GameObject* top = e.Top();
    return top && top->Name() == "AttendPopup" ? top->GetComponent<AttendPopupUI>() : nullptr;
}

void CloseAll(EntryRun& e) {
    e.CloseToLobby();
}

struct ClockCase {
    const char* name;
    // The stored "AttendTime": a local date and time, a raw text, or nothing.
    int stored[5];
    // Null means that the row uses stored instead. An empty text is not null and is written as it
    // is.
    const char* raw;
    int now[5];
    bool popup;
    // True when the check must write the present time, false when it must leave the stored time
    // untouched.
    bool storedIsNow;
};

// The result of FromCivil is dereferenced without a test, so every row has to name a real date.
// The parameter is a reference to an array of five, so a shorter or longer list does not compile.
DateTime Local(const int (&t)[5]) {
    return *DateTime::FromCivil(t[0], t[1], t[2], t[3], t[4]);
}

TEST(Attendance, OnWholeLocalCalendarDays) {
    const std::vector<ClockCase> cases = {
        {"first launch", {}, nullptr, {2024, 6, 1, 10, 0}, false, true},
        {"23:59 then 00:01", {2024, 6, 1, 23, 59}, nullptr, {2024, 6, 2, 0, 1}, true, true},
        {"twice in a day", {2024, 6, 2, 0, 1}, nullptr, {2024, 6, 2, 23, 58}, false, false},
        {"the clock set back", {2024, 6, 2, 9, 0}, nullptr, {2024, 6, 1, 12, 0}, false, false},
        {"a month end", {2024, 1, 31, 22, 0}, nullptr, {2024, 2, 1, 7, 0}, true, true},
        {"a year end", {2024, 12, 31, 23, 0}, nullptr, {2025, 1, 1, 0, 0}, true, true},
        {"a malformed AttendTime", {}, "yesterday", {2024, 6, 3, 10, 0}, false, true},
        {"an empty AttendTime", {}, "", {2024, 6, 3, 10, 0}, false, true},
    };
    EntryRun e;
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    GameManager& gm = *e.Hub();
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The raw text is tried first, because a raw row also has its stored fields at zero. A
        // year of 0 without a raw text means that the key is to be absent, as on a first launch.
        if (c.raw)
            EncryptedPlayerPrefs::SetString("AttendTime", c.raw);
        else if (c.stored[0] == 0)
            EncryptedPlayerPrefs::DeleteKey("AttendTime");
        else
            gm.SetAttendTime(Local(c.stored));
        e.clock.SetLocal(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4]);
        // Starts after the stored value has been prepared, so only lines written by the check
        // itself are counted.
        engine::LogCapture log;
        e.talk.calls.clear();
        gm.CheckAttend();
        e.RunSeconds(0.2);
        EXPECT_EQ(OpenAttend(e) != nullptr, c.popup);
        // Either the popup or the dialogue comes, not both: the dialogue's calls must be empty
        // exactly when the popup is open.
        EXPECT_EQ(e.talk.calls.empty(), c.popup) << "the lobby dialogue starts on a day already rewarded";
        const auto stored = DateTime::ParseTicks(EncryptedPlayerPrefs::GetString("AttendTime"));
        ASSERT_TRUE(stored.has_value());
        // Dates count, not elapsed hours: 23:59 to 00:01 is two minutes and pays, while 00:01 to
        // 23:58 is nearly a day and does not. With the clock set back from 2 June to 1 June the
        // later date stays stored. Ticks can be compared exactly because the manual clock stands
        // still while frames run.
        EXPECT_EQ(stored->Ticks, (c.storedIsNow ? DateTime::Now() : Local(c.stored)).Ticks);
        // Only the text "yesterday" is reported; a missing or empty value is replaced without a
        // message.
        EXPECT_EQ(log.Contains("not a tick count"), c.raw && *c.raw);
        CloseAll(e);
    }
    // A value the store's check refuses reads as absent too.
    platform::PreferenceStore::Batch edit;
    // Written straight to the store, past EncryptedPlayerPrefs, so the value lacks what its check
    // expects. The check then behaves as on a first launch: no popup, and the present time is
    // stored.
    edit.SetString("AttendTime", "1");
    ASSERT_TRUE(platform::PreferenceStore::Shared().Commit(edit));
    e.talk.calls.clear();
    gm.CheckAttend();
    e.RunSeconds(0.2);
    EXPECT_EQ(OpenAttend(e), nullptr);
    EXPECT_EQ(DateTime::ParseTicks(EncryptedPlayerPrefs::GetString("AttendTime"))->Ticks,
              DateTime::Now().Ticks);
}

TEST(Attendance, TheDrawTableAtItsBoundaries) {
    struct Row {
        int r;
        Type type;
        int q;
        const char* sprite;
        const char* label;
    };
    // The rows come in pairs, the first and last number of each band. Of 10000 numbers, 800 give
    // two units of coins and 3200 give one; the bands meet without a gap, as at 799 and 800. A
    // unit of coins is 50, so a quantity of 2 reads +100.
    const std::vector<Row> rows = {
        {0, Type::Coin, 2, "gold_icon", "+100"},           {799, Type::Coin, 2, "gold_icon", "+100"},
        {800, Type::Coin, 1, "gold_icon", "+50"},          {3999, Type::Coin, 1, "gold_icon", "+50"},
        {4000, Type::Boost_Bomb, 1, "NoneFrame", "+1"},    {5499, Type::Boost_Bomb, 1, "NoneFrame", "+1"},
        {5500, Type::CrossBomb, 1, "bottom_btn_02", "+1"}, {7099, Type::CrossBomb, 1, "bottom_btn_02", "+1"},
        {7100, Type::CrossBomb, 2, "bottom_btn_02", "+2"}, {7499, Type::CrossBomb, 2, "bottom_btn_02", "+2"},
        {7500, Type::Hammer, 1, "bottom_btn_01", "+1"},    {9499, Type::Hammer, 1, "bottom_btn_01", "+1"},
        {9500, Type::Hammer, 2, "bottom_btn_01", "+2"},    {9999, Type::Hammer, 2, "bottom_btn_01", "+2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.r);
        const AttendPopupUI::Draw d = AttendPopupUI::DrawOf(row.r);
        EXPECT_EQ(d.type, row.type);
        EXPECT_EQ(d.quantity, row.q);
        EXPECT_STREQ(d.sprite, row.sprite);
        EXPECT_EQ(d.boostIcon, row.type == Type::Boost_Bomb);
        EXPECT_EQ(AttendPopupUI::RewardText(d.type, d.quantity), row.label);
    }
}

// Seeds until the popup's draw falls on the wanted kind and quantity; the seed is then set again.
uint64_t SeedFor(Type type, int quantity) {
    // Starts at 1 so that a result of 0 can mean that no seed was found.
    for (uint64_t seed = 1; seed < 10000; ++seed) {
        engine::Random::InitState(seed);
        // This has to be the same call with the same range as the popup's own draw, or the seed
        // would lead the popup to another reward.
        const AttendPopupUI::Draw d = AttendPopupUI::DrawOf(engine::Random::Range(0, 10000));
        if (d.type == type && d.quantity == quantity) return seed;
    }
    return 0;
}

TEST(Attendance, ThePopupCreditsAtOnceAndItsAdvertisementDoublesOnce) {
    struct Kind {
        Type type;
        int q;
    };
    EntryRun e(nlohmann::json{{"ads", {{"countdownSeconds", 0.5}}}});
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    GameManager& gm = *e.Hub();
    for (const Kind k :
         {Kind{Type::Coin, 1}, Kind{Type::Boost_Bomb, 1}, Kind{Type::CrossBomb, 2}, Kind{Type::Hammer, 1}}) {
        SCOPED_TRACE(static_cast<int>(k.type));
        auto count = [&] {
            switch (k.type) {
                case Type::Coin:
                    return gm.iCoin();
                case Type::Boost_Bomb:
                    return gm.GetBoostNum(1);
                case Type::CrossBomb:
                    return gm.GetItemNum(1);
                case Type::Hammer:
                    return gm.GetItemNum(0);
            }
            return 0;
        };
        // Coins are credited 50 to a unit, the other kinds one to a unit. CrossBomb with a
        // quantity of 2 therefore adds 2 at opening and stands 4 higher after the video; Coin with
        // 1 adds 50 and ends 100 higher.
        const int unit = k.type == Type::Coin ? 50 : 1;
        const int before = count();
        const uint64_t seed = SeedFor(k.type, k.q);
        ASSERT_NE(seed, 0u);
        // Set right before the popup opens, as SeedFor has already used up the draw and any other
        // draw in between would shift the result.
        engine::Random::InitState(seed);
        gm.ShowAttendPopup();
        AttendPopupUI* popup = OpenAttend(e);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_Reward_Type, k.type);
        EXPECT_EQ(count(), before + k.q * unit) << "credited as it opens";
        e.RunSeconds(0.5);
        engine::GameObject* ad = popup->GetGameObject()->Find("Popup/Bottom/BtnAD");
        ASSERT_NE(ad, nullptr);
        ASSERT_TRUE(ad->ActiveSelf()) << "a video is loaded";
        ASSERT_TRUE(e.Run().Click(ad));
        e.RunSeconds(0.2);
        EXPECT_EQ(count(), before + k.q * unit) << "nothing before the video's end";
        e.RunSeconds(1);
        EXPECT_EQ(count(), before + 2 * k.q * unit);
        EXPECT_EQ(popup->m_Reward_Label->Text(), AttendPopupUI::RewardText(k.type, 2 * k.q));
        EXPECT_FALSE(ad->ActiveSelf());
        // A second advertisement on the same popup does nothing.
        popup->OnClickADBtn();
        e.RunSeconds(1);
        // The reward callback is called directly, without a video, to show that the popup itself
        // refuses to double twice.
        popup->CB_AD();
        EXPECT_EQ(count(), before + 2 * k.q * unit);
        EXPECT_FALSE(dynamic_cast<services::LocalRewardedAds&>(services::Services::Ads()).IsShowing());
        // The popup must be gone before the next kind, since OpenAttend looks only at the top.
        CloseAll(e);
    }
}

TEST(Attendance, TheFiftyCoinDayReadsPlusOneHundredAfterTheAdvertisement) {
    EntryRun e(nlohmann::json{{"ads", {{"countdownSeconds", 0.5}}}});
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    GameManager& gm = *e.Hub();
    const int coins = gm.iCoin();
    engine::Random::InitState(SeedFor(Type::Coin, 1));
    gm.ShowAttendPopup();
    AttendPopupUI* popup = OpenAttend(e);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_Reward_Label->Text(), "+50");
    e.RunSeconds(0.5);
    ASSERT_TRUE(e.Run().Click(popup->GetGameObject()->Find("Popup/Bottom/BtnAD")));
    e.RunSeconds(1.5);
    EXPECT_EQ(popup->m_Reward_Label->Text(), "+100");
    // 50 came at opening and 50 from the video, so the label gives the day's total and not the
    // last credit.
    EXPECT_EQ(gm.iCoin(), coins + 100);
    // OK: the popup goes and the lobby dialogue starts.
    e.talk.calls.clear();
    // The calls were cleared just before, so the first one recorded now belongs to this click.
    ASSERT_TRUE(e.Run().Click(popup->GetGameObject()->Find("Popup/Bottom/BtnCheck")));
    e.RunSeconds(1);
    EXPECT_NE(e.TopName(), "AttendPopup");
    EXPECT_EQ(e.talk.calls.front(), "StartLobby");
}

TEST(Attendance, TheAdvertisementButtonHidesWhileNoVideoIsLoaded) {
    EntryRun e(nlohmann::json{{"ads", {{"failLoad", true}}}});
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    // The popup opens without a video too; only its advertisement button is missing.
    e.Hub()->ShowAttendPopup();
    AttendPopupUI* popup = OpenAttend(e);
    ASSERT_NE(popup, nullptr);
    e.RunSeconds(0.5);
    EXPECT_FALSE(popup->GetGameObject()->Find("Popup/Bottom/BtnAD")->ActiveSelf());
}

}  // namespace
