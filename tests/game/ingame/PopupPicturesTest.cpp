// The popups as `--show Prefabs/UI/<name>` draws them; the message popup in detail: dim backdrop, panel,
// title ribbon, the Yes and No buttons and the close button, with their texts.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/data/MessageTable.h"
#include "game/data/TextAsset.h"
#include "game/ingame/MsgPopupUI.h"
#include "game/ingame/QuitPopupUI.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "support/GameRun.h"
#include "ui/UILabel.h"

namespace {

struct Box {
    int x0, y0, x1, y1;
};

// Pixels of a box (reference pixels, y down) near a colour.
int Near(const platform::SdlSoftwareTarget& t, Box b, int r, int g, int bl, int tolerance = 60) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const auto p = t.Pixel(x, y);
            if (std::abs(p.r - r) + std::abs(p.g - g) + std::abs(p.b - bl) <= tolerance) ++n;
        }
    return n;
}

// The message tables as the start-up loads them, in a language; the shown popup takes its texts again
// as on a language change, and its labels look their text ids up again.
void LoadTexts(const std::string& country) {
    GameManager* gm = GameManager::Instance();
    for (auto [language, table] :
         {std::pair{"Kor", &gm->mMessageTable_Kor}, std::pair{"Eng", &gm->mMessageTable_Eng},
          std::pair{"Jpn", &gm->mMessageTable_Jpn}}) {
        *table = std::make_unique<MessageTable>();
        ASSERT_TRUE((*table)->LoadFile(TextAsset::Load(std::string("Table/Message_") + language)));
    }
    gm->mCountryStr = country;
    for (auto* container : engine::GameObject::FindObjectsOfType<UIContainer>()) {
        container->ChangeLanguage();
        for (auto* label : container->GetGameObject()->GetComponentsInChildren<engine::ui::UILabel>(true))
            label->Relocalize();
    }
}

TEST(PopupPictures, TheMessagePopupShowsThePanelTheButtonsAndTheirTexts) {
    testsupport::GameRun run({}, 7, "Prefabs/UI/MsgPopup");
    ASSERT_TRUE(run.Start());
    LoadTexts("Jp");
    run->RunFrames(30);

    // Its texts are drawn.
    EXPECT_EQ(run.CountDrawn("お知らせ"), 1u);
    EXPECT_EQ(run.CountDrawn("はい"), 1u);
    EXPECT_EQ(run.CountDrawn("いいえ"), 1u);
    EXPECT_EQ(run.CountDrawn("btn_close"), 1u);

    platform::SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    target.Render(run->LastFrame());
    // Colours that cover a fair area each (edges and blends left out).
    std::map<int, int> colours;
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x) {
            const auto p = target.Pixel(x, y);
            ++colours[(p.r >> 5) << 6 | (p.g >> 5) << 3 | (p.b >> 5)];
        }
    int broad = 0;
    for (const auto& [colour, count] : colours) broad += count >= 300;
    EXPECT_GE(broad, 8);

    // Popup at UI (0, 20): reference pixel (360 + x, 640 - y).
    EXPECT_GT(Near(target, {0, 0, 720, 200}, 0x64, 0x60, 0x5A, 30), 100000);    // the dim backdrop
    EXPECT_GT(Near(target, {70, 620, 650, 720}, 0xFF, 0xF6, 0xE6, 40), 3000);   // the cream panel
    EXPECT_GT(Near(target, {150, 330, 570, 390}, 0xE8, 0x74, 0x3F, 60), 3000);  // the ribbon
    EXPECT_GT(Near(target, {105, 745, 345, 840}, 0x4C, 0xC3, 0x5A, 60), 8000);  // Yes, green
    EXPECT_GT(Near(target, {375, 745, 615, 840}, 0x3F, 0x93, 0xE6, 60), 8000);  // No, blue
    EXPECT_GT(Near(target, {600, 345, 665, 410}, 0xE8, 0x57, 0x4E, 60), 300);   // close, red
    // White letters on both buttons and on the ribbon.
    EXPECT_GT(Near(target, {160, 765, 290, 815}, 0xFF, 0xFF, 0xFF, 30), 100);
    EXPECT_GT(Near(target, {430, 765, 560, 815}, 0xFF, 0xFF, 0xFF, 30), 100);
    EXPECT_GT(Near(target, {250, 330, 470, 385}, 0xFF, 0xFF, 0xFF, 30), 200);
    ASSERT_TRUE(target.SavePng(run.Data().Path().string() + "/msg.png"));
}

TEST(PopupPictures, TheQuitAndExitPopupsShowTheirTexts) {
    struct Case {
        const char* path;
        const char* country;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"Prefabs/UI/QuitPopup", "En", {"Give Up?", "Give Up", "Keep Playing", "counts as a loss"}},
        {"Prefabs/UI/ExitPopup", "Kr", {"게임 종료", "종료", "계속하기", "네렐"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        testsupport::GameRun run({}, 7, c.path);
        ASSERT_TRUE(run.Start());
        LoadTexts(c.country);
        run->RunFrames(30);
        for (const auto& text : c.texts) EXPECT_GE(run.CountDrawn(text), 1u) << text;
        EXPECT_EQ(run.CountDrawn("btn_close"), 1u);
        EXPECT_EQ(run.CountDrawn(c.path[11] == 'Q' ? "icon_flag" : "icon_door"), 1u);
        ASSERT_TRUE(run->SaveScreenshot(run.Data().Path().string() + "/shot.png"));
    }
}

}  // namespace
