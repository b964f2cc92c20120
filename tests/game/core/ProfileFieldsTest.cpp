// The profile field table: every row against the keys, defaults and forms stores and cloud payloads
// already hold, and each value through its own key, getter and setter, in the store, at the next start
// and in both directions of the cloud payload.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "CloudFixture.h"
#include "ProfileFixture.h"
#include "game/core/ProfileFields.h"
#include "services/Services.h"

namespace {

using F = ProfileField;
using Prefs = EncryptedPlayerPrefs;
using Value = platform::PreferenceStore::Value;
using nlohmann::json;

// The stored forms as players' stores and cloud slots hold them; they never change.
struct OldForm {
    // Looks the row up through ProfileFieldOf, so the order of this table need not follow the
    // product's.
    F field;
    // With a count above 1 this is only a prefix: the index is appended, so "Boost_" with a count
    // of 3 stands for Boost_0, Boost_1 and Boost_2.
    const char* key;
    StoredType type;
    // Compared for Int and TrueFalse rows alike; for the flag, 1 means true.
    int fallback;
    // Compared only for Text rows, where an empty default is "" and not null.
    const char* textFallback;
    int count;
    // Null when the field stays out of the cloud payload. It can differ from the store key, even
    // by case alone: iClearLevel travels as "Stage" and IsRewarding as "isRewarding".
    const char* cloudKey;
};
// Keys and defaults are spelled out here rather than taken from ProfileFields(), so a rename or a
// changed default there fails a test instead of silently orphaning saved values. A new field needs
// a row here too, since the sizes are compared.
const OldForm kOldForms[] = {
    {F::iClearLevel, "iClearLevel", StoredType::Int, 0, nullptr, 1, "Stage"},
    {F::RecentStageNum, "RecentStageNum", StoredType::Int, 1, nullptr, 1, nullptr},
    {F::ContinueStage, "ContinueStage", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::MaxContinueStage, "MaxContinueStage", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::FirstAccess, "FirstAccess", StoredType::Int, 1, nullptr, 1, "FirstAccess"},
    {F::FirstLobby, "FirstLobby", StoredType::Int, 1, nullptr, 1, nullptr},
    {F::iCoin, "iCoin", StoredType::Int, 500, nullptr, 1, "Coin"},
    {F::iCoinDiff, "iCoinDiff", StoredType::Int, 500, nullptr, 1, nullptr},
    {F::StarCount, "StarCount", StoredType::Int, 0, nullptr, 1, "StarCount"},
    {F::ItemNum, "iItemNum_", StoredType::Int, 1, nullptr, 4, "ItemCount"},
    {F::BoostNum, "Boost_", StoredType::Int, 1, nullptr, 3, "BoostCount"},
    {F::ChapterNum, "ChapterNum", StoredType::Int, 1, nullptr, 1, "ChapterNum"},
    {F::EpisodeNum, "EpisodeNum", StoredType::Int, 1, nullptr, 1, "EpisodeNum"},
    {F::EpFirstLook, "EpFirstLook", StoredType::Int, 0, nullptr, 1, "EpFirstLook"},
    {F::NowRewardChapter, "NowRewardChapter", StoredType::Int, 1, nullptr, 1, nullptr},
    {F::EpReplay, "EpReplay", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::IsEpReward, "IsEpReward", StoredType::Int, 0, nullptr, 1, "IsEpReward"},
    {F::IsRewarding, "IsRewarding", StoredType::Int, 0, nullptr, 1, "isRewarding"},
    {F::IsEpAllEnd, "IsEpAllEnd", StoredType::Int, 0, nullptr, 1, "IsEpAllEnd"},
    {F::EpUnlock, "EpUnlock", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::ExistResult, "ExistResult", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::EpProgressValue, "EpProgressValue", StoredType::Int, 0, nullptr, 1, "EpProgressValue"},
    {F::EpisodeTitle, "EpisodeTitle", StoredType::Text, 0, "", 1, nullptr},
    {F::MusicUnlock, "MusicUnlock", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::GetPreMusic, "GetPreMusic", StoredType::Int, 0, nullptr, 1, "GetPreMusic"},
    {F::IsPreReserveReward, "IsPreReserveReward", StoredType::Int, 0, nullptr, 1, "IsPreReserveReward"},
    {F::TutorialLook, "TutorialLook", StoredType::Text, 0, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", 1,
     nullptr},
    {F::TutorialRecollection, "Tutorial_Recollection", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::TutorialMusic, "Tutorial_Music", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::TutorialGallery, "Tutorial_Gallery", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::BgmMute, "BgmMute", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::WaveMute, "WaveMute", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::VoiceMute, "VoiceMute", StoredType::Int, 0, nullptr, 1, nullptr},
    {F::isAutoLogin, "isAutoLogin", StoredType::TrueFalse, 1, nullptr, 1, nullptr},
};

bool SameText(const char* a, const char* b) {
    // The first half lets through only two nulls or two texts, so testing a alone is enough before
    // strcmp. Null and "" count as different.
    return (a == nullptr) == (b == nullptr) && (!a || std::strcmp(a, b) == 0);
}

TEST(ProfileFields, EveryRowKeepsTheKeysDefaultsAndFormsAlreadyStored) {
    // The loop walks the old rows only, so a row added to the product table would go unnoticed
    // without this count.
    ASSERT_EQ(ProfileFields().size(), std::size(kOldForms));
    for (const OldForm& old : kOldForms) {
        const ProfileFieldRow& row = ProfileFieldOf(old.field);
        SCOPED_TRACE(old.key);
        EXPECT_EQ(row.field, old.field);
        EXPECT_STREQ(row.key, old.key);
        EXPECT_EQ(row.type, old.type);
        EXPECT_EQ(row.count, old.count);
        EXPECT_TRUE(SameText(row.cloudKey, old.cloudKey)) << (row.cloudKey ? row.cloudKey : "none");
        if (old.type == StoredType::Text) {
            EXPECT_TRUE(SameText(row.textFallback, old.textFallback));
        } else {
            EXPECT_EQ(row.fallback, old.fallback);
        }
        // A single whole number has its getter and setter, and nothing else has.
        const bool single = old.type == StoredType::Int && old.count == 1;
        // SingleNumbers() picks its rows by the setter, so the tests below rely on counted, text
        // and true/false rows having none.
        EXPECT_EQ(row.get != nullptr, single);
        EXPECT_EQ(row.set != nullptr, single);
    }
    // The index becomes part of the key only for counted fields; a single field's key is used as
    // it stands.
    EXPECT_EQ(ProfileStoreKey(F::ItemNum, 3), "iItemNum_3");
    EXPECT_EQ(ProfileStoreKey(F::BoostNum, 0), "Boost_0");
    EXPECT_EQ(ProfileStoreKey(F::ChapterNum), "ChapterNum");
}

TEST(ProfileFields, ANewPlayerHasOneUnseenFlagPerStageTutorial) {
    const std::string look = ProfileFieldOf(F::TutorialLook).textFallback;
    std::vector<std::string> flags;
    for (size_t from = 0;;) {
        const size_t comma = look.find(',', from);
        // On the last flag comma is npos, and substr cuts the huge length to what is left. The
        // flag is therefore pushed before the loop ends, and 19 commas give 20 flags.
        flags.push_back(look.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // Takes the length from the array's type at compile time, so resizing the array without
    // changing the default text fails here.
    EXPECT_EQ(flags.size(), std::tuple_size_v<decltype(ProfileState::arrTutorialStageIndex)>);
    for (const auto& f : flags) EXPECT_EQ(f, "1");
}

// A value for each single whole number, none equal to its default or another's. The chapter stays 1,
// the only chapter shipped.
int TestValue(const ProfileFieldRow& row) {
    // Init pulls a stored chapter into the shipped range, so a value of 40 or more would not
    // survive a restart. Values must also fit the setters' own limits: the star count, for one, is
    // cut to 300.
    return row.field == F::ChapterNum ? 1 : 40 + static_cast<int>(row.field);
}

std::vector<const ProfileFieldRow*> SingleNumbers() {
    std::vector<const ProfileFieldRow*> rows;
    // Binds by reference because the pointers are kept: they must point into the table, not at a
    // loop copy that is gone after each turn.
    for (const ProfileFieldRow& row : ProfileFields())
        if (row.set) rows.push_back(&row);
    return rows;
}

using testsupport::ProfileFixture;

// Each setter writes its own key as a checked whole number and only its own value; the next start reads
// each back through the table, except the four values every start sets afresh.
TEST_F(ProfileFixture, EachNumberGoesThroughItsOwnKeyAndComesBackAtTheNextStart) {
    GameManager& gm = Start();
    // A mark under every key first, so a setter that writes elsewhere leaves it.
    for (const ProfileFieldRow* row : SingleNumbers()) Prefs::SetInt(row->key, -7);
    // Every marked row gets its test value in this loop, so no -7 is left for the next start to
    // read. For the chapter, whose test value equals its default, the mark is what shows that the
    // setter wrote at all.
    for (const ProfileFieldRow* row : SingleNumbers()) {
        SCOPED_TRACE(row->key);
        std::map<F, int> before;
        // Taken afresh for each row, because the rows before it already hold their test values.
        // Any difference afterwards comes from this one setter.
        for (const ProfileFieldRow* other : SingleNumbers()) before[other->field] = (gm.*other->get)();
        const int v = TestValue(*row);
        (gm.*row->set)(v);
        // Stops the test when the key is missing, since the next line dereferences the result.
        ASSERT_TRUE(Raw().Get(row->key));
        // Value keeps its type, so the number stored as text would not be equal.
        EXPECT_EQ(*Raw().Get(row->key), Value(v));
        // Each write leaves two companions: the index of the word used and a digest. For the value
        // 45 the digest covers "int", the private key, that word and "45", joined by underscores.
        EXPECT_EQ(Raw().GetString(std::string(row->key) + "_encryption_check"),
                  testsupport::ExpectedCheck("int", Raw().GetInt(std::string(row->key) + "_used_key"),
                                             std::to_string(v)));
        EXPECT_EQ((gm.*row->get)(), v);
        for (const ProfileFieldRow* other : SingleNumbers())
            if (other != row) {
                EXPECT_EQ((gm.*other->get)(), before[other->field]) << other->key;
            }
    }
    // Counted fields have no getter or setter in the table, so they go through their own methods.
    // The bases 60 and 70 plus the index expose swapped slots or swapped arrays.
    for (int i = 0; i < ProfileState::kItemCount; ++i) gm.SetItemNum(i, 60 + i);
    for (int i = 0; i < ProfileState::kBoostCount; ++i) gm.SetBoostNum(i, 70 + i);
    gm.SetTutorialLook("0,1");
    gm.SetStr_EpisodeTitle("Rain");
    gm.SetisAutoLogin(false);
    for (int i = 0; i < ProfileState::kItemCount; ++i)
        EXPECT_EQ(*Raw().Get("iItemNum_" + std::to_string(i)), Value(60 + i));
    for (int i = 0; i < ProfileState::kBoostCount; ++i)
        EXPECT_EQ(*Raw().Get("Boost_" + std::to_string(i)), Value(70 + i));
    EXPECT_EQ(*Raw().Get("TutorialLook"), Value(std::string("0,1")));
    EXPECT_EQ(*Raw().Get("EpisodeTitle"), Value(std::string("Rain")));
    // The flag is stored as the text "False", not as the number 0.
    EXPECT_EQ(*Raw().Get("isAutoLogin"), Value(std::string("False")));

    // Restart shuts down the engine gm was started under, so everything below reads through again.
    GameManager& again = Restart();
    // These four ignore what was stored. iCoinDiff starts equal to the coins, so it is expected to
    // hold the test value of iCoin and not its own.
    const std::map<F, int> afresh = {{F::ContinueStage, 0},
                                     {F::EpReplay, 0},
                                     {F::FirstLobby, 1},
                                     {F::iCoinDiff, TestValue(ProfileFieldOf(F::iCoin))}};
    for (const ProfileFieldRow* row : SingleNumbers()) {
        auto it = afresh.find(row->field);
        EXPECT_EQ((again.*row->get)(), it == afresh.end() ? TestValue(*row) : it->second) << row->key;
    }
    for (int i = 0; i < ProfileState::kItemCount; ++i) EXPECT_EQ(again.GetItemNum(i), 60 + i);
    for (int i = 0; i < ProfileState::kBoostCount; ++i) EXPECT_EQ(again.GetBoostNum(i), 70 + i);
    EXPECT_EQ(again.TutorialLook(), "0,1");
    EXPECT_EQ(again.Str_EpisodeTitle(), "Rain");
    EXPECT_FALSE(again.isAutoLogin());
}

using testsupport::CloudFixture;

// Each value the cloud carries leaves as decimal text under its payload key and comes back from it.
TEST_F(CloudFixture, EachCloudNumberTravelsUnderItsPayloadKey) {
    GameManager& gm = Boot();
    SignIn();
    std::vector<const ProfileFieldRow*> carried;
    for (const ProfileFieldRow* row : SingleNumbers())
        if (row->cloudKey) carried.push_back(row);
    // Guards the loops below against passing on a shortened list. Items and boosts also travel but
    // are counted fields, which makes 15 payload keys in all.
    ASSERT_EQ(carried.size(), 13u);
    for (const ProfileFieldRow* row : carried) (gm.*row->set)(TestValue(*row));
    for (int i = 0; i < ProfileState::kItemCount; ++i) gm.SetItemNum(i, 60 + i);
    for (int i = 0; i < ProfileState::kBoostCount; ++i) gm.SetBoostNum(i, 70 + i);

    const nlohmann::ordered_json saved = gm.CreateJson();
    // The payload holds numbers as text, so a bare JSON number under the right key would still
    // fail.
    for (const ProfileFieldRow* row : carried)
        EXPECT_EQ(saved[row->cloudKey], std::to_string(TestValue(*row))) << row->cloudKey;
    for (int i = 0; i < ProfileState::kItemCount; ++i)
        EXPECT_EQ(saved["ItemCount"][i], std::to_string(60 + i));
    for (int i = 0; i < ProfileState::kBoostCount; ++i)
        EXPECT_EQ(saved["BoostCount"][i], std::to_string(70 + i));

    // A payload as an older copy of the game wrote it, every number moved on.
    json payload = {{"ID", services::Services::Games().UserId()}};
    // Built from the old rows' cloud keys, not the product table's, so a key renamed on both the
    // writing and the reading side is still caught.
    for (const OldForm& old : kOldForms) {
        if (!old.cloudKey) continue;
        if (old.count > 1) {
            payload[old.cloudKey] = json::array();
            for (int i = 0; i < old.count; ++i) payload[old.cloudKey].push_back(std::to_string(80 + i));
        } else {
            const ProfileFieldRow& row = ProfileFieldOf(old.field);
            // The extra 100 sets these apart from the values set earlier: a field that kept 45
            // instead of taking 145 from the payload fails. The arrays move from 60 and 70 to 80
            // for the same reason.
            payload[old.cloudKey] = std::to_string(old.field == F::ChapterNum ? 1 : TestValue(row) + 100);
        }
    }
    // Passed as text, so parsing is covered along with the assignment to the fields.
    gm.UnpackJson(payload.dump());
    for (const ProfileFieldRow* row : carried)
        EXPECT_EQ((gm.*row->get)(), row->field == F::ChapterNum ? 1 : TestValue(*row) + 100) << row->cloudKey;
    for (int i = 0; i < ProfileState::kItemCount; ++i) EXPECT_EQ(gm.GetItemNum(i), 80 + i);
    for (int i = 0; i < ProfileState::kBoostCount; ++i) EXPECT_EQ(gm.GetBoostNum(i), 80 + i);
}

}  // namespace
