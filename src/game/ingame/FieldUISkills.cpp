// The stage screen's skills and boosts: the skill buttons and their popup, the press that applies an
// armed skill after its pick animation, the swap skill's pick look, the boosts at the start of play, the
// advertisement special block and the clear gift's flight.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/LM.h"
#include "game/ingame/BtnSkill.h"
#include "game/ingame/EffectManager.h"
#include "game/ingame/FieldUI.h"
#include "game/ingame/SwapReDrawLine.h"
#include "game/ingame/UseSkillforcus.h"
#include "game/lobby/AdmobManager.h"
#include "tween/Tween.h"
#include "tween/TweenManager.h"
#include "ui/TweenPosition.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
// Indexed by skill: 0 hammer, 1 cross, 2 colour bomb, 3 swap. The same order runs through the
// buttons, the item counts and the switches below.
constexpr const char* kSkillVoices[4] = {"Voice_Hammer_Full", "Voice_CrossBomb_Full", "Voice_ColorBomb_Full",
                                         "Voice_Swap_Full"};
// The position of a name in this table is the skill index that GiftSkillOf returns, so the order
// must match that of the skills.
constexpr const char* kGiftSprites[4] = {"bottom_btn_01", "bottom_btn_02", "bottom_btn_03", "bottom_btn_04"};

template <class T>
T* ComponentAt(const FieldUI& ui, const std::string& path) {
    GameObject* o = ui.Find(path);
    return o ? o->template GetComponent<T>() : nullptr;
}

void Show(engine::Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

void Sound(const char* key) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayerEffectOneShot(key, 1.0f);
}

bool IsArtifact(const BlockData* b) {
    return b && (b->mType == BlockType::Artifact || b->mType == BlockType::Artifact_B);
}
// Tests a range of type values, both ends included, so it depends on the numbering of BlockType. A
// null block gives false, as in the tests beside it.
bool IsColourBlocker(const BlockData* b) {
    return b && static_cast<int>(b->mType) >= 51 && static_cast<int>(b->mType) <= 56;
}
bool IsCastella(const BlockData* b) {
    return b && static_cast<int>(b->mType) >= 66 && static_cast<int>(b->mType) <= 70;
}
bool IsPlainColour(BlockType t) {
    switch (t) {
        case BlockType::RedBlock:
        case BlockType::OrangeBlock:
        case BlockType::YellowBlock:
        case BlockType::GreenBlock:
        case BlockType::BlueBlock:
        case BlockType::PurpleBlock:
            return true;
        default:
            return false;
    }
}
}  // namespace

// --- The popup's texts ------------------------------------------------------------------------------------

void FieldUI::FieldUILocal::ChangeSkill(int SkillNumber) {
    // SkillNumber counts from 1 while the rest of the skill code counts from 0. ShowSkillPopup
    // passes index + 1, so skill 0 reads Game_SkillItem_01_Name and Game_SkillItem_01_Info.
    SkillIndex = SkillNumber;
    const std::string n = "Game_SkillItem_0" + std::to_string(SkillNumber);
    if (auto* name = sSkillName.Get()) name->SetText(LM::GetMsg(n + "_Name"));
    if (auto* info = sSKillComment.Get()) {
        info->fontSize = 16.0f;
        info->SetText(LM::GetMsg(n + "_Info"));
    }
    if (auto* use = sSkillUseText.Get()) use->SetText(LM::GetMsg("Game_SkillUseText"));
}

// Looks up the skill popup's labels, the buttons and the advertisement button by path. The button
// objects are named from 1 to 4, the list is indexed from 0 to 3.
void FieldUI::BindSkills() {
    for (int k = 0; k < 4; ++k)
        BtnSkillList[static_cast<size_t>(k)] = Find("Bottom/BtnItem" + std::to_string(k + 1));
    Local.sSkillName = ComponentAt<engine::ui::UILabel>(*this, "Center/SkillPopup/Name");
    Local.sSKillComment = ComponentAt<engine::ui::UILabel>(*this, "Center/SkillPopup/Info");
    Local.sSkillUseText = ComponentAt<engine::ui::UILabel>(*this, "Center/SkillPopup/UseText");
    skillText = Find("Center/SkillPopup/UseText");
    m_AD_Btn = Find("Top/BtnAD");
    m_AD_Btn_Icon = ComponentAt<engine::ui::UISprite>(*this, "Top/BtnAD/Icon");
}

void FieldUI::BindPresses() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // A press reaches only the object pressed: every pooled block and every cell of the stage.
    for (const auto& block : gm->mBlockDataRingBuffer.mDataList)
        if (BlockData* b = block.Get()) SetBtnObjectPress(b->GetGameObject());
    for (const CellDataDic& dic : gm->mCellDataDicList)
        dic.ForEach([this](int, CellData* c) {
            if (c) SetBtnObjectPress(c->GetGameObject());
        });
}

// --- Arming and disarming ---------------------------------------------------------------------------------

void FieldUI::OnClickSkill(int k) {
    GameManager* gm = GameManager::Instance();
    // isSkillActive is set while a pick waits for its delay. Clicks are ignored then, so the armed
    // skill cannot change under a running pick.
    if (!gm || k < 0 || k > 3 || isSkillActive) return;
    if (gm->mGameState != GameState::InputWait) return;
    // A click on the skill that is already armed disarms it. A click on another one falls through,
    // and PlayButton clears the former before arming the new one.
    if (mabSK_Enable[static_cast<size_t>(k)]) {
        Sound("Effect_ButtonCancel");
        DisableButton();
        return;
    }
    Sound("Effect_ButtonNormal");
    // With at least one item the skill is armed and the screen darkened around its button. With
    // none, whatever was armed is cleared and the shop for this skill opens.
    if (gm->GetItemNum(k) > 0) {
        PlayButton(k);
        if (!FadeOn.Get())
            if (GameObject* button = BtnSkillList[static_cast<size_t>(k)].Get())
                if (auto* focus = button->GetComponent<UseSkillforcus>()) {
                    // The raised button is kept in FadeOn, because DisableButton needs it later to
                    // put the depth back. This must follow PlayButton, whose own call to
                    // DisableButton clears FadeOn.
                    FadeOn = focus;
                    focus->DepthUP();
                }
        Show(FadeOutTure, true);
        Show(FadeOutSkill, true);
        return;
    }
    isSkillActive = false;
    DisableButton();
    gm->ShowSkillShopPopup(static_cast<BtnSkill>(k), kSkillShopPrice[k], kSkillShopCount);
}

void FieldUI::PlayButton(int index) {
    GameManager* gm = GameManager::Instance();
    if (!gm || index < 0 || index > 3) return;
    // Clearing first keeps at most one entry of mabSK_Enable set. The flag is raised at the end
    // because DisableButton clears them all; the other order would leave the popup open with
    // nothing armed.
    DisableButton();
    gm->HintClear(true);
    ShowSkillPopup(index, kSkillPopupSeconds);
    mabSK_Enable[static_cast<size_t>(index)] = true;
}

// Gives the chosen skill its popup texts and armed look and slides the popup in. Only y is
// changed, so the popup keeps its x and z. If there is no popup object the skill is still shown as
// armed.
void FieldUI::ShowSkillPopup(int index, float time) {
    GameManager* gm = GameManager::Instance();
    if (!gm || index < 0 || index > 3) return;
    Local.ChangeSkill(index + 1);
    isShowSkill = true;
    SettingItemOnOff(index, true);
    gm->SkillIconArmed(index);
    for (int i = 0; i < 4; ++i) Show(Skill_Imgs[static_cast<size_t>(i)], i == index);
    GameObject* popup = SkillPopup.Get();
    if (!popup) return;
    engine::Vector3 to = popup->LocalPosition();
    to.y = kSkillPopupShownY;
    auto* slide = engine::ui::TweenPosition::Begin(popup, time, to);
    if (!slide) return;
    slide->ignoreTimeScale = false;
    // The voice name is copied into the callback, which runs when the slide ends, after this
    // method has returned.
    const std::string voice = kSkillVoices[index];
    slide->SetOnFinished([voice] {
        if (VoiceManager* v = VoiceManager::Instance()) v->Play_Voice(voice, 1.0f);
    });
}

void FieldUI::HideSkillPopup() {
    isShowSkill = false;
    if (GameObject* popup = SkillPopup.Get()) {
        engine::Vector3 to = popup->LocalPosition();
        to.y = kSkillPopupHiddenY;
        if (auto* slide = engine::ui::TweenPosition::Begin(popup, kSkillPopupSeconds, to)) {
            slide->ignoreTimeScale = false;
            // The slide in had a callback that speaks the skill's name. It is cleared here so that
            // the slide out does not speak it as well.
            slide->ClearOnFinished();
        }
    }
    for (auto& img : Skill_Imgs) Show(img, false);
}

// Drops a pick whose delay has not run out. The delayed call is killed before its handle is let
// go, since otherwise ApplySkill would still come. Clearing isSkillActive lets clicks and presses
// through again.
void FieldUI::CancelPendingSkill() {
    if (mPendingSkill) {
        mPendingSkill->Kill();
        mPendingSkill.reset();
    }
    if (GameObject* ani = mPickAni.Get()) ani->SetActive(false);
    mPickAni = nullptr;
    isSkillActive = false;
}

// Brings the skill controls back to rest, whatever state they are in. Since it copes with nothing
// being armed, PlayButton can call it before every arming.
void FieldUI::DisableButton() {
    GameManager* gm = GameManager::Instance();
    // A pick waiting for its delay is dropped: nothing applied, nothing spent.
    if (mPendingSkill) CancelPendingSkill();
    if (gm) gm->HintClear(false);
    // The depth is put back before the reference is dropped; the other way round the button would
    // stay raised.
    if (UseSkillforcus* focus = FadeOn.Get()) focus->DepthDown();
    FadeOn = nullptr;
    Show(FadeOutTure, false);
    Show(FadeOutSkill, false);
    Show(forwardBlack, false);
    HideSkillPopup();
    mabSK_Enable.fill(false);
    if (gm) gm->Disable_Skill();
}

void FieldUI::SettingItemOnOff(int i, bool flag) {
    // The use text is switched before the index is checked, so a call with an index outside 0 to 3
    // still shows or hides it.
    Show(skillText, flag);
    if (i < 0 || i > 3) return;
    const auto k = static_cast<size_t>(i);
    // While a skill is armed its count label is hidden and the selected sprites stand in its
    // place.
    if (auto* label = mLab_ItemNum[k].Get()) label->GetGameObject()->SetActive(!flag);
    if (auto* back = mLab_ItemBack[k].Get()) back->SetSpriteName(flag ? "button9" : "button8");
    if (auto* count = mLab_ItemNumBack[k].Get()) count->SetSpriteName(flag ? "boost_select" : "boost_count");
}

// Arms a skill like OnClickSkill does, but without testing the game state or the item count, so
// the caller must have settled both.
void FieldUI::ActiveSkillAfterBuy(int num) {
    if (num < 0 || num > 3) return;
    PlayButton(num);
    if (!FadeOn.Get())
        if (GameObject* button = BtnSkillList[static_cast<size_t>(num)].Get())
            if (auto* focus = button->GetComponent<UseSkillforcus>()) {
                FadeOn = focus;
                focus->DepthUP();
            }
    Show(FadeOutTure, true);
    Show(FadeOutSkill, true);
}

// --- The press --------------------------------------------------------------------------------------------

bool FieldUI::SkillTakes(int k, const CellData* cell, const BlockData* block) const {
    GameManager* gm = GameManager::Instance();
    if (!gm || !cell) return false;
    const TileType front = cell->mFType;
    const bool covered = gm->IsExistFrontTile(cell);
    switch (k) {
        case 0:  // hammer
            if (block) {
                if (block->mType == BlockType::Bomb01) return false;
                // An Artifact can be hammered only through a cover: with a front tile the cover is
                // there to hit, without one the press is refused.
                if (IsArtifact(block) && front == TileType::None) return false;
                return true;
            }
            // With no block in the cell the hammer can still hit the front tile, except for the
            // kinds listed here.
            switch (front) {
                case TileType::MapExtend_Up:
                case TileType::MapExtend_Down:
                case TileType::MapExtend_Left:
                case TileType::MapExtend_Right:
                case TileType::Ice_Breg_UL:
                case TileType::Ice_Breg_UR:
                case TileType::Ice_Breg_DL:
                case TileType::Ice_Breg_DR:
                case TileType::Small_Ice_Brag:
                case TileType::InkDrum:
                case TileType::Rocket:
                case TileType::Cave_Close:
                    return false;
                default:
                    break;
            }
            // An empty cell without a cover gives the hammer nothing to hit, and a place without a
            // back tile is refused too.
            return cell->mBType != TileType::None && front != TileType::None;
        case 1:  // cross
            if (!block) return false;
            if (block->mType == BlockType::Bomb01 || IsArtifact(block) || block->mType == BlockType::Compass)
                return false;
            if (gm->IsDisBlock(block) || IsColourBlocker(block) || IsCastella(block)) return false;
            // Unlike the colour bomb and the swap, the cross does not ask whether the cell is
            // covered; of the front tiles only HangingScroll stops it.
            return front != TileType::HangingScroll;
        case 2:  // colour bomb
            if (!block || IsArtifact(block) || gm->IsDisBlock(block) || IsColourBlocker(block) ||
                IsCastella(block))
                return false;
            if (front == TileType::HangingScroll || block->mType == BlockType::Compass) return false;
            return !covered && front != TileType::Bubble;
        case 3:  // swap
            if (!block || IsCastella(block)) return false;
            // The swap has the shortest list of refused blocks. It takes special kinds, Bomb01 and
            // Artifact, as long as nothing covers the cell and there is no Bubble.
            return !covered && front != TileType::Bubble;
        default:
            return false;
    }
}

void FieldUI::OnPress(GameObject* object, bool pressed) {
    // This comes before the guards, so a press ends the idle shine even when the press itself is
    // ignored.
    StopPopupOn();
    GameManager* gm = GameManager::Instance();
    if (!gm || !object || gm->mGameState != GameState::InputWait || isSkillActive) return;
    // A skill acts on the press only: a held press released after the pick delay is no second pick.
    if (!pressed) {
        UIContainer::OnPress(object, pressed);
        return;
    }
    BlockData* block = object->GetComponent<BlockData>();
    // The press can land on a block or on a bare cell. For a block the cell is found through its
    // board number and cell index.
    CellData* cell =
        block ? gm->GetCellData(block->miNo, block->miCellIdx) : object->GetComponent<CellData>();
    // A dead block counts as none, but its cell was already looked up above, so the hammer can
    // still act on that cell's cover.
    if (block && block->mbDeath) block = nullptr;
    int k = -1;
    for (int i = 0; i < 4 && k < 0; ++i)
        if (mabSK_Enable[static_cast<size_t>(i)]) k = i;
    // With no skill armed, or with no cell under the press, this is an ordinary press and goes on
    // to the base class.
    if (k < 0 || !cell) {
        UIContainer::OnPress(object, pressed);
        return;
    }
    if (!SkillTakes(k, cell, block)) return;
    EffectManager* effects = EffectManager::Instance();
    // The hammer and the cross play at the centre of the cell. The colour bomb and the swap play
    // at the block itself, whose position may differ from the cell's while it moves.
    const engine::Vector3 at =
        (k <= 1 || !block) ? cell->GetGameObject()->WorldPosition() : block->GetGameObject()->WorldPosition();
    if (effects) {
        switch (k) {
            case 0:
                mPickAni = effects->AddPickHammerSpriteAni(at);
                break;
            case 1:
                mPickAni = effects->AddPickCrossSpriteAni(at);
                break;
            case 2:
                mPickAni = effects->AddPickColorBombSpriteAni(at);
                break;
            default:
                mPickAni = effects->AddPickSwapSpriteAni(at);
                break;
        }
    }
    // Set before the delay starts, so that further presses and button clicks are turned away until
    // ApplySkill or CancelPendingSkill clears it.
    isSkillActive = true;
    // References are handed to the delayed call in place of raw pointers, because the block or
    // cell may be gone when the delay ends. ApplySkill then gets null and skips the skill.
    engine::Ref<CellData> cellRef(cell);
    engine::Ref<BlockData> blockRef(block);
    // The handle is kept so that DisableButton can cancel the pick during the delay.
    mPendingSkill = gm->mStageTimers.DelayedCall(
        kSkillPickDelay[k], this, [this, k, cellRef, blockRef] { ApplySkill(k, cellRef, blockRef); });
    UIContainer::OnPress(object, pressed);
}

void FieldUI::ApplySkill(int k, engine::Ref<CellData> cell, engine::Ref<BlockData> block) {
    // The handle is let go first: the pick is no longer waiting, so a DisableButton that runs
    // during the skill call finds nothing to cancel.
    mPendingSkill.reset();
    GameManager* gm = GameManager::Instance();
    if (gm) {
        switch (k) {
            case 0:
                if (CellData* c = cell.Get()) gm->Skill_Pang(c, 0);
                break;
            case 1:
                if (BlockData* b = block.Get()) gm->Skill_LineBomb(b, 1);
                break;
            case 2:
                if (BlockData* b = block.Get()) gm->Skill_RainbowBomb(b, 2);
                break;
            default:
                if (BlockData* b = block.Get()) gm->Skill_Change(b, 3);
                break;
        }
    }
    // The animation and the lock are cleared in every case, even when the target has gone.
    // Otherwise isSkillActive would stay set and block all further input.
    if (GameObject* ani = mPickAni.Get()) ani->SetActive(false);
    mPickAni = nullptr;
    isSkillActive = false;
}

// The overlay is moved before it is shown, so it does not appear for a moment at its former place.
// Its lines are then redrawn for the block's cell.
void FieldUI::ShowSwapPick(BlockData* block) {
    GameObject* overlay = forwardBlack.Get();
    if (!overlay || !block) return;
    overlay->SetWorldPosition(block->GetGameObject()->WorldPosition());
    overlay->SetActive(true);
    if (auto* lines = overlay->GetComponent<SwapReDrawLine>()) lines->ReDrawLine(block->miCellIdx);
}

void FieldUI::HideSwapPick() {
    Show(forwardBlack, false);
}

// --- Boosts -----------------------------------------------------------------------------------------------

std::vector<BlockData*> FieldUI::BoostCandidates() const {
    std::vector<BlockData*> out;
    GameManager* gm = GameManager::Instance();
    if (!gm) return out;
    // Walks the 81 cell indices of the map in view, 0 to 80. A block qualifies if it is alive, has
    // a plain colour and no special kind, and lies under no front tile.
    for (int idx = 0; idx < 81; ++idx) {
        BlockData* b = gm->GetBlockData(idx);
        const CellData* c = gm->GetCellData(idx);
        if (!b || !c || b->mbDeath || b->mSType != SBlockType::None || !IsPlainColour(b->mType)) continue;
        if (c->mFType != TileType::None) continue;
        out.push_back(b);
    }
    return out;
}

// Turns one random candidate into a special block and returns false, with nothing changed, when
// there is none. The caller decides what a failure means: the boost turns give the item back.
bool FieldUI::ConvertBoostBlock(SBlockType kind, bool colourBomb) {
    std::vector<BlockData*> list = BoostCandidates();
    if (list.empty()) return false;
    // The upper bound of Range is not part of the result, so with 5 candidates the index runs from
    // 0 to 4.
    BlockData* b = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    // A colour bomb needs both a type and a special kind, whereas the other kinds keep the block's
    // colour. UpdateData comes after both are set, so it works from the finished values.
    if (colourBomb) b->mType = BlockType::Bomb01;
    b->mSType = kind;
    b->UpdateData();
    if (EffectManager* effects = EffectManager::Instance())
        effects->AddChangeBoostSpriteAni(b->GetGameObject()->WorldPosition());
    return true;
}

namespace {
// One boost's turn: its conversion and the pause, or a skip given back when no block takes it.
void BoostTurn(FieldUI& ui, bool chosen, int boost, SBlockType kind, bool colourBomb,
               void (FieldUI::*next)()) {
    // The three boosts run as a chain in which each turn is given the next one as a member
    // pointer. A boost that was not chosen or finds no block moves on at once; the pause follows
    // only a conversion.
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (!chosen) {
        (ui.*next)();
        return;
    }
    // A line boost is given as HLine and becomes horizontal or vertical with equal chance, since
    // Range(0, 2) yields 0 or 1.
    if (kind == SBlockType::HLine)
        kind = engine::Random::Range(0, 2) == 1 ? SBlockType::HLine : SBlockType::VLine;
    if (!ui.ConvertBoostBlock(kind, colourBomb)) {
        // The boost index counts from 0 and the log from 1, so index 0 is written as Boost 1.
        engine::LogDebug("Boost " + std::to_string(boost + 1) + ": no block can take it; given back");
        gm->PlusBoostNum(boost, 1);
        (ui.*next)();
        return;
    }
    // The call is registered with the screen as its owner, and the lambda holds the screen by
    // reference, so the screen must still exist when the pause ends.
    gm->mStageTimers.DelayedCall(FieldUI::kBoostInterval, &ui, [&ui, next] { (ui.*next)(); });
}

// Ends the boost chain by putting the game into BlockWait. Each way through the third turn that
// has a manager comes here, so play starts even with no boost chosen.
void HandToLoop() {
    if (GameManager* gm = GameManager::Instance()) gm->ChangeGameState(GameState::BlockWait);
}
}  // namespace

void FieldUI::Co_BoostOne() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    BoostTurn(*this, gm->BoostOne, 0, SBlockType::HLine, false, &FieldUI::Co_BoostTwo);
}

void FieldUI::Co_BoostTwo() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    BoostTurn(*this, gm->BoostTwo, 1, SBlockType::Bomb, false, &FieldUI::Co_BoostThree);
}

// The last turn does not go through BoostTurn, because what follows it is HandToLoop and not
// another boost of this screen.
void FieldUI::Co_BoostThree() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (!gm->BoostThree) {
        HandToLoop();
        return;
    }
    if (!ConvertBoostBlock(SBlockType::ColorBomb, true)) {
        engine::LogDebug("Boost 3: no block can take it; given back");
        gm->PlusBoostNum(2, 1);
        HandToLoop();
        return;
    }
    // The game state changes after the pause, so the last conversion can be seen before the board
    // starts to move.
    gm->mStageTimers.DelayedCall(kBoostInterval, this, [] { HandToLoop(); });
}

// --- The advertisement special block -----------------------------------------------------------------------

void FieldUI::SetSpecialBlockForAD() {
    // A new stage start: a reward still queued for the stage before goes.
    ++m_ADStage;
    if (m_bADRewardQueued)
        engine::LogWarning("Advertisement block: the stage restarted; its queued reward is dropped");
    m_bADRewardQueued = false;
    // The draw runs from 0 to 9999 and is cut into four equal parts: 0 to 2499 gives a horizontal
    // line, 2500 to 4999 a vertical one, 5000 to 7499 a bomb and the rest a colour bomb, whose
    // icon is the preset one.
    const int r = engine::Random::Range(0, 10000);
    const char* icon = "Icon_ColorBomb";
    if (r < 2500) {
        m_AD_SBlockType = SBlockType::HLine;
        icon = "BasicHorizontal";
    } else if (r < 5000) {
        m_AD_SBlockType = SBlockType::VLine;
        icon = "BasicVertical";
    } else if (r < 7500) {
        m_AD_SBlockType = SBlockType::Bomb;
        icon = "BasicFrame";
    } else {
        m_AD_SBlockType = SBlockType::ColorBomb;
    }
    if (auto* sprite = m_AD_Btn_Icon.Get()) sprite->SetSpriteName(icon);
    // The offer shows from the stage start until its reward has landed.
    Show(m_AD_Btn, true);
}

void FieldUI::ChangeBlockToSpecialBomb() {
    // Only plain-colour blocks with no special kind, on the map in view: a colour bomb is never made a line.
    std::vector<BlockData*> list = BoostCandidates();
    // This return comes before the button is hidden, so the offer stays on the screen when no
    // block was changed.
    if (list.empty() || m_AD_SBlockType == SBlockType::None) {
        engine::LogDebug("Advertisement block: no block can take it");
        return;
    }
    BlockData* b = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    if (m_AD_SBlockType == SBlockType::ColorBomb) b->mType = BlockType::Bomb01;
    b->mSType = m_AD_SBlockType;
    b->UpdateData();
    if (EffectManager* effects = EffectManager::Instance())
        effects->AddPangEffect(SBlockType::ColorBomb, b->GetGameObject()->WorldPosition(), 0.05f);
    Show(m_AD_Btn, false);
}

void FieldUI::OnClickADBtn() {
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) {
        engine::LogError("Advertisement button: no advertisement manager");
        return;
    }
    // Without a loaded advertisement the press only starts the loading; the player has to press
    // again to see it.
    if (!ads->IsLoadedRewardAD()) {
        ads->LoadRewardAD();
        return;
    }
    // The stage number is noted before the advertisement opens, since the stage may be started
    // again before the reward arrives.
    m_ADShowStage = m_ADStage;
    // The callback may come after this screen is gone, so it goes through a reference that is
    // tested before use.
    engine::Ref<FieldUI> self(this);
    ads->ShowRewardAD(
        [self] {
            if (FieldUI* field = self.Get()) field->CB_AD();
        },
        GetGameObject());
}

// A missing manager counts as ended, so no reward is applied without a game. An open result popup
// also ends the stage, even if the game state is not one of those listed.
bool FieldUI::StageEnded() const {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return true;
    switch (gm->mGameState) {
        case GameState::ResultClear:
        case GameState::ResultFail:
        case GameState::Finale:
        case GameState::FinaleStart:
        case GameState::Finaleing:
        case GameState::FinaleFin:
            return true;
        default:
            return gm->mResultPopupUI.Get() != nullptr;
    }
}

void FieldUI::CB_AD() {
    if (m_ADShowStage != m_ADStage || StageEnded()) {
        engine::LogWarning("Advertisement block: the reward came after its stage ended; dropped");
        return;
    }
    // The reward is only queued here, because the callback can arrive while blocks are moving.
    // ApplyADReward changes the board later.
    m_bADRewardQueued = true;
}

void FieldUI::ApplyADReward() {
    if (!m_bADRewardQueued) return;
    // The flag is cleared before anything else, so one reward is used at most once, also when it
    // is dropped below.
    m_bADRewardQueued = false;
    // The stage can end between the callback and this call, so the test made in CB_AD is repeated.
    if (StageEnded()) {
        engine::LogWarning(
            "Advertisement block: the stage ended before the board was idle; the reward is dropped");
        return;
    }
    ChangeBlockToSpecialBomb();
}

// --- The clear gift ---------------------------------------------------------------------------------------

int FieldUI::GiftSkillOf(const std::string& spriteName) {
    for (int k = 0; k < 4; ++k)
        if (spriteName == kGiftSprites[k]) return k;
    return -1;
}

void FieldUI::GivetoActionStart() {
    auto* icon = ItemName.Get();
    // A missing icon and a sprite that belongs to no skill both give -1, and then there is no
    // flight.
    const int k = icon ? GiftSkillOf(icon->SpriteName()) : -1;
    if (k < 0) return;
    auto* count = mLab_ItemNum[static_cast<size_t>(k)].Get();
    EffectManager* effects = EffectManager::Instance();
    if (!count || !effects) return;
    // The flight ends later, so its callback tests a reference to the screen before it calls
    // GiveItemYou.
    engine::Ref<FieldUI> self(this);
    // The icon flies from its own place to the count label of the skill it stands for, so the
    // flight ends where the number will change.
    effects->PlayItemEffect(icon->GetGameObject()->WorldPosition(), count->GetGameObject()->WorldPosition(),
                            icon, Enum_PCurveType::Effect4, Enum_SCurveType::Item, engine::Vector3::Zero(),
                            FlightAction(this, [self] {
                                if (FieldUI* ui = self.Get()) ui->GiveItemYou();
                            }));
}

void FieldUI::GiveItemYou() {
    // The item was credited when the gift was given: the arrival only shows the new count.
    UpdateText();
}
