// The talk manager's start-up: which talk ids make a character's line, per language, and the faults it
// leaves out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "game/data/DataState.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/TextAsset.h"
#include "game/story/DialogManager.h"
#include "platform/Crypto.h"

namespace {

// DES takes a key and a start vector of eight bytes each. This one string serves as both, so it
// must stay eight characters long.
const std::string kKey = "T3stK3y!";

// Builds a table from plain rows of id, tab, text and line end. The rows are encrypted first
// because the table is given the key and decrypts what it loads. A failed load is reported with
// its reason but does not stop the test, and the table is returned all the same.
std::unique_ptr<DialogTalkTable> Table(const std::string& plain, const std::string& path) {
    engine::Bytes bytes;
    platform::Crypto::DesCbcEncrypt(kKey, kKey, engine::Bytes(plain.begin(), plain.end()), bytes);
    auto table = std::make_unique<DialogTalkTable>(kKey);
    EXPECT_TRUE(table->LoadFile(TextAsset::FromBytes(path, std::move(bytes)))) << table->LoadError();
    return table;
}

// Neither means that both LeftTalk and RightTalk must be false for the situation.
enum class Side { Tavrin, Nerel, Neither };

TEST(DialogManagerStart, RecordsTheKoreanLinesPerCharacterAndLeavesOutWhatNamesNoSituation) {
    auto kor = Table(
        "m_Lobby_In_Wait1\t기다릴게\n"
        "w_Lobby_In_Default0\t안녕\n"
        "Lobby_In_Default1\t접두 없음\n"
        "xm_Lobby_In_Noon0\t안에만 m_\n"
        "m_Lobby_In_Nowhere\t상황 없음\n"
        "w_Game_In_Gimmic4\t첫째\n"
        "w_Game_In_Gimmic4\t둘째\n"
        "m_Game_In_Entrance_Explain38\t설명\n",
        "Table/DialogTalk_Kor");
    // The two Japanese rows fail differently: the first names a situation but has no Korean line,
    // the second names no situation. Each has its own message below.
    auto jpn = Table("m_Lobby_In_Default0\tこんにちは\nw_Lobby_In_Morning9\t朝\n", "Table/DialogTalk_Jpn");
    auto eng = Table("w_Lobby_In_Default0\tHello\nw_Game_In_Gimmic4\tChain!\n", "Table/DialogTalk_Eng");

    engine::LogCapture log;
    DialogManager manager;
    manager.StartDialog(kor.get(), jpn.get(), eng.get());

    const struct {
        const char* what;
        Situation situation;
        Side side;
    } cases[] = {
        {"a Tavrin id", Situation::Lobby_In_Wait1, Side::Tavrin},
        {"a Nerel id", Situation::Lobby_In_Default0, Side::Nerel},
        {"an id without a prefix", Situation::Lobby_In_Default1, Side::Neither},
        {"\"m_\" inside the id, not at its start", Situation::Lobby_In_Noon0, Side::Neither},
        {"a duplicate id, one row", Situation::Game_In_Gimmic4, Side::Nerel},
        {"a line after the one naming no situation", Situation::Game_In_Entrance_Explain38, Side::Tavrin},
        {"a Japanese-only line", Situation::Lobby_In_Default0, Side::Nerel},
    };
    for (const auto& c : cases) {
        // Both sides are checked for each case, so a line recorded for the wrong character fails
        // twice.
        EXPECT_EQ(manager.LeftTalk(c.situation), c.side == Side::Tavrin) << c.what;
        EXPECT_EQ(manager.RightTalk(c.situation), c.side == Side::Nerel) << c.what;
    }
    // Tavrin has Wait1 and Explain38, Nerel has Default0 and Gimmic4. The sets are static, shared
    // by all managers, and they map a situation to the full id with its prefix.
    EXPECT_EQ(DialogManager::Ch_Tavrin.size(), 2u);
    EXPECT_EQ(DialogManager::Ch_Nerel.size(), 2u);
    EXPECT_EQ(DialogManager::Ch_Tavrin.at(Situation::Lobby_In_Wait1), "m_Lobby_In_Wait1");
    // Eight rows give seven entries, because the second Gimmic4 row is dropped and the first text
    // stays. Ids that name no situation still count here: it is the manager that leaves them out,
    // not the table.
    EXPECT_EQ(kor->miCount, 7);
    EXPECT_EQ(kor->Get("w_Game_In_Gimmic4")->mDialog, "첫째");
    EXPECT_TRUE(
        log.Contains("the Korean id \"m_Lobby_In_Nowhere\" names no situation (\"Lobby_In_Nowhere\")"));
    EXPECT_TRUE(log.Contains("the Japanese id \"w_Lobby_In_Morning9\" names no situation"));
    EXPECT_TRUE(log.Contains("the Japanese line \"m_Lobby_In_Default0\" has no Korean line"));
    // An id that does not start with a character's prefix is passed over without a message. Only a
    // prefixed id with an unknown situation is logged.
    EXPECT_FALSE(log.Contains("xm_Lobby_In_Noon0"));
    EXPECT_FALSE(log.Contains("Lobby_In_Default1"));

    // Walked again, the sets are rebuilt, not added to.
    manager.StartDialog(Table("w_Lobby_In_Wait0\t다시\n", "Table/DialogTalk_Kor").get(), nullptr, nullptr);
    // The table passed to this second start was a temporary, gone when the call returned, so these
    // answers come from what the manager recorded. Null is accepted for the Japanese and English
    // tables.
    EXPECT_FALSE(manager.LeftTalk(Situation::Lobby_In_Wait1));
    EXPECT_TRUE(manager.RightTalk(Situation::Lobby_In_Wait0));
    EXPECT_EQ(DialogManager::Ch_Tavrin.size() + DialogManager::Ch_Nerel.size(), 1u);
}

TEST(DialogManagerStart, AKoreanOnlyLineExistsAndShowsEmptyInEnglishWithTheMissingLog) {
    DataState data;
    // The Korean table has only Tavrin's line for this situation and the other two have only
    // Nerel's, so each character tests one direction of the mismatch.
    data.mDialogTalkTable_Kor = Table("m_Lobby_In_Wait1\t기다릴게\n", "Table/DialogTalk_Kor");
    data.mDialogTalkTable_Jpn = Table("w_Lobby_In_Wait1\t待つね\n", "Table/DialogTalk_Jpn");
    data.mDialogTalkTable_Eng = Table("w_Lobby_In_Wait1\tI'll wait\n", "Table/DialogTalk_Eng");
    DialogManager manager;
    manager.StartDialog(data.mDialogTalkTable_Kor.get(), data.mDialogTalkTable_Jpn.get(),
                        data.mDialogTalkTable_Eng.get());
    data.SetLanguage(LanguageType::English);
    // Opened after StartDialog, so the message found below comes from the lookup and not from the
    // start-up checks.
    engine::LogCapture log;
    EXPECT_TRUE(manager.LeftTalk(Situation::Lobby_In_Wait1));
    // The manager says that the line exists while the English table has no such id, so the text
    // comes back empty and the id is logged.
    EXPECT_EQ(data.GetDialogTalkStr("m_Lobby_In_Wait1"), "");
    EXPECT_TRUE(log.Contains("Missing Dialog String : m_Lobby_In_Wait1"));
    // Nerel's line is in English and Japanese only: the Korean table decides, so she has none.
    EXPECT_FALSE(manager.RightTalk(Situation::Lobby_In_Wait1));
}

}  // namespace
