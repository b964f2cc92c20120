/*
 * Drives the stage screen: it binds the board, top bar and popup objects by path, sets a stage up,
 * and runs the mission banner, the map scroll and the stage clear. Start binds and then calls
 * StartStage, which can run again on the same screen and therefore first ends what the previous
 * stage left running. Timed steps go through the game manager's mStageTimers with this screen as
 * owner. The intro runs from ShowMission over ShowBanner and the banner legs to EndMission, which
 * hands the game to the boosts. Board work is passed on to the game manager.
 */
#include "game/ingame/FieldUI.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/TemplateContext.h"
#include "game/board/CellData.h"
#include "game/core/BgmLoader.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/LM.h"
#include "game/ingame/ClearLogo.h"
#include "game/story/RecollectionTextureLoader.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"
#include "ui/TweenPosition.h"
#include "ui/UILabel.h"
#include "ui/UIPanel.h"
#include "ui/UISprite.h"
#include "ui/UITexture.h"
#include "ui/UITweener.h"

using engine::GameObject;

namespace {
// These paths are relative to the screen and are shared by RequiredPaths and the lookups, so a
// renamed object changes in one place. Only kBoardPanel is left out of the required list; without
// that panel, Bind and Loop skip its clip.
constexpr const char* kCenter = "Center";
constexpr const char* kBoardPanel = "Center/Block";  // the board's clipping panel
constexpr const char* kCellList = "Center/Block/List/CellList";
constexpr const char* kBlockList = "Center/Block/List/BlockList";
constexpr const char* kBackground = "Top/TopBar/Top_illust_bg";
constexpr const char* kBanner = "ShowMission/GoalPush";
constexpr const char* kBannerGrid = "ShowMission/GoalPush/Grid";
constexpr float kMapSpacing = 675.0f;  // the maps of a stage lie 675 apart on a 3-column grid
constexpr float kMapMoveStep = 10.0f;  // the scroll moves at most this far a frame

// Takes a reference to a game object or to a component; for a component it switches the object the
// component sits on. An empty reference is ignored, so callers need no null check.
template <class T>
void Show(const engine::Ref<T>& r, bool on) {
    if (T* t = r.Get()) {
        if constexpr (std::is_same_v<T, GameObject>)
            t->SetActive(on);
        else
            t->GetGameObject()->SetActive(on);
    }
}

// Gives null for a path that finds nothing, so Bind can store the result directly and the users of
// the reference test it instead.
template <class T>
T* ComponentAt(const FieldUI& ui, const std::string& path) {
    GameObject* o = ui.Find(path);
    return o ? o->template GetComponent<T>() : nullptr;
}

void DestroyChildren(GameObject* parent) {
    if (!parent) return;
    // Counting upward relies on Destroy leaving the child list unchanged during the loop; if
    // children were removed at once, every second one would be skipped.
    for (size_t i = 0; i < parent->ChildCount(); ++i) GameObject::Destroy(parent->Child(i));
}

// The mission slots of the map in play.
int MissionCount(const GameManager& gm) {
    return static_cast<int>(gm.mCurMapData.m_ListMissionType.size());
}

// The finale picture, caption and voice by the moves left.
struct Finale {
    const char* picture;
    const char* caption;
    const char* voice;
    bool light, particle;
};
// The limits are inclusive: 5 moves left give "Move5", 6 and 10 give "Move6_10", 11 gives
// "Move11". Caption and voice are only prefixes; IllustChangeTop adds the variant number, so 10
// moves left with variant 2 ask for the text "Final_02_02".
Finale FinaleFor(int movesLeft) {
    if (movesLeft <= 5) return {"Move5", "Final_03_0", "Voice_Finale_NotBad_", false, false};
    if (movesLeft <= 10) return {"Move6_10", "Final_02_0", "Voice_Finale_Good_", true, false};
    return {"Move11", "Final_01_0", "Voice_Finale_Best_", true, true};
}
}  // namespace

void FieldUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    // The strings are keys looked up in the layout data, so their spelling has to match it
    // exactly, "SkipButten" and "MoveItme" included.
    ctx.Bind(def, "GoalPushFade", GoalPushFade);
    ctx.Bind(def, "forwardBlack", forwardBlack);
    ctx.Bind(def, "SkipLabel", SkipLabel);
    ctx.Bind(def, "SkipButten", SkipButten);
    ctx.Bind(def, "FadeOutTure", FadeOutTure);
    ctx.Bind(def, "FadeOutSkill", FadeOutSkill);
    ctx.Bind(def, "playerLeft", playerLeft);
    ctx.Bind(def, "playerRight", playerRight);
    ctx.Bind(def, "LeftTalkBox", LeftTalkBox);
    ctx.Bind(def, "RightTalkBox", RightTalkBox);
    ctx.Bind(def, "Moveillust", Moveillust);
    ctx.Bind(def, "MoveillustLabelObj", MoveillustLabelObj);
    ctx.Bind(def, "MoveillustBackG", MoveillustBackG);
    ctx.Bind(def, "MoveIllustLabel", MoveIllustLabel);
    ctx.Bind(def, "EffLight", EffLight);
    ctx.Bind(def, "EffParticle", EffParticle);
    ctx.Bind(def, "MoveItme", MoveItme);
    ctx.Bind(def, "MoveItmeTween", MoveItmeTween);
    ctx.Bind(def, "ItemName", ItemName);
    ctx.Bind(def, "ShuffleFade", ShuffleFade);
}

std::vector<std::string> FieldUI::RequiredPaths() const {
    std::vector<std::string> paths = {kCenter,     kCellList, kBlockList,  kBackground,
                                      "ClearLogo", kBanner,   kBannerGrid, "Shuffle"};
    for (int w = 1; w <= kWayPointCount; ++w) paths.push_back("StartPoint/StartPoint" + std::to_string(w));
    return paths;
}

void FieldUI::Awake() {
    GameManager* gm = GameManager::Instance();
    // Without a game manager neither branch runs and mbColdStart stays false; Start then still
    // binds the screen, and StartStage returns early.
    if (gm && gm->mbApplicationStart) {
        gm->InitField();
        gm->BindFieldUI(this);
        gm->Init_Tutorial();
        gm->ClearUIFocusStack();
        gm->PushUIFocus(GetGameObject());
    } else if (gm) {
        // Straight into the game: the start-up scenes come first, and this screen never sets up a stage.
        mbColdStart = true;
        gm->ApplicationStart();
    }
    UIContainer::Awake();
}

void FieldUI::Bind() {
    // Start and StartStage both call this, and only the first call may do the work. Loop keeps
    // shifting the panels' clip centres, so reading them again on a stage reload could take an
    // already shifted value as the base.
    if (mbBound) return;
    mbBound = true;
    mCellListObj = Find(kCellList);
    mBlockListObj = Find(kBlockList);
    // Way points count from 1 in the object names but from 0 in the array: "StartPoint1" goes to
    // mStartPoint[0].
    for (int w = 1; w <= kWayPointCount; ++w)
        mStartPoint[static_cast<size_t>(w - 1)] = Find("StartPoint/StartPoint" + std::to_string(w));
    mCenterObj = Find(kCenter);
    SkillPopup = Find("Center/SkillPopup");
    SkillPopupBtn = Find("Center/SkillPopup/CloseBtn");
    SetBtnObject(SkillPopupBtn.Get());
    for (int i = 0; i < 4; ++i) {
        Skill_Imgs[static_cast<size_t>(i)] = Find("Center/SkillPopup/Item_0" + std::to_string(i + 1));
        Show(Skill_Imgs[static_cast<size_t>(i)], false);
    }
    BindSkills();
    InkSpread = Find("Center/Block/List/InkSpread");
    Show(InkSpread, false);
    mLab_MoveCount = ComponentAt<engine::ui::UILabel>(*this, "Top/TopBar/MoveCount/Label");
    mLab_StageNo = ComponentAt<engine::ui::UILabel>(*this, "Top/TopBar/Stage/Label");
    mLab_Score = ComponentAt<engine::ui::UILabel>(*this, "Top/TopBar/Score/Label");
    mLab_Score_Shadow = ComponentAt<engine::ui::UILabel>(*this, "Top/TopBar/Score/Label/Shadow");
    mGObj_Goal = Find("Top/TopBar/Mission/Goal");
    mLab_Mission = ComponentAt<engine::ui::UILabel>(*this, "Top/TopBar/Mission/Goal/Label");
    mImg_Goal = ComponentAt<engine::ui::UISprite>(*this, "Top/TopBar/Mission/Goal/GoalIcon");
    mGObj_GoalGrid = Find("Top/TopBar/Mission/Grid");
    mGObj_Score = Find("Top/TopBar/Score");
    for (int i = 0; i < 3; ++i)
        mImg_Star[static_cast<size_t>(i)] =
            ComponentAt<engine::ui::UISprite>(*this, "Top/TopBar/Star/Star" + std::to_string(i + 1));
    mImg_Progress = ComponentAt<engine::ui::UISprite>(*this, "Top/TopBar/ProgressBar/ProgressBar");
    for (int i = 0; i < 4; ++i) {
        const std::string item = "Bottom/BtnItem" + std::to_string(i + 1);
        mLab_ItemNum[static_cast<size_t>(i)] =
            ComponentAt<engine::ui::UILabel>(*this, item + "/NumBack/Label");
        mLab_ItemNumBack[static_cast<size_t>(i)] =
            ComponentAt<engine::ui::UISprite>(*this, item + "/NumBack");
        mLab_ItemBack[static_cast<size_t>(i)] = ComponentAt<engine::ui::UISprite>(*this, item + "/back");
    }
    mTween_Shuffle = ComponentAt<engine::ui::UITweener>(*this, "Shuffle");
    mClearLogoObj = Find("ClearLogo");
    mClearLogo = ComponentAt<ClearLogo>(*this, "ClearLogo");
    inGameBG = ComponentAt<engine::ui::UITexture>(*this, kBackground);
    mBanner = Find(kBanner);
    MentObj = Find("MentObj");
    mBoardPanel = ComponentAt<engine::ui::UIPanel>(*this, kBoardPanel);
    // Kept as the fixed base from which Loop works out the clip for each position of the
    // container.
    if (auto* panel = mBoardPanel.Get()) mBoardClip = panel->clipCenter;
    mBlockPanel = ComponentAt<engine::ui::UIPanel>(*this, kBlockList);
    if (auto* panel = mBlockPanel.Get()) mBlockClip = panel->clipCenter;
    // Drags on the blocks bubble up to their list, wherever the board placed them from the pool.
    SetBtnObjectDrag(mBlockListObj.Get());
    SetChildBtn(Find("Top"));
    SetChildBtn(Find("Bottom"));
    SetBtnObject(Find("Center/Fade"));
    Show(GoalPushFade, false);
    Show(FadeOutTure, false);
    Show(FadeOutSkill, false);
    Show(SkipButten, false);
    SetBtnObject(SkipButten.Get());
}

// The limits are tested from the highest down, so the first match decides: stage 50 gives 1, 51
// gives 2, 200 gives 4, and 201 or anything above gives 5. On 0, Start leaves the background
// picture as it is.
int FieldUI::CoverOf(int stageNo) {
    if (stageNo > 200) return 5;
    if (stageNo > 150) return 4;
    if (stageNo > 100) return 3;
    if (stageNo > 50) return 2;
    if (stageNo > 0) return 1;
    return 0;
}

// The container moves opposite to the map's place on the grid, which brings that map to the
// centre. For w = 5, a is 4, so column 1 and row 1 give (-675, 675, 0); w = 3 gives (-1350, 0, 0).
// Anything below 1 is treated as way point 1.
engine::Vector3 FieldUI::MapViewPosition(int w) {
    const int a = w >= 1 ? w - 1 : 0;
    return {-kMapSpacing * static_cast<float>(a % 3), kMapSpacing * static_cast<float>(a / 3), 0.0f};
}

void FieldUI::Start() {
    // On a cold start nothing is bound, so mCenterObj stays empty and Loop returns at once in
    // every frame.
    if (!mbColdStart) {
        Bind();
        GameManager* gm = GameManager::Instance();
        if (const int cover = gm ? CoverOf(gm->miStageNo) : 0; cover > 0) {
            coverNum = cover;
            if (auto* bg = inGameBG.Get())
                bg->SetTexture("tarsel_texture/ingame_bg/cover" + std::to_string(coverNum));
        }
        ApplyLocalLabels();
        StartStage();
    }
    UIContainer::Start();
}

void FieldUI::Loop() {
    // The board container moves to show a map (and shakes); the board's clips stay over the board.
    GameObject* center = mCenterObj.Get();
    if (!center) return;
    const engine::Vector3 at = center->LocalPosition();
    // The panel lies inside the container and moves with it, so the container's offset is
    // subtracted to hold the clip still on the screen. With the second map in view the container
    // is at x = -675 and the clip centre moves to its base x + 675.
    if (engine::ui::UIPanel* panel = mBoardPanel.Get())
        panel->clipCenter = {mBoardClip.x - at.x, mBoardClip.y - at.y};
    if (engine::ui::UIPanel* panel = mBlockPanel.Get())
        panel->clipCenter = {mBlockClip.x - at.x, mBlockClip.y - at.y};
}

void FieldUI::StartStage() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Returns at once when Start has already bound the screen; it matters when a stage is set up
    // before that.
    Bind();
    // 1. The screen's routines and pending steps end (a banner or a music start of a stage before).
    StopAllCoroutines();
    // The class has several bases, so the cast names the Component part as the address to look
    // for. The banner's moves are made on the banner object, which is why it gets its own Kill; a
    // leg left running could reach EndMission and switch the new stage to UseBoost too early.
    engine::tween::TweenManager::Instance().Kill(static_cast<const engine::Component*>(this));
    if (GameObject* banner = mBanner.Get()) engine::tween::TweenManager::Instance().Kill(banner);
    // 2.
    gm->ClearArtifactRequests();
    IsConveyerStage = false;
    isShowSkill = false;
    IsGeysersStage = false;
    Show(forwardBlack, false);
    Show(SkipLabel, true);
    // No skill of the stage before stays armed or pending.
    DisableButton();
    // 3.
    CreateCellBlockData();
    SettingCellOutLine();
    BindPresses();
    SetSpecialBlockForAD();
    // 4.
    HideShuffle();
    // The feedback of the stage before ends with it.
    ResetComboTween();
    StopPopupOn();
    gm->chainGimCount = 0;
    gm->StopShake();
    // 5.
    gm->mStageTimers.DelayedCall(loadBgmTime, this, [] {
        // The loader is looked up when the delay has passed, not at set-up, and the step does
        // nothing if there is none by then.
        if (BgmLoader* music = BgmLoader::Instance()) music->GoGame();
    });
    // 6.
    if (gm->CheckTutorial()) {
        // With a tutorial due, the mission banner is not started from here. DelayTime is cleared
        // after the tutorial has been asked to start, so later stages on this screen begin their
        // banner or tutorial without the half-second wait.
        gm->mStageTimers.DelayedCall(DelayTime, this, [this] {
            if (GameManager* g = engine::Registered<GameManager>::Get()) g->StartTutorial();
            DelayTime = 0.0f;
        });
    } else {
        ShowMission();
    }
    // 7.
    gm->Hud().ClearMissionSlots();
    // The old goal icons have to go before SettingMissionText fills the bar again below, or the
    // slots of two stages would stand side by side.
    DestroyChildren(mGObj_GoalGrid.Get());
    gm->Effects().HideColorBombBeams();
    // 8.
    HeadsUpDisplay& hud = gm->Hud();
    hud.SettingMissionText();
    hud.UpdateText();
    // An adjustment of 0 leaves the counts alone; the call is made because SettingMissionText
    // creates the slots hidden and this shows them.
    for (int i = 0; i < MissionCount(*gm); ++i) hud.UpdateMissionText(i, 0);
    // 9.
    if (!gm->mCellDataDicList.empty())
        gm->mCellDataDicList.front().ForEach([](int, CellData* c) { c->UpdateData(); });
    // 10.
    Show(Moveillust, false);
    Show(MoveillustLabelObj, false);
    Show(MoveillustBackG, false);
    Show(EffParticle, false);
    Show(EffLight, false);
    // IllustChangeTop enables this tween for a gift. Rewinding and disabling it puts the icon back
    // at its start, ready for the next gift.
    if (auto* gift = MoveItmeTween.Get()) {
        gift->ResetToBeginning();
        gift->SetEnabled(false);
    }
    Show(MoveItme, false);
    Show(playerLeft, true);
    Show(playerRight, true);
    Show(LeftTalkBox, false);
    Show(RightTalkBox, false);
    // 11.
    gm->Talk().GameResetDialogData();
    // The first map in view, also when the stage before ended on a later one.
    if (auto* center = mCenterObj.Get())
        center->SetLocalPosition(MapViewPosition(gm->mCurStageData.miWayPoint[0]));
    // Called directly so that the clips follow the container in the same step; otherwise the board
    // would be cut at the old map's position until the next frame.
    Loop();
}

// --- The mission banner ---------------------------------------------------------------------------------

void FieldUI::ShowMission() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Raised before the delay rather than with the banner, so the intro also counts as running
    // during the wait.
    bShowMission = true;
    gm->mStageTimers.DelayedCall(DelayTime, this, [this] { ShowBanner(); });
}

void FieldUI::ShowBanner() {
    GameManager* gm = GameManager::Instance();
    GameObject* banner = mBanner.Get();
    // The intro must still end when there is nothing to show: without this call bShowMission would
    // stay set and the boosts would not start.
    if (!gm || !banner) {
        EndMission();
        return;
    }
    Show(GoalPushFade, true);
    GameObject* grid = Find(kBannerGrid);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayerEffectOneShot("Effect_MissionPopup", 1.0f);
    for (int i = 0; i < MissionCount(*gm); ++i) gm->Hud().SettingMissionPopUpIcon(i, grid);
    // The last leg leaves the banner far below the screen's centre, so its resting place is noted
    // here for EndMission to restore.
    mBannerWorld = banner->WorldPosition();
    UIContainer::mbEnableBackKey = false;
    BannerLeg(0);
}

// The banner's legs, each started when the one before ends: down to -50 in 0.5 s, up to 0 in 0.05 s,
// a pause of 1.5 s, up to 50 in 0.05 s, down and away to -1000 in 0.5 s.
void FieldUI::BannerLeg(int leg) {
    GameManager* gm = GameManager::Instance();
    GameObject* banner = mBanner.Get();
    if (!gm || !banner) return;
    struct Leg {
        float y, seconds;
    };
    // The five legs take 0.5 + 0.05 + 1.5 + 0.05 + 0.5 = 2.6 s. The y values are local positions
    // to reach, not distances to move.
    static constexpr Leg kLegs[] = {
        {-50.0f, 0.5f}, {0.0f, 0.05f}, {0.0f, 1.5f}, {50.0f, 0.05f}, {-1000.0f, 0.5f}};
    // The call after the last leg arrives with leg = 5, the number of entries, and ends the intro.
    if (leg >= static_cast<int>(std::size(kLegs))) {
        EndMission();
        return;
    }
    const Leg& l = kLegs[leg];
    // Leg 2 is the pause, so it uses a plain timer instead of a tween and its y is not read.
    // Inserting a leg before it means changing this index.
    if (leg == 2) {
        gm->mStageTimers.DelayedCall(l.seconds, this, [this, leg] { BannerLeg(leg + 1); });
        return;
    }
    // The completion callback holds a bare this pointer. The life token tells it whether the
    // screen still exists, and it is checked before this is used.
    std::weak_ptr<char> life = LifeToken();
    auto tween = engine::tween::TransformTweens::LocalMoveY(banner, l.y, l.seconds);
    tween->OnComplete([this, life, leg] {
        if (!life.expired()) BannerLeg(leg + 1);
    });
    gm->mStageTimers.Own(tween);
}

// Reached after the last leg, or straight from ShowBanner when the manager or the banner is
// missing, so each of them is tested again here.
void FieldUI::EndMission() {
    GameManager* gm = GameManager::Instance();
    DestroyChildren(Find(kBannerGrid));
    if (GameObject* banner = mBanner.Get()) banner->SetWorldPosition(mBannerWorld);
    Show(GoalPushFade, false);
    bShowMission = false;
    UIContainer::mbEnableBackKey = true;
    // The flags above are reset before this check, so the back key works again even without a
    // manager.
    if (!gm) return;
    // The state is set before the boosts start, because their chain ends by moving the board on to
    // BlockWait; setting it afterwards could overwrite a state the chain had already reached.
    gm->ChangeGameState(GameState::UseBoost);
    gm->Boosts().Co_BoostOne();
    gm->Talk().Game_StartTalk();
    FirstStart = false;
    gm->Effects().StartShineTimer();
}

void FieldUI::CB_CloseTutorial() {
    // Lifts the same two locks as EndMission but changes no game state and starts no boosts.
    bShowMission = false;
    UIContainer::mbEnableBackKey = true;
    if (GameManager* gm = GameManager::Instance()) {
        gm->ClearUIFocusStack();
        gm->PushUIFocus(GetGameObject());
    }
}

// --- The next map ---------------------------------------------------------------------------------------

void FieldUI::MapMove() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int i = gm->NextFieldMap();
    // The index is checked against the stage's way points; one outside the list falls back to way
    // point 1, whose container position is the origin.
    const int w = i >= 0 && i < static_cast<int>(gm->mCurStageData.miWayPoint.size())
                      ? gm->mCurStageData.miWayPoint[static_cast<size_t>(i)]
                      : 1;
    // Restarting under a fixed name keeps a single scroll alive, so two routines cannot pull the
    // container towards different targets.
    RestartCoroutine("Co_MapMove", Co_MapMove(MapViewPosition(w)));
}

// The step is per frame, not per second, so the duration depends on the frame rate: neighbouring
// maps, 675 apart, take 68 steps, 67 of 10 and a last one of 5.
engine::Routine FieldUI::Co_MapMove(engine::Vector3 target) {
    for (;;) {
        // Looked up again in each pass, since the object may have gone while the routine waited
        // for the next frame.
        GameObject* center = mCenterObj.Get();
        if (!center) co_return;
        // Within 0.1 the container is set exactly on the target, so no rounding remainder builds
        // up over several maps.
        if (engine::Vector3::Distance(target, center->LocalPosition()) < 0.1f) {
            center->SetLocalPosition(target);
            GameManager* gm = engine::Registered<GameManager>::Get();
            // Input is opened only if the state is still MapMove, so a state set by something else
            // during the scroll is kept.
            if (gm && gm->mGameState == GameState::MapMove) gm->ChangeGameState(GameState::InputWait);
            co_return;
        }
        center->SetLocalPosition(engine::Vector3::MoveTowards(center->LocalPosition(), target, kMapMoveStep));
        co_await engine::NextFrame();
    }
}

// --- The stage clear ------------------------------------------------------------------------------------

void FieldUI::ShowStageClear() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->Talk().GameAllStopDialog();
    gm->ShowClearPopup();
    // The wait is split over two timers, 0.6 s here and 1.0 s in OnFinished_StageClear, before
    // HideStageClear reports to the manager.
    gm->mStageTimers.DelayedCall(0.6f, this, [this] { OnFinished_StageClear(); });
}

void FieldUI::OnFinished_StageClear() {
    if (GameManager* gm = GameManager::Instance())
        gm->mStageTimers.DelayedCall(1.0f, this, [this] { HideStageClear(); });
}

void FieldUI::HideStageClear() {
    if (GameManager* gm = GameManager::Instance()) gm->StageClearShown();
}

void FieldUI::IllustChangeTop() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The player figures make way for the finale picture; StartStage reverses this for the next
    // stage.
    Show(playerLeft, false);
    Show(playerRight, false);
    const Finale f = FinaleFor(gm->miMoveCount);
    if (auto* picture = Moveillust.Get())
        picture->SetTexture(RecollectionTextureLoader::FieldUI_TopTexture(f.picture));
    Show(EffLight, f.light);
    Show(EffParticle, f.particle);
    // One number picks both the caption and the voice, so the text shown and the line spoken are
    // the same variant.
    const int n = engine::Random::Range(1, 4);
    if (auto* label = MoveIllustLabel.Get()) label->SetText(LM::GetMsg(f.caption + std::to_string(n)));
    if (VoiceManager* voice = VoiceManager::Instance()) voice->GameClearVoice(f.voice, n, 1.0f);

    // The one-time gift: a skill item, for a first clear with 11 or more moves left.
    const int stage = gm->miStageNo;
    // Stage numbers start at 1 and the list at 0. The range test comes first, so a stage of 0 or
    // one past the list's end is not looked up and simply has no gift.
    const bool due = stage >= 1 && stage <= static_cast<int>(gm->StageClearBool.size()) &&
                     gm->StageClearBool[static_cast<size_t>(stage - 1)] == "1";
    if (due && gm->miMoveCount >= 11) {
        static const char* const kGiftSprites[] = {"bottom_btn_01", "bottom_btn_02", "bottom_btn_04"};
        // Parallel to kGiftSprites: a pick of 2 shows "bottom_btn_04" and gives item 3. The colour
        // bomb, item 2, is not among the gifts. A change to one array needs the same change in the
        // other and in the range of pick.
        static const int kGiftItems[] = {0, 1, 3};  // hammer, cross, swap
        const int pick = engine::Random::Range(0, 3);
        if (auto* icon = ItemName.Get()) icon->SetSpriteName(kGiftSprites[pick]);
        Show(MoveItme, true);
        if (auto* tween = MoveItmeTween.Get()) {
            // Once the icon has slid in, it flies into its skill button.
            engine::Ref<FieldUI> self(this);
            // The callback holds a reference instead of this, so nothing is called if the screen
            // has gone before the icon arrives.
            tween->SetOnFinished([self] {
                if (FieldUI* ui = self.Get()) ui->GivetoActionStart();
            });
            // StartStage leaves the tween disabled, so it has to be enabled before it is played.
            tween->SetEnabled(true);
            tween->PlayForward();
        }
        gm->SetStageClear(stage, 0, gm->StoredStageProgress());
        // The item is the player's as the gift is given, with its flag; the flight only shows it.
        gm->SetItemNum(kGiftItems[pick], gm->GetItemNum(kGiftItems[pick]) + 1);
    }
    // Shown after the texture and caption have been set, so the previous finale does not appear
    // first.
    Show(Moveillust, true);
    Show(MoveillustLabelObj, true);
    Show(MoveillustBackG, true);
}

// --- The board on this screen ---------------------------------------------------------------------------

void FieldUI::CreateCellBlockData() {
    // The screen passes itself as the site on which the board is built. The three methods after
    // this one also just forward to the manager, and do nothing without one.
    if (GameManager* gm = GameManager::Instance()) gm->CreateCellBlockData(*this);
}

void FieldUI::SettingCellOutLine() {
    if (GameManager* gm = GameManager::Instance()) gm->SettingCellOutLine();
}

void FieldUI::CreateNewBlockData(int idx) {
    if (GameManager* gm = GameManager::Instance()) gm->CreateNewBlockData(idx);
}

void FieldUI::CheckCreateArtifact(BlockData* _block) {
    if (GameManager* gm = GameManager::Instance()) gm->CheckCreateArtifact(_block);
}

// Without a manager the answer is true, unlike the forwarding methods above, which then simply do
// nothing.
bool FieldUI::CheckLineForArtifact(int _index) const {
    GameManager* gm = GameManager::Instance();
    return !gm || gm->CheckLineForArtifact(_index);
}

void FieldUI::StartShineTimer() {
    // Not recorded: the first idle InputWait frame may start the recorded one as well.
    StartShineTime = true;
    if (GameManager* gm = GameManager::Instance())
        gm->mStageTimers.StartRoutine(this, "Co_Shine", Co_Shine());
}
