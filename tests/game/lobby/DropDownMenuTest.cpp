// The lobby's drop-down menu through the real lobby: the unfold and fold with their tweens, the arrow
// ignored while the menu moves, the badges by the wrong quiz answers, and where its buttons lead.
#include <gtest/gtest.h>

#include <string>

#include "LobbyRun.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"
#include "game/lobby/DropDownMenuUI.h"
#include "game/lobby/LobbyUI.h"
#include "services/LocalGamesService.h"
#include "services/Services.h"
#include "ui/BoxCollider.h"
#include "ui/UISprite.h"
#include "ui/UIWidget.h"

namespace {

using engine::GameObject;

// The menu component is looked up once and kept, while its parts are found by path at each check,
// so the helpers read the present state of the scene.
struct DropDownMenu : ::testing::Test {
    LobbyRun lobby;
    GameManager* gm = nullptr;
    DropDownMenuUI* menu = nullptr;

    // A failed assertion here keeps the test body from running, so the tests can use gm and menu
    // without checking them again.
    void SetUp() override {
        ASSERT_TRUE(lobby.Start());
        gm = lobby.Hub();
        menu = lobby.Find("Right/DropDownList")->GetComponent<DropDownMenuUI>();
        ASSERT_NE(menu, nullptr);
    }
    GameObject* Item(const char* name) { return lobby.Find(std::string("Right/DropDownList/") + name); }
    bool Shown(const char* name) { return Item(name)->ActiveInHierarchy(); }
    // The collider decides whether an item takes taps, which is separate from its being visible:
    // while unfolding, items are shown with their colliders off.
    bool ColliderOn(const char* name) {
        return Item(name)->GetComponent<engine::ui::BoxCollider>()->Enabled();
    }
    bool ArrowFlipped() { return Item("Arrow")->GetComponent<engine::ui::UISprite>()->flipY; }
    float FrameHeight() { return Item("Frame")->GetComponent<engine::ui::UIWidget>()->height; }
    // A tap on the arrow, then the menu left to settle.
    void TapArrow() {
        ASSERT_TRUE(lobby.Click("Right/DropDownList/Arrow"));
        lobby.run.RunSeconds(0.5);
    }
    // This replaces the list in the shared table reader and does not touch the menu, so a test has
    // to make the menu refresh its badges afterwards.
    void SetWrongAnswers(std::vector<std::string> keys) {
        TableReader::Instance()->incorrectQuizList = std::move(keys);
    }
};

TEST_F(DropDownMenu, StartsFoldedUnfoldsAndFoldsAgain) {
    EXPECT_FALSE(menu->isPlayDown);
    for (const char* item : {"Ranking", "Google", "QuizList"}) EXPECT_FALSE(Shown(item)) << item;
    EXPECT_TRUE(ColliderOn("Arrow"));
    EXPECT_FALSE(ArrowFlipped());
    // The folded height and the arrow's place are kept to check at the end that the fold returns
    // to exactly where it began.
    const float folded = FrameHeight();
    const engine::Vector3 arrowAt = Item("Arrow")->LocalPosition();

    ASSERT_TRUE(lobby.Click("Right/DropDownList/Arrow"));
    EXPECT_TRUE(menu->isPlayDown);
    EXPECT_TRUE(menu->IsMoving());
    // The arrow is switched off together with the items, so no tap can start a second tween during
    // the first.
    for (const char* item : {"Arrow", "Ranking", "Google", "QuizList"})
        EXPECT_FALSE(ColliderOn(item)) << item;
    for (const char* item : {"Ranking", "Google", "QuizList"}) EXPECT_TRUE(Shown(item)) << item;
    lobby.run.RunSeconds(0.5);
    EXPECT_FALSE(menu->IsMoving());
    for (const char* item : {"Arrow", "Ranking", "Google", "QuizList"}) EXPECT_TRUE(ColliderOn(item)) << item;
    EXPECT_TRUE(ArrowFlipped());
    // The frame grows by more than 300 and the arrow moves down by more than 300. Down means a
    // smaller y, hence the opposite comparison below.
    EXPECT_GT(FrameHeight(), folded + 300.0f);
    EXPECT_LT(Item("Arrow")->LocalPosition().y, arrowAt.y - 300.0f);
    // From top to bottom the order is Ranking, Google, QuizList.
    EXPECT_LT(Item("QuizList")->LocalPosition().y, Item("Google")->LocalPosition().y);
    EXPECT_LT(Item("Google")->LocalPosition().y, Item("Ranking")->LocalPosition().y);
    lobby.Shot("lobby_dropdown_open.png");

    ASSERT_TRUE(lobby.Click("Right/DropDownList/Arrow"));
    // The direction flag turns at the tap itself, while the items stay until the tween ends. It
    // tells where the menu is going, not where it is.
    EXPECT_FALSE(menu->isPlayDown);
    EXPECT_FALSE(ColliderOn("Arrow"));
    lobby.run.RunSeconds(0.5);
    for (const char* item : {"Ranking", "Google", "QuizList"}) EXPECT_FALSE(Shown(item)) << item;
    EXPECT_TRUE(ColliderOn("Arrow"));
    EXPECT_FALSE(ArrowFlipped());
    // An equal height and arrow position after a full round mean that opening and closing
    // repeatedly does not shift the menu.
    EXPECT_FLOAT_EQ(FrameHeight(), folded);
    EXPECT_FLOAT_EQ(Item("Arrow")->LocalPosition().y, arrowAt.y);
}

TEST_F(DropDownMenu, ATapOnTheArrowWhileTheMenuMovesIsIgnored) {
    // The passes depend on each other: the first leaves the menu unfolded, so the same tap on the
    // arrow folds it in the second.
    for (bool unfolding : {true, false}) {
        SCOPED_TRACE(unfolding ? "unfolding" : "folding");
        ASSERT_TRUE(lobby.Click("Right/DropDownList/Arrow"));
        ASSERT_TRUE(menu->IsMoving());
        // The collider is off: the tap finds nothing to answer it.
        lobby.run->Click(Item("Arrow"));
        lobby.run->RunFrames(1);
        // And a second call straight on the menu does not turn it round either.
        if (unfolding)
            menu->PlayUp();
        else
            menu->PlayDown();
        // The direction is checked at once and again after the tween, so a call that was merely
        // put off until the movement ended would be caught too.
        EXPECT_EQ(menu->isPlayDown, unfolding);
        lobby.run.RunSeconds(0.5);
        EXPECT_EQ(menu->isPlayDown, unfolding);
        EXPECT_EQ(Shown("Ranking"), unfolding);
        EXPECT_EQ(ArrowFlipped(), unfolding);
    }
}

TEST_F(DropDownMenu, TheBadgesFollowTheWrongAnswers) {
    // The two expectations belong to different states of the menu, because the badge moves: it
    // sits on the arrow while folded and on the quiz list while unfolded.
    struct Case {
        std::vector<std::string> wrong;
        bool arrowBadgeFolded, listBadgeUnfolded;
    };
    // One wrong answer and two give the same result; what counts is whether the list is empty.
    const Case cases[] = {{{}, false, false}, {{"1_2_1"}, true, true}, {{"1_2_1", "2_4_1"}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrong.size());
        SetWrongAnswers(c.wrong);
        // This brings the menu to its folded state with the badge taken from the new list, so a
        // case does not depend on the one before.
        menu->SetActiveFalse();
        EXPECT_EQ(Shown("Arrow/New"), c.arrowBadgeFolded);
        TapArrow();
        EXPECT_FALSE(Shown("Arrow/New"));
        EXPECT_EQ(Shown("QuizList/New"), c.listBadgeUnfolded);
        TapArrow();
        EXPECT_EQ(Shown("Arrow/New"), c.arrowBadgeFolded);
        EXPECT_FALSE(Shown("QuizList/New"));
    }
}

TEST_F(DropDownMenu, ItsButtonsReachTheQuizListAndTheGamesServiceLists) {
    auto& games = dynamic_cast<services::LocalGamesService&>(services::Services::Games());
    // The items are hidden while the menu is folded, so it has to be open before they can be
    // clicked.
    TapArrow();
    {
        engine::LogCapture log;
        ASSERT_TRUE(lobby.Click("Right/DropDownList/QuizList"));
        EXPECT_TRUE(log.Contains("ShowQuizListPopup"));
        ASSERT_NE(lobby.Hub()->PeekUIFocus(), nullptr);
        EXPECT_EQ(lobby.Hub()->PeekUIFocus()->Name(), "QuizCollectPopup");
        lobby.run.RunSeconds(0.5);
        lobby.run->PressBackKey();
        lobby.run.RunSeconds(0.5);
        // The focus must be back on the lobby before the next buttons are tried, as a popup left
        // on top would stand between them and the clicks.
        EXPECT_EQ(lobby.Hub()->PeekUIFocus(), lobby.Lobby()->GetGameObject());
    }
    using Kind = services::ShownList::Kind;
    for (auto [item, kind] :
         {std::pair{"Ranking", Kind::Leaderboard}, std::pair{"Google", Kind::Achievements}}) {
        SCOPED_TRACE(item);
        // Clearing the shown list first keeps a result left from the previous button from passing
        // for this one.
        games.CloseShown();
        ASSERT_TRUE(lobby.Click(std::string("Right/DropDownList/") + item));
        lobby.run.RunSeconds(1.0);
        EXPECT_EQ(games.Shown().kind, kind);
        games.CloseShown();
        lobby.run->RunFrames(2);
    }
}

}  // namespace
