#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "game/board/BoardSite.h"
#include "game/core/UIContainer.h"
#include "game/ingame/HeadsUpDisplay.h"
#include "game/ingame/StageBoosts.h"

class BlockData;
class ClearLogo;
namespace engine::ui {
class UILabel;
class UIPanel;
class UISprite;
class UITexture;
class UITweener;
class TweenPosition;
}  // namespace engine::ui

// The stage screen on "UI Root/FieldUI" of the "Game" scene: the board's site (the cells and blocks
// under "Center/Block/List", the field's start points), the top bar with its background picture, and
// the flow of a stage: its set-up (StartStage), the mission banner, the hand-over from a stage tutorial,
// the scroll to the next map and the stage clear with its finale picture and one-time gift. A cold
// start straight into the game goes through the start-up scenes first.
//
// The screen is also the production heads-up display and boosts; until they are built they show
// nothing. The screen's flow reaches them, the effects, the talk and the tutorials through the game
// manager (StageScreenState), where a test puts its fakes.
class FieldUI : public UIContainer, public BoardSite, public HeadsUpDisplay, public StageBoosts {
  public:
    using engine::Component::LifeToken;

    // --- Bound at the first frame (paths below the screen) ---------------------------------------------
    engine::Ref<engine::GameObject> mCenterObj;  // "Center", the board container
    engine::Ref<engine::GameObject> SkillPopup;  // "Center/SkillPopup"
    engine::Ref<engine::GameObject> SkillPopupBtn;
    std::array<engine::Ref<engine::GameObject>, 4> Skill_Imgs;
    engine::Ref<engine::GameObject> InkSpread;  // "Center/Block/List/InkSpread"
    engine::Ref<engine::ui::UILabel> mLab_MoveCount, mLab_StageNo, mLab_Score, mLab_Score_Shadow;
    engine::Ref<engine::GameObject> mGObj_Goal, mGObj_GoalGrid, mGObj_Score;
    engine::Ref<engine::ui::UILabel> mLab_Mission;
    engine::Ref<engine::ui::UISprite> mImg_Goal;
    std::array<engine::Ref<engine::ui::UISprite>, 3> mImg_Star;
    engine::Ref<engine::ui::UISprite> mImg_Progress;
    std::array<engine::Ref<engine::ui::UILabel>, 4> mLab_ItemNum;
    std::array<engine::Ref<engine::ui::UISprite>, 4> mLab_ItemNumBack, mLab_ItemBack;
    engine::Ref<engine::ui::UITweener> mTween_Shuffle;  // "Shuffle"
    engine::Ref<engine::GameObject> mClearLogoObj;      // "ClearLogo"
    engine::Ref<ClearLogo> mClearLogo;
    engine::Ref<engine::ui::UITexture> inGameBG;  // "Top/TopBar/Top_illust_bg"

    // --- Wired by the layout (template fields) ---------------------------------------------------------
    engine::Ref<engine::GameObject> GoalPushFade, forwardBlack, SkipLabel, SkipButten, FadeOutTure,
        FadeOutSkill;
    engine::Ref<engine::GameObject> playerLeft, playerRight, LeftTalkBox, RightTalkBox;
    engine::Ref<engine::ui::UITexture> Moveillust;
    engine::Ref<engine::GameObject> MoveillustLabelObj, MoveillustBackG, EffLight, EffParticle, MoveItme;
    engine::Ref<engine::ui::UILabel> MoveIllustLabel;
    engine::Ref<engine::ui::TweenPosition> MoveItmeTween;  // the gift icon's position tween
    engine::Ref<engine::ui::UISprite> ItemName;

    // --- State ------------------------------------------------------------------------------------------
    int coverNum = 0;           // background cover 1..5; 0 until first set
    bool bShowMission = false;  // the mission intro runs: no mission check, no input
    float DelayTime = 0.5f;     // before the banner or a tutorial; 0 once a tutorial has started
    float loadBgmTime = 0.4f;   // from set-up to the stage music
    bool FinalStart = false;    // the stage is cleared and its result not shown yet
    bool isShowSkill = false;   // the skill popup shows
    // Skill k (0 hammer, 1 cross, 2 colour bomb, 3 swap) is armed: the board takes no swap.
    std::array<bool, 4> mabSK_Enable{};

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;
    // Creation: in a started game, the game scene is set up (InitField), the tutorial popup found and
    // the screen made the only focus; a cold start goes to the first scene instead.
    void Awake() override;
    // First frame: the bindings, the background cover of the stage, StartStage.
    void Start() override;
    // The board's clips (the frame, and the cells' edge for the blocks) follow the map in view.
    void Loop() override;

    // Sets the current stage up on the screen (also the stage reload in place).
    void StartStage();
    // The mission banner; the game state becomes UseBoost when it has gone.
    void ShowMission();
    // The stage tutorial closed: the screen is the only focus again.
    void CB_CloseTutorial();
    // Scrolls the board container to the next map of the stage.
    void MapMove();
    engine::Routine Co_MapMove(engine::Vector3 target);
    // The stage clear: talk stops, the clear logo, then mbShowStageClear 1.6 s later.
    void ShowStageClear();
    void OnFinished_StageClear();
    void HideStageClear();
    // The finale picture by the moves left, its caption and voice, and the one-time clear gift.
    void IllustChangeTop();

    // The background cover of a stage number: 1..5 by its 50s; 0 for a number of 0 or less.
    static int CoverOf(int stageNo);
    // The local position of the board container with way point w in view.
    static engine::Vector3 MapViewPosition(int w);

    // --- The heads-up display and the boosts (not built yet: nothing shows) ---------------------------
    void ClearMissionSlots() override {}
    void SettingMissionText() override {}
    void UpdateText() override {}
    void UpdateMissionText(int, int) override {}
    void SettingMissionPopUpIcon(int, engine::GameObject*) override {}
    void SettingMissionClear(int) override {}
    bool GetGoalPositionByMissionIndex(int, engine::Vector3&) override { return false; }
    // The boosts chosen before the stage come with the boosts: until then the board is handed to the
    // game-state loop at once (BlockWait), as the boosts do when they are done.
    void Co_BoostOne() override;

    // --- The board on this screen (the game manager's) -------------------------------------------------
    void CreateCellBlockData();
    void SettingCellOutLine();
    void CreateNewBlockData(int idx);
    void CheckCreateArtifact(BlockData* _block);
    bool CheckLineForArtifact(int _index) const;

    // The screen came up in a game that had not started (a cold start into the scene).
    bool ColdStart() const { return mbColdStart; }

  private:
    void Bind();
    void ShowBanner();
    void BannerLeg(int leg);
    void EndMission();
    bool mbColdStart = false;
    bool mbBound = false;
    engine::Vector3 mBannerWorld;
    engine::Ref<engine::ui::UIPanel> mBoardPanel;  // "Center/Block": the cells, to the frame's edge
    engine::Vector2 mBoardClip;                    // its clip centre with the first way point in view
    engine::Ref<engine::ui::UIPanel> mBlockPanel;  // the block list: the blocks, to the cells' edge
    engine::Vector2 mBlockClip;
    engine::Ref<engine::GameObject> mBanner;  // "ShowMission/GoalPush"
};
