// The opening scene: its fade, a row a tap, its ways to close (each opening the pre-registration gift),
// the sides and plates of a row and its background cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../lobby/LobbyRun.h"
#include "StoryRows.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/story/panel_DialogLobby.h"
#include "support/SoundTap.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"
#include "ui/UIWidget.h"

namespace {

using engine::GameObject;
using storyrows::Talk;

// Runs a lobby and opens the scene over it. Open() puts in the test's rows and returns the panel,
// TapBg() moves the scene on, and GiftOnTop() tells whether it closed into the gift. The hub
// pointer is borrowed from the lobby run and lasts as long as the fixture.
class DialogScene : public ::testing::Test {
  protected:
    LobbyRun lobby;
    GameManager* gm = nullptr;

    void SetUp() override {
        // On failure this leaves SetUp before the hub is fetched, and the test body is then not
        // run.
        ASSERT_TRUE(lobby.Start());
        gm = lobby.Hub();
    }
    // The scene opened over the lobby with these rows (the shipped prologue when empty).
    panel_DialogLobby* Open(const std::vector<Talk>& rows = {}) {
        // The rows must be in place before the panel is shown, because it puts row 0 on its label
        // while opening.
        if (!rows.empty()) storyrows::UseTalkRows(rows);
        gm->ShowPanel_Dialog();
        auto panels = GameObject::FindObjectsOfType<panel_DialogLobby>();
        return panels.empty() ? nullptr : panels.front();
    }
    static std::vector<Talk> ThreeRows() {
        std::vector<Talk> rows(3);
        for (int i = 0; i < 3; ++i) {
            // The index counts from 1 but the text from 0, so "row 1" is the second row, the one
            // with index 2.
            rows[static_cast<size_t>(i)].index = i + 1;
            rows[static_cast<size_t>(i)].line = "row " + std::to_string(i);
        }
        return rows;
    }
    bool TapBg() {
        // The panel is searched for on each tap because the last tap closes it. With no panel the
        // tap returns false, though the two frames still run.
        auto panels = GameObject::FindObjectsOfType<panel_DialogLobby>();
        const bool ok = !panels.empty() && lobby.run->Click(panels.front()->scene.Bg.Get());
        lobby.run->RunFrames(2);
        return ok;
    }
    static std::string Line(panel_DialogLobby* p) { return p->scene.dialogue_Label->Text(); }
    static float TalkAlpha(panel_DialogLobby* p) { return p->scene.talk_space->Alpha(); }
    static engine::ui::Color BgTint(panel_DialogLobby* p) {
        return p->scene.Bg->GetComponent<engine::ui::UIWidget>()->color;
    }
    bool GiftOnTop() const {
        GameObject* top = gm->PeekUIFocus();
        // The gift having the focus is not enough: the scene under it must be gone as well.
        return top && top->Name() == "PreReserve_Popup" &&
               GameObject::FindObjectsOfType<panel_DialogLobby>().empty();
    }
};

TEST_F(DialogScene, AFirstRowThatEndsTheSceneClosesAtOnceIntoTheGift) {
    std::vector<Talk> rows = ThreeRows();
    // An isSkip of 0 marks the row that ends the scene. On the first row it closes the scene while
    // opening, so the pointer from Open() is not used here.
    rows[0].isSkip = 0;
    Open(rows);
    lobby.run->RunFrames(2);
    EXPECT_TRUE(GiftOnTop());
    EXPECT_EQ(gm->Int_IsPreReserveReward(), 1);
}

TEST_F(DialogScene, ATapDuringTheFadeCompletesItAndTheNextTapShowsRowOne) {
    // One tap early and one late in the fade, which takes about four seconds when left alone.
    for (double tapAt : {1.0, 3.0}) {
        SCOPED_TRACE(tapAt);
        panel_DialogLobby* panel = Open(ThreeRows());
        ASSERT_NE(panel, nullptr);
        // Turns null when the panel is destroyed, while the raw pointer would dangle. The close is
        // checked through this one.
        engine::Ref<panel_DialogLobby> kept(panel);
        EXPECT_EQ(Line(panel), "row 0") << "row 0 is set behind the fade";
        EXPECT_FLOAT_EQ(TalkAlpha(panel), 0.0f);
        // Stops two frames short of the chosen time, since 2 / 60 of a second is two frames at 60
        // a second. TapBg() then runs two frames after its click.
        lobby.run.RunSeconds(tapAt - 2.0 / 60.0);
        EXPECT_FALSE(panel->scene.FadeComplete);
        ASSERT_TRUE(TapBg());
        EXPECT_TRUE(panel->scene.FadeComplete);
        EXPECT_FLOAT_EQ(TalkAlpha(panel), 1.0f);
        const engine::ui::Color tint = BgTint(panel);
        EXPECT_FLOAT_EQ(tint.r, 1.0f);
        EXPECT_FLOAT_EQ(tint.g, 1.0f);
        EXPECT_EQ(Line(panel), "row 0");
        // Row 0 is still showing while TalkIndex is already 1, so it gives the row that the next
        // tap will bring.
        EXPECT_EQ(panel->TalkIndex, 1);
        // The fade's pending steps never run: the next tap still shows row 1.
        lobby.run.RunSeconds(4);
        EXPECT_EQ(panel->TalkIndex, 1);
        ASSERT_TRUE(TapBg());
        EXPECT_EQ(Line(panel), "row 1");
        ASSERT_TRUE(TapBg());
        EXPECT_EQ(Line(panel), "row 2");
        ASSERT_TRUE(TapBg());  // past the last row
        lobby.run->RunFrames(2);
        EXPECT_FALSE(kept);
        EXPECT_TRUE(GiftOnTop());
        // The gift is closed so that the second pass opens the scene over a bare lobby again.
        gm->HidePopup(gm->PeekUIFocus());
        lobby.run.RunSeconds(0.5);
    }
}

TEST_F(DialogScene, WithoutATapTheTalkAreaIsOpaqueAtFourSeconds) {
    panel_DialogLobby* panel = Open(ThreeRows());
    ASSERT_NE(panel, nullptr);
    lobby.run.RunSeconds(2.0);
    // Only a broad range is asked for halfway through, so that the exact curve of the fade is left
    // open.
    const float halfway = BgTint(panel).r;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    // The moment is bracketed from both sides: at 2.0 + 1.8 = 3.8 seconds the background is fully
    // lit but the talk area is still clear, and at 4.2 it is opaque and TalkIndex has moved from 0
    // to 1.
    lobby.run.RunSeconds(1.8);  // 3.8 s
    EXPECT_FLOAT_EQ(BgTint(panel).r, 1.0f);
    EXPECT_FLOAT_EQ(TalkAlpha(panel), 0.0f);
    EXPECT_EQ(panel->TalkIndex, 0);
    lobby.run.RunSeconds(0.4);  // 4.2 s
    EXPECT_FLOAT_EQ(TalkAlpha(panel), 1.0f);
    EXPECT_EQ(panel->TalkIndex, 1);
    ASSERT_TRUE(TapBg());
    EXPECT_EQ(Line(panel), "row 1");
}

TEST_F(DialogScene, SkipAndBackKeyCloseIntoTheGiftTheBackKeySilently) {
    // One counter serves both passes, so the button sounds are compared with the counts taken just
    // before each close.
    SoundTap sounds(lobby.run->Engine(),
                    {"Effect_ButtonCancel", "Effect_ButtonNormal", "Effect_EpisodeBell"});
    for (const char* way : {"skip", "back key"}) {
        SCOPED_TRACE(way);
        panel_DialogLobby* panel = Open(ThreeRows());
        ASSERT_NE(panel, nullptr);
        engine::Ref<panel_DialogLobby> kept(panel);
        lobby.run.RunSeconds(2.0);  // within the fade: its tween and its last step pending
        const int cancels = sounds.Played("Effect_ButtonCancel");
        const int normals = sounds.Played("Effect_ButtonNormal");
        if (std::string(way) == "skip")
            ASSERT_TRUE(lobby.run->Click(panel->scene.SkipBtn.Get()));
        else
            lobby.run->PressBackKey();
        lobby.run->RunFrames(3);
        EXPECT_FALSE(kept);
        EXPECT_TRUE(GiftOnTop());
        // Skip plays the cancel sound once and the back key plays none. Neither plays the normal
        // button sound.
        EXPECT_EQ(sounds.Played("Effect_ButtonCancel") - cancels, std::string(way) == "skip" ? 1 : 0);
        EXPECT_EQ(sounds.Played("Effect_ButtonNormal"), normals);
        // A pending step of the fade that still ran would touch a panel that is already destroyed.
        lobby.run.RunSeconds(3);  // past the fade's end: nothing of it runs
        gm->HidePopup(gm->PeekUIFocus());
        lobby.run.RunSeconds(0.5);
    }
    // One bell for each of the two passes.
    EXPECT_EQ(sounds.Played("Effect_EpisodeBell"), 2);
}

TEST_F(DialogScene, SidesAndPlatesOfARow) {
    std::vector<Talk> rows(4);
    // Each row sets only the fields it needs. The others keep the defaults of Talk, which stand
    // for no name and no picture.
    for (int i = 0; i < 4; ++i) rows[static_cast<size_t>(i)].index = i + 1;
    // Narration with both characters.
    rows[0].myTalk = 1;
    // Both names are given, yet narration hides both plates and takes the narration colour for its
    // text.
    rows[0].nameLeft = "Tavrin";
    rows[0].illustLeft = "Tavrin";
    rows[0].nameRight = "Nerel";
    rows[0].illustRight = "Nerel";
    // Tavrin speaks, Nerel listens without a plate.
    rows[1].nameLeft = "Tavrin";
    rows[1].illustLeft = "Tavrin";
    rows[1].illustRight = "Nerel";
    // Tavrin's picture without a plate; Nerel's side off, her plate as it was.
    rows[2].illustLeft = "Tavrin";
    // A name without a picture: the missing picture turns the side off, and the name is then not
    // used.
    rows[2].nameRight = "Nerel";
    // Nerel alone speaks, smiling.
    rows[3].nameRight = "Nerel";
    rows[3].illustRight = "Nerel";
    rows[3].motionRight = "Smile";
    panel_DialogLobby* panel = Open(rows);
    ASSERT_NE(panel, nullptr);
    ScenePresenter& s = panel->scene;
    auto shown = [](const engine::Ref<GameObject>& o) { return o->ActiveSelf(); };
    EXPECT_TRUE(shown(s.speaker_left));
    EXPECT_TRUE(shown(s.speaker_right));
    EXPECT_FALSE(shown(s.nameLabel_Left));
    EXPECT_FALSE(shown(s.nameLabel_Right));
    EXPECT_EQ(s.dialogue_Label->color.r, s.dialog_MytalkColor.r);
    EXPECT_EQ(s.dialogue_Label->color.b, s.dialog_MytalkColor.b);
    // The later checks tell the two colours apart by their blue alone, so they would prove nothing
    // if the layout gave both the same blue.
    ASSERT_NE(s.dialog_MytalkColor.b, s.dialog_BaseColor.b) << "the layout tells narration apart";
    EXPECT_NE(
        s.illust.illust_left[0]->GetComponent<engine::ui::UITexture>()->TexturePath().find("tavrin_body"),
        std::string::npos);
    EXPECT_NE(
        s.illust.illust_right[0]->GetComponent<engine::ui::UITexture>()->TexturePath().find("nerel_body"),
        std::string::npos);

    // Waits out the fade, so that the tap shows the second row instead of only completing the
    // fade.
    lobby.run.RunSeconds(4.5);
    ASSERT_TRUE(TapBg());
    EXPECT_TRUE(shown(s.nameLabel_Left));
    EXPECT_FALSE(shown(s.nameLabel_Right));
    EXPECT_EQ(s.name_Label_left->Text(), "Tavrin");
    EXPECT_EQ(s.dialogue_Label->color.b, s.dialog_BaseColor.b);

    ASSERT_TRUE(TapBg());
    EXPECT_TRUE(shown(s.speaker_left));
    // The plate was shown by the row before, so this row has to hide it and not merely leave it
    // alone.
    EXPECT_FALSE(shown(s.nameLabel_Left)) << "\"none\" names no one";
    EXPECT_FALSE(shown(s.speaker_right));
    // The plate was hidden in the second row and stays so, although this row names Nerel.
    EXPECT_FALSE(shown(s.nameLabel_Right)) << "a side off keeps its plate as it was";

    ASSERT_TRUE(TapBg());
    EXPECT_FALSE(shown(s.speaker_left));
    // The left plate was already hidden by the row before. On the right, the side and its plate
    // come back together.
    EXPECT_FALSE(shown(s.nameLabel_Left));
    EXPECT_TRUE(shown(s.speaker_right));
    EXPECT_TRUE(shown(s.nameLabel_Right));
    EXPECT_EQ(s.name_Label_right->Text(), "Nerel");
}

TEST_F(DialogScene, BackgroundsAreLoadedOncePerNameAndPathsAreRefused) {
    std::vector<Talk> rows(5);
    // Two repeated names and one path. The first pair tests a picture that is kept, the second a
    // missing one, and the last a name that must be refused.
    const char* bgs[] = {"bg_prologue_02", "bg_prologue_02", "bg_missing", "bg_missing", "../x"};
    for (int i = 0; i < 5; ++i) {
        rows[static_cast<size_t>(i)].index = i + 1;
        rows[static_cast<size_t>(i)].bg = bgs[i];
    }
    engine::LogCapture log;
    panel_DialogLobby* panel = Open(rows);
    ASSERT_NE(panel, nullptr);
    auto texture = [&] { return panel->scene.bgTexture->TexturePath(); };
    EXPECT_EQ(texture(), "tarsel_texture/dialogue/dialogueBGs/bg_prologue_02");
    lobby.run.RunSeconds(4.5);
    ASSERT_TRUE(TapBg());
    EXPECT_EQ(texture(), "tarsel_texture/dialogue/dialogueBGs/bg_prologue_02");
    // Two rows have shown the same picture and the cache holds one entry.
    EXPECT_EQ(panel->scene.BgtList.size(), 1u);
    ASSERT_TRUE(TapBg());
    ASSERT_TRUE(TapBg());
    EXPECT_EQ(texture(), "");
    EXPECT_EQ(panel->scene.BgtList.size(), 2u) << "the empty answer is kept too";
    // Two rows name the missing picture but it is logged once, because the second row is answered
    // from the cache.
    EXPECT_EQ(log.Count("scene background \"bg_missing\""), 1u);
    ASSERT_TRUE(TapBg());
    EXPECT_EQ(texture(), "");
    EXPECT_EQ(log.Count("scene background \"../x\": a picture name holds no path"), 1u);
    EXPECT_EQ(log.Count("dialogueBGs/../x"), 0u) << "never looked up";
}

// The shipped prologue from a first visit: the entry opens it, taps go through every row, and the
// gift follows.
TEST(DialogSceneEntry, TheFirstVisitPlaysTheShippedPrologueThenTheGift) {
    LobbyRun lobby("ShowPanel_Dialog");
    ASSERT_TRUE(lobby.run.Start());
    // Waits up to 2400 frames, 40 seconds at 60 a second, for the entry to open the scene by
    // itself. No test code opens it here.
    ASSERT_TRUE(lobby.run->RunUntil(
        [] { return !GameObject::FindObjectsOfType<panel_DialogLobby>().empty(); }, 60 * 40));
    panel_DialogLobby* panel = GameObject::FindObjectsOfType<panel_DialogLobby>().front();
    engine::Ref<panel_DialogLobby> kept(panel);
    size_t rows = 0;  // the rows shown: up to the first that ends the scene
    while (rows < panel->talkData.size() && panel->talkData[rows]->IsSkip() != 0) ++rows;
    // With fewer rows, the check on the collected lines would prove little about moving from row
    // to row.
    ASSERT_GE(rows, 3u);
    EXPECT_EQ(panel->scene.bgTexture->TexturePath(), "tarsel_texture/dialogue/dialogueBGs/bg_prologue_01");
    lobby.run.RunSeconds(4.5);
    std::vector<std::string> lines;
    // With 3 rows, two taps show rows 1 and 2 and the third closes the scene. The limit of 5
    // leaves two spare taps before the test fails. Testing kept on each round also keeps the raw
    // panel pointer from being used after the close.
    for (size_t i = 0; i < rows + 2 && kept; ++i) {
        lobby.run->Click(panel->scene.Bg.Get());
        lobby.run->RunFrames(2);
        // The closing tap adds no line, which is why rows - 1 lines are expected and not rows.
        if (kept) lines.push_back(panel->scene.dialogue_Label->Text());
    }
    EXPECT_FALSE(kept);
    EXPECT_EQ(lines.size(), rows - 1) << "row 0 was shown behind the fade";
    // The marker may stand in a row's data but must not reach the label as plain text.
    for (const std::string& line : lines) EXPECT_EQ(line.find("[n]"), std::string::npos);
    GameObject* top = lobby.Hub()->PeekUIFocus();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Name(), "PreReserve_Popup");
}

}  // namespace
