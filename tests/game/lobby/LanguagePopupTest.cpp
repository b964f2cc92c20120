// The developer tools' language popup over the real lobby: the picks switch every open text at once,
// the close leads to the options, and the whole way with real clicks.
#include <gtest/gtest.h>

#ifdef TQ_DEV_BUILD
#include <string>

#include "LobbyRun.h"
#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/ingame/MsgPopupUI.h"
#include "game/lobby/LanguagePopupUI.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/OptionPopupUI.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

namespace {

using engine::GameObject;

// Each test gets a fresh fixture and so its own lobby run. A fatal failure in SetUp keeps the test
// body from running, so gm is set wherever a test uses it.
struct LanguagePopup : ::testing::Test {
    LobbyRun lobby;
    GameManager* gm = nullptr;

    void SetUp() override {
        ASSERT_TRUE(lobby.Start());
        gm = lobby.Hub();
    }
    // Null both when nothing holds the focus and when the focused object is no language popup, so
    // comparing it with a known popup also checks that this popup is on top.
    LanguagePopupUI* Top() {
        GameObject* top = gm->PeekUIFocus();
        return top ? top->GetComponent<LanguagePopupUI>() : nullptr;
    }
    static std::string Label(GameObject* root, const std::string& path) {
        GameObject* o = root ? root->Find(path) : nullptr;
        auto* label = o ? o->GetComponent<engine::ui::UILabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    // Unlike Label this has no fallback: the path has to exist under root and carry a UISprite.
    static std::string SpriteOf(GameObject* root, const std::string& path) {
        return root->Find(path)->GetComponent<engine::ui::UISprite>()->SpriteName();
    }
    bool Click(GameObject* root, const std::string& path) {
        // The click's result is taken before the 0.4 s run, so the caller gets it back once the
        // effects of the click have had time to show.
        const bool ok = lobby.run->Click(root->Find(path));
        lobby.run.RunSeconds(0.4);
        return ok;
    }
};

TEST_F(LanguagePopup, EachPickSwitchesTheLobbyThePopupAndLaterMessages) {
    LanguagePopupUI* popup = gm->ShowLanguagePopup();
    ASSERT_NE(popup, nullptr);
    lobby.run.RunSeconds(0.4);
    GameObject* root = popup->GetGameObject();
    GameObject* lobbyRoot = lobby.Lobby()->GetGameObject();
    struct Pick {
        const char* button;
        const char* code;
        const char* start;  // the lobby's start caption
        const char* ok;
        const char* title;
    };
    const Pick picks[] = {{"Grid/BtnL_Kr", "Kr", "스테이지", "확인", "언어"},
                          {"Grid/BtnL_En", "En", "Stage", "OK", "Language"},
                          {"Grid/BtnL_Jp", "Jp", "ステージ", "OK", "言語"}};
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.code);
        ASSERT_TRUE(Click(root, pick.button));
        EXPECT_EQ(gm->mCountryStr, pick.code);
        // rfind with position 0 tries only the start of the text, so this is a prefix test: the
        // caption goes on with the stage number, and "Stage 1" passes for "Stage".
        EXPECT_EQ(Label(lobbyRoot, "Bottom/Btn_Start/Label").rfind(pick.start, 0), 0u)
            << Label(lobbyRoot, "Bottom/Btn_Start/Label");
        EXPECT_EQ(Label(root, "BtnOK/Label"), pick.ok);
        EXPECT_EQ(Label(root, "Ribbon/Title"), pick.title);
        // After the pick of En, BtnL_En has to be SliderGreen and the other two ButtonGrey. The
        // std::string makes == compare the text and not the pointers.
        for (const char* code : {"Kr", "En", "Jp"})
            EXPECT_EQ(SpriteOf(root, std::string("Grid/BtnL_") + code),
                      std::string(code) == pick.code ? "SliderGreen" : "ButtonGrey");
        // A message opened now reads the new language.
        MsgPopupUI* msg = gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("Complete"), nullptr, nullptr, false);
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(Label(msg->GetGameObject(), "Popup/Center/Msg/Label"),
                  std::string(pick.code) == "En"   ? "Your support ID is ready."
                  : std::string(pick.code) == "Kr" ? "고객 지원 ID가 만들어졌어요."
                                                   : "サポートIDができました。");
        // The next pick needs the language popup on top again, so the message goes first and the
        // check after the wait is fatal.
        gm->HidePopup(msg->GetGameObject());
        lobby.run.RunSeconds(0.4);
        ASSERT_EQ(Top(), popup);
    }
}

TEST_F(LanguagePopup, OkAndTheBackKeyCloseItIntoTheOptionsWhichStayOpen) {
    for (const char* way : {"BtnOK", "back key"}) {
        SCOPED_TRACE(way);
        LanguagePopupUI* popup = gm->ShowLanguagePopup();
        ASSERT_NE(popup, nullptr);
        lobby.run.RunSeconds(0.4);
        // Taken while the popup is alive: the Ref turns false once the object is destroyed, where
        // a plain pointer would tell nothing.
        engine::Ref<GameObject> kept(popup->GetGameObject());
        if (std::string(way) == "BtnOK")
            ASSERT_TRUE(lobby.run->Click(popup->GetGameObject()->Find("BtnOK")));
        else
            lobby.run->PressBackKey();
        lobby.run.RunSeconds(1.0);
        // The popup closes after its fade, when the options are already on top: only it goes.
        EXPECT_FALSE(kept);
        OptionPopupUI* options = gm->mOptionPopupUI.Get();
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(gm->PeekUIFocus(), options->GetGameObject());
        // Closing the options brings the focus back to the lobby, which is where the second round
        // has to start.
        options->ClickCloseButton();
        lobby.run.RunSeconds(0.5);
        EXPECT_EQ(gm->PeekUIFocus(), lobby.Lobby()->GetGameObject());
    }
}

TEST_F(LanguagePopup, FromTheDeveloperToolToEnglishWithRealClicks) {
    // If the game began in English, the texts below would match without the pick doing anything.
    ASSERT_NE(gm->mCountryStr, "En");
    ASSERT_TRUE(lobby.Click("Dev/LanguageBtn"));
    lobby.run.RunSeconds(0.4);
    LanguagePopupUI* popup = Top();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Click(popup->GetGameObject(), "Grid/BtnL_En"));
    // The popup pointer isn't used after this click, because BtnOK closes the popup and the object
    // goes after its fade.
    ASSERT_TRUE(Click(popup->GetGameObject(), "BtnOK"));
    lobby.run.RunSeconds(0.5);
    OptionPopupUI* options = gm->mOptionPopupUI.Get();
    ASSERT_NE(options, nullptr);
    GameObject* root = options->GetGameObject();
    EXPECT_EQ(Label(root, "Popup/Ribbon/Title"), "Options");
    EXPECT_EQ(Label(root, "Popup/PrivacyPolicy/Privacy_Sprite/Label"), "FAQ");
    EXPECT_EQ(Label(root, "Popup/BGMIcon/Caption"), "Music");
    lobby.run.RunSeconds(1.0);  // the support id settles (the server is down here)
    EXPECT_EQ(Label(root, "Popup/CSBtn/CSBtn_Sprite/Label").rfind("Support ID : Player", 0), 0u);
    ASSERT_TRUE(Click(root, "Popup/Button/BtnClose"));
    EXPECT_EQ(gm->PeekUIFocus(), lobby.Lobby()->GetGameObject());
    EXPECT_EQ(Label(lobby.Lobby()->GetGameObject(), "Bottom/Btn_Start/Label"),
              "Stage " + std::to_string(lobby.Lobby()->NextStage()));
}

}  // namespace
#endif
