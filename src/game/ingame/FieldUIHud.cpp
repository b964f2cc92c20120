// The stage screen's top bar: score, stage number, moves, stars and progress, the goal slots with their
// counts and ticks, the goal icons of the mission banner, the goal ratio and the fixed labels.
#include <charconv>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "game/data/MapTable.h"
#include "game/ingame/FieldUI.h"
#include "tween/TransformTweens.h"
#include "tween/Tween.h"
#include "ui/UIGrid.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
constexpr const char* kSmallGoal = "Prefabs/UI/SmallGoal";
constexpr const char* kGoal = "Prefabs/UI/Goal";

// Accepts a null grid or one without a UIGrid component and then does nothing, so callers need not
// test first.
void Relayout(GameObject* grid) {
    if (auto* g = grid ? grid->GetComponent<engine::ui::UIGrid>() : nullptr) g->Reposition();
}

// Finds the child at the path below root and returns its component. The result is null when the
// root, the child or the component is missing.
template <class T>
T* At(GameObject* root, const std::string& path) {
    GameObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

// Compares the name first, so the repeated calls from UpdateText leave an unchanged sprite alone.
// The sprite pointer must not be null.
void SetSprite(engine::ui::UISprite* s, std::string_view name) {
    if (s->SpriteName() != name) s->SetSpriteName(std::string(name));
}

// A label's text set only where it changes (the top bar is set again on every frame the score rolls).
void SetLabel(engine::ui::UILabel* label, std::string_view text) {
    if (label->Text() != text) label->SetText(std::string(text));
}

// The number in decimal, in `buf` (room for any int).
std::string_view Digits(int value, char (&buf)[16]) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so 16 are enough. The returned
    // view points into buf and holds no terminator: it must be used before buf is written again.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return {buf, static_cast<size_t>(end - buf)};
}

// An index outside the map's list gives None, so callers treat a slot that does not exist like an
// empty one.
MissionType TypeAt(const GameManager& gm, int slot) {
    const auto& list = gm.mCurMapData.m_ListMissionType;
    if (slot < 0 || slot >= static_cast<int>(list.size())) return MissionType::None;
    return static_cast<MissionType>(list[static_cast<size_t>(slot)]);
}
}  // namespace

// --- Counts and names -------------------------------------------------------------------------------

std::string FieldUI::GroupedScore(int score) {
    // The value is widened before the sign is turned, because the lowest int has no positive
    // counterpart in an int.
    std::string digits = std::to_string(score < 0 ? -static_cast<long long>(score) : score);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the count of digits still to come is a multiple of three. For
        // 1234567, n is 7, so commas fall before i = 1 and i = 4 and give 1,234,567. The test i >
        // 0 keeps 123 from becoming ,123.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<size_t>(i)];
    }
    return score < 0 ? "-" + out : out;
}

bool FieldUI::IsCountless(MissionType type) {
    return !GameManager::IsCountedMission(type);
}

// The count still to collect for a slot, held at 0 from below. Countless missions and a missing
// manager also give 0, so 0 alone does not say that a goal is done.
int FieldUI::GoalCount(MissionType type, int slot) {
    GameManager* gm = GameManager::Instance();
    if (!gm || IsCountless(type)) return 0;
    const int left = gm->GetMissionRemainCount(type, slot);
    return left < 0 ? 0 : left;
}

// Countless missions get an empty text instead of the 0 that GoalCount returns for them.
std::string FieldUI::GetMissionText(MissionType type, int slot) {
    return IsCountless(type) ? std::string() : std::to_string(GoalCount(type, slot));
}

std::string FieldUI::GetMissionIconName(MissionType type, int slot) {
    GameManager* gm = GameManager::Instance();
    // A Block mission takes its icon from the block type stored as the slot's value. The range
    // test guards the index into miM_Value; outside it the mission's general icon is used.
    if (type == MissionType::Block && gm && slot >= 0 && slot < 3)
        return GameManager::GetBlockNameByType(
            static_cast<BlockType>(gm->mCurMapData.miM_Value[static_cast<size_t>(slot)]));
    return GameManager::GetMissionIconSprite(type);
}

// Three mission types use goaliconsize and the rest go back to scale one. Setting both cases means
// an earlier scale on the object does not linger.
void FieldUI::SetSpriteScale(GameObject* obj, MissionType type) {
    if (!obj) return;
    const bool big =
        type == MissionType::bSlate || type == MissionType::JewelTile || type == MissionType::Iron_Slate;
    obj->SetLocalScale(big ? goaliconsize : engine::Vector3::One());
}

// --- The top bar ------------------------------------------------------------------------------------

void FieldUI::UpdateText() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The references are bound before the first of them is read below.
    Bind();
    if (GameObject* goal = mGObj_Goal.Get()) goal->SetActive(false);
    if (auto* label = mLab_Score.Get()) {
        const std::string score = GroupedScore(gm->miStageScore);
        // The shadow is written only together with the score label, so the two texts stay equal as
        // long as both are changed here.
        if (label->Text() != score) {
            label->SetText(score);
            if (auto* shadow = mLab_Score_Shadow.Get()) shadow->SetText(score);
        }
    }
    char buf[16];
    if (auto* label = mLab_StageNo.Get()) SetLabel(label, Digits(gm->miStageNo, buf));
    if (auto* label = mLab_MoveCount.Get()) SetLabel(label, Digits(gm->miMoveCount, buf));
    SettingItemState();
    // The stage's total is walked once: the bar and the stars both read it.
    const int goal = gm->GetScoreCount(true);
    if (auto* bar = mImg_Progress.Get()) {
        // With a goal of 20000 and a score of 5000 the bar stands at 0.25. A goal of zero would
        // divide by zero, so there the bar is full once there is a score and empty before. The
        // next line holds the result between 0 and 1.
        float fill = goal > 0 ? static_cast<float>(gm->miStageScore) / static_cast<float>(goal)
                              : (gm->miStageScore > 0 ? 1.0f : 0.0f);
        bar->fillAmount = fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill);
    }
    const int reached = gm->GetStarCount(goal);
    // Each star grey, the reached ones yellow: set only where the name changes.
    for (size_t i = 0; i < mImg_Star.size(); ++i)
        if (auto* s = mImg_Star[i].Get())
            SetSprite(s, static_cast<int>(i) < reached && i < 3 ? "Clear_StarYellow" : "Clear_StarGrey");
    for (int i = 0; i < reached && i < 3; ++i) {
        engine::ui::UISprite* s = mImg_Star[static_cast<size_t>(i)].Get();
        if (!s) continue;
        // UpdateText runs again and again, so bStarGet remembers which stars have had their pop
        // and sound. ClearMissionSlots resets it.
        if (bStarGet[static_cast<size_t>(i)]) continue;
        bStarGet[static_cast<size_t>(i)] = true;
        GameObject* o = s->GetGameObject();
        const engine::Vector3 unit = engine::Vector3::One();
        // The scale is put back to one before the tween starts, so the pop does not build on a
        // scale left by an earlier one.
        o->SetLocalScale(unit);
        auto pop = engine::tween::TransformTweens::Scale(o, unit * 1.5f, 0.2f);
        // Two yoyo loops of 0.2 seconds take the star from 1 to 1.5 and back to 1, 0.4 seconds in
        // all. A single loop would leave it enlarged.
        if (pop) pop->SetLoops(2, engine::tween::LoopType::Yoyo);
        gm->mStageTimers.Own(pop);
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayerEffectOneShot("Effect_InGame_GetStar", 1.0f);
    }
}

void FieldUI::SettingItemState() {
    GameManager* gm = GameManager::Instance();
    // While a skill icon is armed its button has the look given by SettingItemOnOff, and this
    // refresh would paint over it.
    if (!gm || gm->skillIconActive) return;
    for (int k = 0; k < 4; ++k) {
        const int count = gm->GetItemNum(k);
        if (auto* back = mLab_ItemNumBack[static_cast<size_t>(k)].Get())
            SetSprite(back, count > 0 ? "boost_count" : "boost_none");
        char buf[16];
        // A count of zero shows an empty label beside the boost_none sprite, not the digit 0.
        if (auto* label = mLab_ItemNum[static_cast<size_t>(k)].Get())
            SetLabel(label, count > 0 ? Digits(count, buf) : std::string_view());
    }
}

// Forgets the goals and the stars already popped, so that the stars can pop again in the next
// stage. The goal objects in the grid are not destroyed here; SettingMissionText does that.
void FieldUI::ClearMissionSlots() {
    bStarGet.fill(false);
    m_List_Goal.clear();
    originTotalMissionCnt = 0;
}

// Builds the goal slots anew from the map's missions and sums their counts into
// originTotalMissionCnt, the base of the ratio in CheckNowMissionState. It reads the remaining
// counts as they stand, so it belongs before play has lowered them.
void FieldUI::SettingMissionText() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameObject* grid = mGObj_GoalGrid.Get();
    if (grid)
        for (size_t i = 0; i < grid->ChildCount(); ++i) GameObject::Destroy(grid->Child(i));
    m_List_Goal.clear();
    originTotalMissionCnt = 0;
    const int slots = gm->GetMissionTypeCnt();
    // The list was cleared above, so the resize fills it with fresh entries and nothing of the
    // former stage remains in a slot.
    m_List_Goal.resize(static_cast<size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        const MissionType type = TypeAt(*gm, i);
        if (type == MissionType::None) continue;  // an empty entry keeps the slots by index
        GameObject* o = GameObject::Instantiate(kSmallGoal, grid);
        if (!o) {
            engine::LogError("Goal slot: \"" + std::string(kSmallGoal) + "\" cannot be made");
            continue;
        }
        SmallGoal& g = m_List_Goal[static_cast<size_t>(i)];
        g.gameObject = o;
        g.CheckIcon = o->Find("CheckIcon");
        g.MissionCount = At<engine::ui::UILabel>(o, "Label");
        g.MissionIcon = At<engine::ui::UISprite>(o, "GoalIcon");
        if (GameObject* tick = g.CheckIcon.Get()) tick->SetActive(false);
        if (auto* icon = g.MissionIcon.Get()) {
            icon->SetSpriteName(GetMissionIconName(type, i));
            SetSpriteScale(icon->GetGameObject(), type);
        }
        g.iMissionCount = GoalCount(type, i);
        if (auto* label = g.MissionCount.Get()) label->SetText(GetMissionText(type, i));
        // Each slot starts hidden and is switched on by the first UpdateMissionText for its index.
        o->SetActive(false);
        originTotalMissionCnt += g.iMissionCount;
    }
    Relayout(grid);
}

// Returns null for an index out of range and for an entry without an object, which is how a None
// mission or a failed instantiation looks. The pointer goes into m_List_Goal and is no longer
// valid once the list is rebuilt.
FieldUI::SmallGoal* FieldUI::GoalSlot(int index) {
    if (index < 0 || index >= static_cast<int>(m_List_Goal.size())) return nullptr;
    SmallGoal& g = m_List_Goal[static_cast<size_t>(index)];
    return g.gameObject.Get() ? &g : nullptr;
}

// Adds adjustCount, a signed change and not a new total: a slot at 12 called with -3 shows 9. A
// call with 0 just reveals the slot and rewrites its text.
void FieldUI::UpdateMissionText(int missionIndex, int adjustCount) {
    GameManager* gm = GameManager::Instance();
    if (!gm || TypeAt(*gm, missionIndex) == MissionType::None) return;
    SmallGoal* g = GoalSlot(missionIndex);
    if (!g) return;
    g->gameObject->SetActive(true);
    // A ticked slot is finished, so its count and its blank text stay as SettingMissionClear left
    // them. The slot is still made visible, since that happens before this test.
    if (GameObject* tick = g->CheckIcon.Get(); tick && tick->ActiveSelf()) return;
    g->iMissionCount += adjustCount;
    if (auto* label = g->MissionCount.Get())
        label->SetText(IsCountless(TypeAt(*gm, missionIndex)) ? std::string()
                                                              : std::to_string(g->iMissionCount));
    if (GameObject* grid = mGObj_GoalGrid.Get()) Relayout(grid);
}

// The tick set here is also the mark that makes UpdateMissionText leave the slot alone from now
// on.
void FieldUI::SettingMissionClear(int _index) {
    SmallGoal* g = GoalSlot(_index);
    if (!g) return;
    if (GameObject* tick = g->CheckIcon.Get()) tick->SetActive(true);
    if (auto* label = g->MissionCount.Get()) label->SetText("");
}

engine::Vector3 FieldUI::GetGoalPositionByMissionIndex(int _index) {
    SmallGoal* g = GoalSlot(_index);
    engine::ui::UISprite* icon = g ? g->MissionIcon.Get() : nullptr;
    // Callers get the zero vector when the slot or its icon is missing and cannot tell it from a
    // real position at the origin; the warning in the log is the one sign.
    if (!icon) {
        engine::LogWarning("GetGoalPositionByMissionIndex : Reutrn 0");
        return {};
    }
    return icon->GetGameObject()->WorldPosition();
}

// Adds one goal icon to the given grid. It removes nothing, so a second call with the same index
// adds a second icon; emptying the grid is up to the caller.
void FieldUI::SettingMissionPopUpIcon(int index, GameObject* grid) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !grid) return;
    const MissionType type = TypeAt(*gm, index);
    if (type == MissionType::None) return;
    GameObject* o = GameObject::Instantiate(kGoal, grid);
    if (!o) {
        engine::LogError("Goal icon: \"" + std::string(kGoal) + "\" cannot be made");
        return;
    }
    if (auto* icon = At<engine::ui::UISprite>(o, "GoalIcon"))
        icon->SetSpriteName(GetMissionIconName(type, index));
    if (auto* label = At<engine::ui::UILabel>(o, "Label")) label->SetText(GetMissionText(type, index));
    Relayout(grid);
}

// The share of the counted goals still open: with 30 at the start and 12 left it returns 0.4, and
// it falls towards 0 as goals are met. A stage whose goals have no counts returns 1, which also
// avoids a division by zero.
float FieldUI::CheckNowMissionState() {
    GameManager* gm = GameManager::Instance();
    if (!gm || originTotalMissionCnt <= 0) return 1.0f;
    int sum = 0;
    for (int i = 0; i < static_cast<int>(m_List_Goal.size()); ++i)
        if (TypeAt(*gm, i) != MissionType::None && GoalSlot(i))
            sum += m_List_Goal[static_cast<size_t>(i)].iMissionCount;
    return static_cast<float>(sum) / static_cast<float>(originTotalMissionCnt);
}

// --- The fixed labels -------------------------------------------------------------------------------

void FieldUI::ApplyLocalLabels() {
    struct Fixed {
        const char* path;
        const char* id;
    };
    // Paths are relative to this screen's object and ids are message keys. A path without a label
    // is skipped, so a changed layout costs that one text and no more.
    static constexpr Fixed kLabels[] = {{"ShowMission/GoalPush/Title", "Game_GoalPush_Top"},
                                        {"Top/TopBar/MoveCount/Title", "Game_MoveCount"},
                                        {"Top/TopBar/Score/Title", "Game_Score"},
                                        {"Top/TopBar/Stage/Title", "Lobby_Start_Button"},
                                        {"Shuffle/Label", "Game_Suffle"}};
    for (const Fixed& f : kLabels)
        if (auto* label = At<engine::ui::UILabel>(GetGameObject(), f.path)) label->SetText(LM::GetMsg(f.id));
}

void FieldUI::ChangeLanguage() {
    ApplyLocalLabels();
    UIContainer::ChangeLanguage();
}
