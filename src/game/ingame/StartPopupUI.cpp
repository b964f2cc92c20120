/*
 * Prepares a stage before it is played and turns the player's choices into a load. Show looks up
 * the stage and its first map, then fills the captions, boost buttons and goal icons; OnClick
 * tells the buttons apart by object name. Arming a boost sets a flag in Boost, while the ticket
 * and the stock are spent in ClickStartBtn. Show also raises the curtain's busy flag, which
 * closing, a missing ticket or destruction without a start lowers again. StageNumber_int ties the
 * steps together: captions, start and cleanup all read it.
 */
#include "game/ingame/StartPopupUI.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/TemplateContext.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/data/MapTable.h"
#include "game/data/StageTable.h"
#include "game/ingame/FieldUI.h"
#include "game/ingame/PopupSteps.h"
#include "game/story/RecollectionTextureLoader.h"
#include "ui/UIGrid.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"
#include "ui/UITexture.h"

using engine::GameObject;

namespace {
// Parent of the boost buttons; Show appends "/Icon1" to "/Icon3" to reach each of them.
constexpr const char* kBoosts = "Popup/Boost";
constexpr const char* kShowGoal = "Prefabs/UI/ShowGoal";

using popupsteps::PlaySound;
using popupsteps::SetMsg;
}  // namespace

void StartPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "StageNumber", StageNumber);
    ctx.Bind(def, "BoostSelectLabel", BoostSelectLabel);
    ctx.Bind(def, "GoalGrid", GoalGrid);
    ctx.Bind(def, "StartBtn", StartBtn);
    ctx.Bind(def, "StartBtn_Label", StartBtn_Label);
    ctx.Bind(def, "CloseBtn", CloseBtn);
    ctx.Bind(def, "EpiSodeStage", EpiSodeStage);
    ctx.Bind(def, "EpisodeStageLabel", EpisodeStageLabel);
    ctx.Bind(def, "boxTitle", boxTitle);
    ctx.Bind(def, "ChapterLabel", ChapterLabel);
}

// The names Icon1 to Icon3, StartBtn and Close in these paths are also the ones OnClick compares,
// so a rename in the template has to be made in both places.
std::vector<std::string> StartPopupUI::RequiredPaths() const {
    return {"Popup/Boost/Icon1/Badge/Count", "Popup/Boost/Icon2/Badge/Count", "Popup/Boost/Icon3/Badge/Count",
            "Popup/StartBtn", "Popup/Close"};
}

// Meant for tenth stages: the tens digit is the episode, and a full hundred counts as the tenth.
// Stage 130 gives 30 / 10 = 3, stage 200 gives 10 instead of 0.
int StartPopupUI::EpisodeInChapter(int n) {
    const int k = (n % 100) / 10;
    return n % 100 == 0 ? 10 : k;
}

// Rounds up, so a chapter ends on its hundredth stage: 100 gives 199 / 100 = 1 and 101 gives 200 /
// 100 = 2. Zero and negative numbers give 0, which Localizing takes as no chapter.
int StartPopupUI::ChapterOf(int n) {
    return n <= 0 ? 0 : (n + 99) / 100;
}

// The number counts episodes over the whole game, unlike EpisodeInChapter: stage 130 gives
// "epi_cover_013". Three digits are a minimum width, and the buffer has room for any int after the
// prefix.
std::string StartPopupUI::EpisodeCoverKey(int n) {
    char key[32];
    std::snprintf(key, sizeof key, "epi_cover_%03d", n / 10);
    return key;
}

// The flag lives on the curtain, not on this popup, so it outlasts the popup and each way out has
// to deal with it. Without a registered curtain nothing happens.
void StartPopupUI::SetBusy(bool busy) {
    if (FakeLoading* curtain = engine::Registered<FakeLoading>::Get()) curtain->isLoading = busy;
}

bool StartPopupUI::Show(int n) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    // The rows first: a stage the tables lack opens nothing.
    const StageData* stage = gm->mStageTable ? gm->mStageTable->Get(n) : nullptr;
    // A missing stage leaves map null as well, without touching mMapName. The cast gives both
    // branches the same pointer type.
    const MapData* map = stage && gm->mMapTable ? gm->mMapTable->Get(stage->mMapName[0])
                                                : static_cast<const MapData*>(nullptr);
    if (!stage || !map) {
        engine::LogError("start popup: " +
                         (stage ? "stage " + std::to_string(n) + " has no map \"" + stage->mMapName[0] + "\""
                                : "there is no stage " + std::to_string(n)) +
                         "; not opened");
        return false;
    }

    PlaySound("Effect_OpenStartPopup");
    // Raised only after the table checks, so a failed Show leaves no flag behind.
    SetBusy(true);
    ShowInit(150, true);
    // Set before Localizing, which builds its texts from it. Being above zero also tells
    // ChangeLanguage and OnDestroy that the popup was really shown.
    StageNumber_int = n;
    if (auto* cover = EpiSodeStage.Get()) cover->GetGameObject()->SetActive(false);

    // The badges are given their root before the loop below sets backs, badges and counts through
    // them.
    mBoosts.Find(Find(kBoosts));
    for (int i = 0; i < 3; ++i) {
        BoostButton[static_cast<size_t>(i)] = Find(std::string(kBoosts) + "/Icon" + std::to_string(i + 1));
        // Nothing is armed when the popup opens, even if the boost is in stock.
        Boost[static_cast<size_t>(i)] = false;
        OpenBoostShop[static_cast<size_t>(i)] = false;
        mBoosts.SetBack(i, "button8");
        const int owned = gm->GetBoostNum(i);
        if (owned <= 0) {
            mBoosts.None(i);
        } else {
            mBoosts.SetBadge(i, "boost_count");
            mBoosts.SetCountText(i, owned);
        }
    }

    // On a tenth stage the episode cover takes the place of the goal grid. If the loader gives no
    // path, the cover object is still shown with the texture it already has.
    if (n % 10 == 0) {
        if (auto* cover = EpiSodeStage.Get()) {
            cover->GetGameObject()->SetActive(true);
            const std::string path = RecollectionTextureLoader::TexDataOther(EpisodeCoverKey(n));
            if (!path.empty()) cover->SetTexture(path);
        }
        if (auto* grid = GoalGrid.Get()) grid->GetGameObject()->SetActive(false);
        char label[32];
        std::snprintf(label, sizeof label, "Episode %02d", EpisodeInChapter(n));
        if (auto* l = EpisodeStageLabel.Get()) l->SetText(label);
    }

    Localizing();

    // Goal icons, on episode stages too (inside the hidden grid).
    if (auto* grid = GoalGrid.Get()) {
        // Each mission type shares its slot index with its value in miM_Value. A Block mission
        // reads its value as the block type and takes that block's name as icon; other types ask
        // FieldUI, except None and DisColor, which leave the icon empty and are skipped.
        for (int slot = 0; slot < static_cast<int>(map->m_ListMissionType.size()); ++slot) {
            const auto type = static_cast<MissionType>(map->m_ListMissionType[static_cast<size_t>(slot)]);
            std::string icon;
            if (type == MissionType::Block)
                icon = GameManager::GetBlockNameByType(
                    static_cast<BlockType>(map->miM_Value[static_cast<size_t>(slot)]));
            else if (type != MissionType::None && type != MissionType::DisColor)
                icon = FieldUI::GetMissionIconName(type, slot);
            if (icon.empty()) continue;
            GameObject* goal = GameObject::Instantiate(kShowGoal, grid->GetGameObject());
            if (!goal) continue;
            // Scale is set back to 1 so that the goal's size comes from the grid's parents alone.
            goal->SetLocalScale({1, 1, 1});
            if (auto* s = goal->GetComponentInChildren<engine::ui::UISprite>()) s->SetSpriteName(icon);
        }
        // The width has to be set before Reposition, which lays the children out by it.
        grid->cellWidth = 100.0f;
        grid->Reposition();
    }
    return true;
}

// Fills every text that depends on language or stage, so it can be run again after a language
// change. Stage 31 takes "MissionTitle31"; stage 130 becomes "Ep 3. " followed by
// "EpisodeTitle13", the first number counted within the chapter and the second over all chapters.
void StartPopupUI::Localizing() {
    const int n = StageNumber_int;
    if (auto* l = StageNumber.Get()) l->SetText(LM::GetMsg("Lobby_Start_Button") + " " + std::to_string(n));
    SetMsg(StartBtn_Label, "Stage_Start");
    SetMsg(BoostSelectLabel, "Popup_StartPopup_Center");
    const int c = ChapterOf(n);
    if (c != 0)
        if (auto* l = ChapterLabel.Get()) l->SetText(LM::GetMsg("ChapterName_" + std::to_string(c)));
    if (auto* l = boxTitle.Get()) {
        if (n % 10 != 0)
            l->SetText(LM::GetMissionTitle("MissionTitle" + std::to_string(n)));
        else
            l->SetText("Ep " + std::to_string(EpisodeInChapter(n)) + ". " +
                       LM::GetEpisodeTitle("EpisodeTitle" + std::to_string(n / 10)));
    }
}

void StartPopupUI::ChangeLanguage() {
    if (StageNumber_int > 0) Localizing();
    UIContainer::ChangeLanguage();
}

void StartPopupUI::Start() {
    SetBtnObject(StartBtn.Get());
    SetBtnObject(CloseBtn.Get());
    // These references are filled by Show, so Show has to run before Start for the boost buttons
    // to be registered.
    for (auto& b : BoostButton) SetBtnObject(b.Get());
    UIContainer::Start();
}

// The index must be 0 to 2, as it is not checked here. An armed boost is disarmed, one out of
// stock opens the shop, and one in stock is armed. The stock itself is not lowered until
// ClickStartBtn.
void StartPopupUI::ToggleBoost(int i) {
    GameManager* gm = GameManager::Instance();
    const auto at = static_cast<size_t>(i);
    if (Boost[at]) {
        Boost[at] = false;
        mBoosts.Idle(i);
        PlaySound("Effect_ButtonCancel");
    } else if (!gm || gm->GetBoostNum(i) <= 0) {
        if (gm) gm->ShowBoostShopPopup(i);
        // Remembers which boost the shop was opened for; UpdateData passes this on when it
        // refreshes the badges.
        OpenBoostShop[at] = true;
    } else {
        Boost[at] = true;
        mBoosts.Armed(i);
        PlaySound("Effect_ButtonNormal");
    }
}

// Arms without looking at the stock, since the caller reports a purchase just made. Any other
// index is ignored.
void StartPopupUI::SetAfterBuyBoost(int i) {
    if (i < 0 || i >= 3) return;
    Boost[static_cast<size_t>(i)] = true;
    mBoosts.Armed(i);
}

void StartPopupUI::UpdateData() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The stock is read through the callback at refresh time, so the badges see the counts as they
    // are after the shop.
    mBoosts.RefreshAfterShop(OpenBoostShop, Boost, [gm](int i) { return gm->GetBoostNum(i); });
}

void StartPopupUI::OnDestroy() {
    // After a start the flag stays as it is, because the stage load is then under way and this
    // popup's end must not clear it.
    if (!mbStarted && StageNumber_int > 0) SetBusy(false);
}

void StartPopupUI::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void StartPopupUI::ClickStartBtn() {
    GameManager* gm = GameManager::Instance();
    if (!gm || mbClose) return;  // one start per popup, however fast the taps come
    // Without a ticket nothing is spent or armed. In the lobby this popup closes and the ticket
    // popup follows; in other scenes it stays open. The busy flag goes down because no load will
    // come.
    if (gm->Int_admission() <= 0) {
        PlaySound("Effect_ButtonCancel");
        if (gm->mSceneType == SceneType::Lobby) Close([this] { CB_Close(); });
        gm->ShowAdmissionBuyPopup(GetGameObject());
        SetBusy(false);
        return;
    }
    gm->Admission_CreateOrEmpoly(false);
    // The stage receives the flags first, then each armed boost is taken from the stock once.
    gm->ArmStageBoosts(Boost[0], Boost[1], Boost[2]);
    for (int i = 0; i < 3; ++i)
        if (Boost[static_cast<size_t>(i)]) gm->UseBoostNum(i);
    PlaySound("Effect_StageStart");
    // Set before the load and the close, so that an OnDestroy set off by either already sees a
    // started stage.
    mbStarted = true;
    gm->SelectStage(StageNumber_int);
    gm->LoadGame();
    Close([this] { CB_Close(); });
}

// Closing does not touch the busy flag; both callers here clear it first.
void StartPopupUI::ClickCloseButton() {
    Close([this] { CB_Close(); });
    GameManager* gm = GameManager::Instance();
    if (gm && gm->mSceneType == SceneType::Game) gm->LoadLobby();
}

void StartPopupUI::OnClick(GameObject* clicked) {
    const std::string& name = clicked->Name();
    if (name == "Icon1" || name == "Icon2" || name == "Icon3") {
        // The last character gives the index: "Icon3" gives '3' - '1' = 2.
        ToggleBoost(name.back() - '1');
    } else if (name == "StartBtn") {
        PlaySound("Effect_ButtonNormal");
        ClickStartBtn();
    } else if (name == "Close") {
        PlaySound("Effect_ButtonCancel");
        SetBusy(false);
        ClickCloseButton();
    }
    UIContainer::OnClick(clicked);
}

// Takes the same steps as a tap on Close, so a change to one usually belongs in the other.
void StartPopupUI::OnBackKey() {
    PlaySound("Effect_ButtonCancel");
    SetBusy(false);
    ClickCloseButton();
    UIContainer::OnBackKey();
}
