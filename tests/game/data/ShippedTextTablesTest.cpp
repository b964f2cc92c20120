// The text tables the build ships: every one loads under the settings' key, and each kind has the same
// ids in Korean, English and Japanese.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Resources.h"
#include "engine/Settings.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/EpisodeTitleTable.h"
#include "game/data/MessageTable.h"
#include "game/data/MissionTitleTable.h"
#include "game/data/TextParse.h"

namespace {

const char* const kLanguages[] = {"Kor", "Eng", "Jpn"};

// Maps each language to the ids in its table. A language whose resource doesn't exist gets no
// entry, while one whose table is there but has no rows gets an empty set, so the size of the map
// counts tables found.
template <class Table>
std::map<std::string, std::set<std::string>> IdsPerLanguage(const std::string& family) {
    std::map<std::string, std::set<std::string>> ids;
    for (const char* lang : kLanguages) {
        const std::string path = "Table/" + family + "_" + lang;
        if (!engine::Resources::Exists(path)) continue;
        Table table;
        EXPECT_TRUE(table.LoadFile(TextAsset::Load(path))) << table.LoadError();
        // Taking the entry here, before any id is inserted, is what records a table without rows.
        auto& set = ids[lang];
        for (const auto& entry : table.GetDic()) set.insert(entry.first);
    }
    return ids;
}

// An optional family may be absent altogether, but once one language has it, all three must. The
// ASSERT leaves only this helper, so the caller goes on to the next family.
template <class Table>
void ExpectSameIds(const std::string& family, bool required) {
    const auto ids = IdsPerLanguage<Table>(family);
    if (ids.empty() && !required) return;
    ASSERT_EQ(ids.size(), 3u) << family << ": every language needs its table";
    // Each language is compared with the union of all three. An id missing from one is thus
    // reported by name, whichever language has it, and no language serves as the reference.
    std::set<std::string> all;
    for (const auto& [lang, set] : ids) all.insert(set.begin(), set.end());
    EXPECT_FALSE(all.empty()) << family;
    for (const auto& [lang, set] : ids) {
        for (const auto& id : all)
            EXPECT_TRUE(set.count(id)) << family << "_" << lang << " lacks the id " << id;
    }
}

class ShippedTextTables : public ::testing::Test {
  protected:
    // The tables are opened under the key from the settings, so these must be loaded first. A
    // failure here stops the test body from running.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json", &error))
            << error;
    }
};

TEST_F(ShippedTextTables, EveryLanguageHasTheSameIds) {
    ExpectSameIds<MessageTable>("Message", true);
    ExpectSameIds<MissionTitleTable>("MissionTitleTable", true);
    ExpectSameIds<EpisodeTitleTable>("EpisodeTitleTable", true);
    // The talk lines are optional in this check, so a build without any of them passes, but one
    // with only some of the languages fails.
    ExpectSameIds<DialogTalkTable>("DialogTalk", false);
}

// The pointer to member picks the text field to test, and the compiler deduces Row from it:
// &MessageData::mMessage makes Row MessageData. A table that fails to load ends the helper, so the
// remaining languages of that family are not tested.
template <class Table, class Row>
void ExpectFilled(const std::string& family, std::string Row::*text) {
    for (const char* lang : kLanguages) {
        Table table;
        ASSERT_TRUE(table.LoadFile(TextAsset::Load("Table/" + family + "_" + lang))) << table.LoadError();
        for (const auto& [id, row] : table.GetDic())
            EXPECT_FALSE((row.*text).empty()) << family << "_" << lang << " " << id;
    }
}

TEST_F(ShippedTextTables, EveryShippedTextIsFilledIn) {
    ExpectFilled<MessageTable>("Message", &MessageData::mMessage);
    ExpectFilled<MissionTitleTable>("MissionTitleTable", &MissionTitleData::mData);
    ExpectFilled<EpisodeTitleTable>("EpisodeTitleTable", &EpisodeTitleData::mData);
}

// The stage numbers of the shipped stage table (its first column), read without the level rules.
class StageNumbers : public TextParse {
  public:
    struct Row {
        int miIndex = 0;
    };
    int miCount = 0;
    // Ordered by stage number, so failures are reported in ascending order.
    std::map<int, Row> mStages;

  protected:
    bool SetData() override {
        // The lambda reads one field and leaves the rest of the line alone, so changes to later
        // columns don't affect this test.
        return BuildRows<Row>(
            mStages, miCount, 1, [this](Row& row, TextFields& line) { return ReadInt(line, row.miIndex); },
            &Row::miIndex);
    }
};

// The lobby names stage n after "MissionTitle" + n, and every tenth stage after the episode it closes,
// "EpisodeTitle" + n / 10: each shipped stage has its title in every language.
TEST_F(ShippedTextTables, EveryStageHasItsTitle) {
    StageNumbers stages;
    ASSERT_TRUE(stages.LoadFile(TextAsset::Load("Table/StageData_Kor"))) << stages.LoadError();
    // Without this, an empty stage table would let the loops below pass without testing a title.
    ASSERT_GT(stages.miCount, 0);
    for (const char* lang : kLanguages) {
        MissionTitleTable missions;
        EpisodeTitleTable episodes;
        ASSERT_TRUE(missions.LoadFile(TextAsset::Load(std::string("Table/MissionTitleTable_") + lang)));
        ASSERT_TRUE(episodes.LoadFile(TextAsset::Load(std::string("Table/EpisodeTitleTable_") + lang)));
        for (const auto& [n, row] : stages.mStages) {
            // Stage 21 looks for MissionTitle21, and stage 20 for EpisodeTitle2. The division is
            // exact because only multiples of ten reach the else branch.
            if (n % 10 != 0) {
                EXPECT_NE(missions.Get("MissionTitle" + std::to_string(n)), nullptr)
                    << lang << " stage " << n;
            } else {
                EXPECT_NE(episodes.Get("EpisodeTitle" + std::to_string(n / 10)), nullptr)
                    << lang << " stage " << n;
            }
        }
    }
}

}  // namespace
