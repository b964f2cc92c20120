#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "game/blocks/SBlockType.h"
#include "game/board/BoardSite.h"
#include "game/board/Direction.h"
#include "game/core/UIContainer.h"
#include "game/ingame/HeadsUpDisplay.h"
#include "game/ingame/StageBoosts.h"
#include "game/rules/MissionType.h"

class BlockData;
class CellData;
class ClearLogo;
class UseSkillforcus;
namespace engine::tween {
class Tween;
}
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
    bool isSkillActive = false;  // a skill pressed on the board is being applied

    // --- Touch input ------------------------------------------------------------------------------------
    // A drag becomes a swap request once its summed movement passes this many UI units (720x1280 space).
    static constexpr float kDragThreshold = 40.0f;
    bool mbDrag = false;  // a drag that may still ask for a swap is under way
    engine::Ref<engine::GameObject> mDragStartObj;
    engine::Vector2 mDragDelta;
    Direction mDragDir = Direction::None;  // chosen once the threshold is passed, kept to the drag's end

    void OnDragStart(engine::GameObject* object) override;
    void OnDrag(engine::GameObject* object, engine::Vector2 delta) override;
    void OnDragEnd(engine::GameObject* object) override;
    void OnBackKey() override;
    void OnClick(engine::GameObject* clicked) override;

    // --- Skills and boosts (FieldUISkills.cpp) ----------------------------------------------------------
    // Shop prices for three items of skill k, and each skill's pick delay before it is applied.
    static constexpr int kSkillShopPrice[4] = {300, 500, 600, 400};
    static constexpr int kSkillShopCount = 3;
    static constexpr float kSkillPickDelay[4] = {0.75f, 1.0f, 0.45f, 0.45f};
    static constexpr float kSkillPopupShownY = 460.0f;
    static constexpr float kSkillPopupHiddenY = 1100.0f;
    static constexpr float kSkillPopupSeconds = 0.2f;
    static constexpr float kBoostInterval = 0.2f;
    // The skill popup's texts in the current language (SkillIndex: -1 until a popup showed, else 1..4).
    struct FieldUILocal {
        engine::Ref<engine::ui::UILabel> sSkillName, sSKillComment, sSkillUseText;
        int SkillIndex = -1;
        void ChangeSkill(int SkillNumber);
    };
    FieldUILocal Local;
    engine::Ref<UseSkillforcus> FadeOn;  // the raised skill button
    std::array<engine::Ref<engine::GameObject>, 4> BtnSkillList;
    engine::Ref<engine::GameObject> skillText;  // the use hint while a skill is armed
    engine::Ref<engine::GameObject> m_AD_Btn;
    engine::Ref<engine::ui::UISprite> m_AD_Btn_Icon;
    SBlockType m_AD_SBlockType = SBlockType::None;
    // Counts the stage starts on this screen: a reward belongs to the start its video was shown in.
    int m_ADStage = 0;
    int m_ADShowStage = -1;
    // The skill button tap (the "BtnItem1".."4" rows): arm, disarm, or the shop with no item.
    void OnClickSkill(int k);
    void PlayButton(int index);
    // Every skill disarmed; a pick waiting for its application is dropped, its item unspent.
    void DisableButton();
    // The pick waiting for its delay dropped (nothing applied or spent) and the press guard cleared.
    void CancelPendingSkill();
    void ShowSkillPopup(int index, float time);
    void HideSkillPopup();
    void SettingItemOnOff(int i, bool flag);
    void ActiveSkillAfterBuy(int num);
    // A press on a block or cell: the armed skill's refusals, the pick animation, the delayed
    // application (the press only; a release does nothing).
    void OnPress(engine::GameObject* object, bool pressed) override;
    // Whether the armed skill k takes a press on this cell and block (either may be null).
    bool SkillTakes(int k, const CellData* cell, const BlockData* block) const;
    // The swap skill's first pick: its sparkle, the overlay at the block and the guide lines.
    void ShowSwapPick(BlockData* block);
    void HideSwapPick();
    // The three boosts one after the other, each converting one drawn block, 0.2 s apart; the third
    // hands the board to the loop (BlockWait). A boost with no eligible block is given back.
    void Co_BoostOne() override;
    void Co_BoostTwo();
    void Co_BoostThree();
    // The live plain-colour blocks of the map in view with no special kind and no front tile.
    std::vector<BlockData*> BoostCandidates() const;
    bool ConvertBoostBlock(SBlockType kind, bool colourBomb);
    // The advertisement special block: the offer drawn at each stage start (its icon set), and the
    // reward's conversion of one plain block of the map in view.
    void SetSpecialBlockForAD();
    void ChangeBlockToSpecialBomb();
    // "BtnAD": with a video loaded it is shown, with CB_AD as its reward; else one is asked to load.
    void OnClickADBtn();
    // The reward of the video: queued for the next InputWait of the same stage; dropped (logged) when
    // that stage has ended.
    void CB_AD();
    // At InputWait: a queued reward converts its block now.
    void ApplyADReward();
    // The stage has its result: the finale runs or the result shows.
    bool StageEnded() const;
    bool m_bADRewardQueued = false;
    // The clear gift's flight from its icon into its skill button; the arrival refreshes the display.
    void GivetoActionStart();
    void GiveItemYou();
    static int GiftSkillOf(const std::string& spriteName);
    // --- Stage feedback -----------------------------------------------------------------------------------
    static constexpr int ShineTimeStatic = 2;  // idle seconds before the shine
    bool StartShineTime = false;               // a shine timer runs and has not fired yet
    uint64_t isShine = 0;  // the recorded shine timer; kept after it fired until StopPopupOn
    // In InputWait, every frame: a shine timer when none is recorded (the board shines once per idle).
    void ShineStart();
    // The end of the mission intro: a shine timer that is not recorded.
    void StartShineTimer();
    engine::Routine Co_Shine();
    // The idle shine stops and its timer with it (every touch of the screen).
    void StopPopupOn();
    engine::Ref<engine::GameObject> MentObj;  // "MentObj": the combo texts, its children 0..2
    bool playingCombo = false;                // a combo text shows; no other shows, the holder stays
    // Once the blocks have come to rest: the combo text of the chain counted since the last rest.
    void CheckCombo();
    void ShowComboText(int index, int max);
    // Where the next combo text shows (an exploding block's local position), x kept within the board.
    void SettingComboPos(engine::Vector3 pos);
    // Every combo text hidden and reset, so the next chain shows its own.
    void HideComboText();
    // Every combo text hidden, its tweens back at their start; the next one may show.
    void ResetComboTween();
    // The shuffle banner of a board without a move (the state is ShuffleWait): the fade and the banner
    // come in (0.8 s), then WaitHideShuffle deals the board again, and 1 s later the banner goes, the
    // match check runs on the new deal (Matching) and the fade goes 0.5 s after that.
    static constexpr float kShuffleShowSeconds = 1.0f;
    static constexpr float kShuffleFadeSeconds = 0.5f;
    engine::Ref<engine::GameObject> ShuffleFade;  // the dark fade behind the banner
    void ShowShuffle();
    void OnFinished_Shuffle();
    engine::Routine WaitHideShuffle();
    // The banner and its fade gone at once, its steps ended (a stage reset).
    void HideShuffle();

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

    // --- The heads-up display ---------------------------------------------------------------------------
    // One goal slot of the top bar, made from "Prefabs/UI/SmallGoal".
    struct SmallGoal {
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::GameObject> CheckIcon;      // "CheckIcon": the tick, once the goal is met
        engine::Ref<engine::ui::UILabel> MissionCount;  // "Label"
        engine::Ref<engine::ui::UISprite> MissionIcon;  // "GoalIcon"
        int iMissionCount = 0;                          // the remaining count shown
    };
    // By mission slot index; the entry of an empty (None) slot has no object.
    std::vector<SmallGoal> m_List_Goal;
    std::array<bool, 3> bStarGet{};  // star i has popped in this stage
    int originTotalMissionCnt = 0;   // the slots' starting counts
    engine::Vector3 goaliconsize{1.15f, 1.15f, 1.15f};

    // Every counter of the top bar: score (written only when it changed), stage, moves, the skill
    // buttons' counts, stars, bar.
    void UpdateText() override;
    // The skill buttons' counts: each with its items on "boost_count", none on "boost_none" with an
    // empty label; left alone while a skill's popup shows.
    void SettingItemState();
    // The star flags, the goal slots and their total cleared (the stage's set-up).
    void ClearMissionSlots() override;
    // The goal slots of the first map, each hidden until UpdateMissionText shows it.
    void SettingMissionText() override;
    // Shows slot `index` and adds `adjust` to its count, unless the slot is empty or ticked.
    void UpdateMissionText(int index, int adjust) override;
    // The slot's goal is met: its tick shows, its count label is empty.
    void SettingMissionClear(int _index) override;
    // Where a collected piece flies to: the world position of the slot's icon; the origin (logged) for
    // a slot that is not there.
    engine::Vector3 GetGoalPositionByMissionIndex(int _index) override;
    // One goal icon, from "Prefabs/UI/Goal", into the mission banner's grid.
    void SettingMissionPopUpIcon(int index, engine::GameObject* grid) override;
    // The goal ratio: the shown counts over the starting ones; 1 when nothing is counted.
    float CheckNowMissionState();
    static std::string GetMissionIconName(MissionType type, int slot);
    std::string GetMissionText(MissionType type, int slot);
    void SetSpriteScale(engine::GameObject* obj, MissionType type);
    // The remaining count of a slot's goal (the missions' own count, not below 0); 0 for the kinds
    // that show no count.
    int GoalCount(MissionType type, int slot);
    static bool IsCountless(MissionType type);
    // A score with its thousands grouped by commas, whatever the device's culture: 1,234,567.
    static std::string GroupedScore(int score);
    // The screen's fixed labels in the current language.
    void ApplyLocalLabels();
    void ChangeLanguage() override;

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
    // The screen is the top of the focus stack: no popup, tutorial or banner covers the board.
    bool HasTouchFocus();
    SmallGoal* GoalSlot(int index);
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
    void BindSkills();
    void BindPresses();
    void ApplySkill(int k, engine::Ref<CellData> cell, engine::Ref<BlockData> block);
    std::shared_ptr<engine::tween::Tween> mPendingSkill;  // the pick waiting for its delay
    engine::Ref<engine::GameObject> mPickAni;
};
