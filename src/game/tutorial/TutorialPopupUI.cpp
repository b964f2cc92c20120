/*
 * Plays a looping demonstration on a small board, driven by the TutorialScript of the current
 * stage. Show binds the widgets once and lays out the first picture; Update then starts a pass
 * whenever bProgressTutorial is set, by resetting the board and scheduling the script's steps.
 * RunStep carries out a step, and a Loop step sets the flag again for the next pass. Delayed calls
 * and tweens are owned by this object, so a set-up or the close can cancel them together. The ways
 * of closing meet in CB_Close, which mbClosedOnce lets through once.
 */
#include "game/tutorial/TutorialPopupUI.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "engine/Time.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "game/core/VoiceManager.h"
#include "game/ingame/EffectManager.h"
#include "game/ingame/FieldUI.h"
#include "game/ingame/HideEffect.h"
#include "game/ingame/PopupSteps.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"

using engine::GameObject;
using engine::Vector3;
using engine::tween::TransformTweens;
using engine::tween::TweenManager;
using engine::ui::UISprite;
using K = TutorialStepKind;

namespace {
constexpr float kSwapSeconds = 0.3f;
constexpr float kFingerFadeSeconds = 0.2f;
constexpr float kEffectScale = 0.1f;
constexpr float kBlastSeconds = 0.2f;
constexpr float kBeamShrink = 0.9f;
// Depth of a board block at rest. BlockFloatMove raises it to 20 for the flight and a Collect step
// to 8; the next set-up puts 7 back.
constexpr int kBlockDepth = 7;
constexpr int kFloatDepth = 20;
constexpr int kCollectDepth = 8;
// Local height of an opened door; a closing one starts from it and comes down to 0.
constexpr float kDoorRise = 75.0f;
constexpr int kFloatTarget = 25;    // new block widget 25: where floated blocks go
constexpr int kCollectTarget = 17;  // new block widget 17: where bars and coins go
// GoldBarMove takes its bars from this cell's box, so a script that flies bars has to show the box
// here.
constexpr int kGoldBarCell = 6;

// The match is exact, letter case included; other text gives None without a log entry.
BlockType ColourBlock(const std::string& colour) {
    if (colour == "Red") return BlockType::RedBlock;
    if (colour == "Yellow") return BlockType::YellowBlock;
    if (colour == "Green") return BlockType::GreenBlock;
    if (colour == "Blue") return BlockType::BlueBlock;
    if (colour == "Purple") return BlockType::PurpleBlock;
    return BlockType::None;
}

// A null parent, a path not found and a missing component all come back as null, so binding can go
// on and the later code tests for it.
template <typename T>
T* Child(GameObject* parent, const char* path) {
    GameObject* o = parent ? parent->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

void SetPicture(const engine::Ref<UISprite>& sprite, const std::string& name) {
    if (UISprite* s = sprite.Get()) s->SetSpriteName(name);
}

// Copies the child pointers in child order. For the bound lists that order becomes the index the
// scripts use, so moving a child in the prefab changes which widget a step acts on.
std::vector<GameObject*> Kids(GameObject* parent) {
    std::vector<GameObject*> out;
    if (!parent) return out;
    for (size_t i = 0; i < parent->ChildCount(); ++i) out.push_back(parent->Child(i));
    return out;
}

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// A block kind by its member name ("DisBLv01"); None and an error for a name no kind has.
BlockType BlockKindNamed(const std::string& name) {
    // A plain search through the codes, done when the step runs and not when the script is loaded,
    // so a misspelt name is logged at that moment.
    for (int code = BlockTraits::kMinCode; code <= BlockTraits::kMaxCode; ++code)
        if (name == BlockTraits::Of(code).name) return static_cast<BlockType>(code);
    engine::LogError("TutorialPopup: no block kind named \"" + name + "\"");
    return BlockType::None;
}
}  // namespace

void TutorialPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    // These references come from the definition; the board's lists are found by path later, in
    // CellBlockInit.
    ctx.Bind(def, "sTitle_m", sTitle_m);
    ctx.Bind(def, "ConfirmLabel", ConfirmLabel);
    ctx.Bind(def, "list_pangblock", list_pangblock);
    ctx.Bind(def, "list_pangblock2", list_pangblock2);
    ctx.Bind(def, "list_beam", list_beam);
    ctx.Bind(def, "mBombBlast", mBombBlast);
    ctx.Bind(def, "mBombBlast2", mBombBlast2);
    ctx.Bind(def, "mColorBombSpriteAni", mColorBombSpriteAni);
    ctx.Bind(def, "mPainting", mPainting);
}

// These paths are looked up in CellBlockInit and Start, so a renamed one has to change there too.
// List_Gold and List_Coin are not among them: without them their lists just stay empty.
std::vector<std::string> TutorialPopupUI::RequiredPaths() const {
    return {"Popup/CellBlockPanel/DefaultPanel/List_Block", "Popup/CellBlockPanel/DefaultPanel/List_NewBlock",
            "Popup/CellBlockPanel/DefaultPanel/List_Cell", "Popup/BtnCheck", "Popup/Disc/DiscLabel"};
}

void TutorialPopupUI::Start() {
    SetBtnObject(GetGameObject()->Find("Popup/BtnCheck"));
    UIContainer::Start();
}

void TutorialPopupUI::ChangeLanguage() {
    UIContainer::ChangeLanguage();
}

// --- Binding -------------------------------------------------------------------------------------------

void TutorialPopupUI::CellBlockInit() {
    // Fills the lists that the steps index. It has to run before a tween has moved anything,
    // because the places read here are the ones each later pass returns to; that is why Show calls
    // it a single time, behind bInit.
    GameObject* panel = GetGameObject()->Find("Popup/CellBlockPanel");
    GameObject* board = panel ? panel->Find("DefaultPanel") : nullptr;
    auto bindBlocks = [](GameObject* list, std::vector<strBlock>& out) {
        out.clear();
        if (!list) return;
        for (GameObject* child : Kids(list)) {
            strBlock b;
            b.obj = child;
            // A board block has two pictures: BaseImg for a plain sprite name, and SpriteImg,
            // which also carries the animation and is used for looks. The second starts hidden.
            b.imgBlock = Child<UISprite>(child, "BaseImg");
            b.img2DSprite = Child<UISprite>(child, "SpriteImg");
            b.img2DSpriteAnim = Child<engine::ui::UISpriteAnimation>(child, "SpriteImg");
            if (GameObject* s = child->Find("SpriteImg")) s->SetActive(false);
            b.boomSpark = child->Find("boomSpark");
            SetShown(b.boomSpark.Get(), false);
            b.finger = child->Find("finger");
            SetShown(b.finger.Get(), false);
            // The home place, which the reset methods write back after swaps and falls.
            b.originPos = child->LocalPosition();
            out.push_back(b);
        }
    };
    bindBlocks(board ? board->Find("List_Block") : nullptr, mListBlock);
    bindBlocks(board ? board->Find("List_NewBlock") : nullptr, mListNewBlock);
    mListCell.clear();
    if (GameObject* cells = board ? board->Find("List_Cell") : nullptr) {
        for (GameObject* child : Kids(cells)) {
            strCell c;
            c.obj = child;
            c.backTile = Child<UISprite>(child, "BackTile");
            c.frontTile = Child<UISprite>(child, "FrontTile");
            SetPicture(c.frontTile, "");
            c.paintinig = child->Find("Painting/2x2");
            c.torch = child->Find("SpriteAni");
            c.goldBar = child->Find("GoldBar");
            c.cave = child->Find("Cave");
            c.goalTile = child->Find("GoalTile");
            mListCell.push_back(c);
        }
    }
    // Projectiles carry their sprite on the object itself, not on a child, and have no spark or
    // finger.
    auto bindPieces = [](GameObject* list, std::vector<strBlock>& out) {
        out.clear();
        if (!list) return;
        for (GameObject* child : Kids(list)) {
            strBlock b;
            b.obj = child;
            b.imgBlock = child->GetComponent<UISprite>();
            b.originPos = child->LocalPosition();
            out.push_back(b);
        }
    };
    bindPieces(list_pangblock.Get(), mListPangBlock);
    bindPieces(list_pangblock2.Get(), mListPangBlock2);
    SetShown(mBombBlast.Get(), false);
    SetShown(mBombBlast2.Get(), false);
    mListColorBombBeam.clear();
    if (GameObject* beams = list_beam.Get())
        for (GameObject* child : Kids(beams)) mListColorBombBeam.emplace_back(child);
    SetShown(mColorBombSpriteAni.Get(), false);
    SetShown(mPainting.Get(), false);
    mListGold.clear();
    mListCoin.clear();
    if (GameObject* gold = panel ? panel->Find("List_Gold") : nullptr)
        for (GameObject* child : Kids(gold)) mListGold.emplace_back(child);
    if (GameObject* coin = panel ? panel->Find("List_Coin") : nullptr)
        for (GameObject* child : Kids(coin)) mListCoin.emplace_back(child);
    mDiscLabel = Child<engine::ui::UILabel>(GetGameObject(), "Popup/Disc/DiscLabel");
    // The 26th new block widget, index 25, is where floated blocks land. A wrong count is only
    // logged and bInit is still set; the index checks in the steps then skip what is not there.
    if (mListBlock.size() != 25 || mListNewBlock.size() != 26 || mListCell.size() != 25)
        engine::LogError("TutorialPopup: the board needs 25 cells, 25 blocks and 26 new blocks");
    bInit = true;
}

// --- Show and loop -------------------------------------------------------------------------------------

void TutorialPopupUI::Show() {
    ShowInit(150, false);
    // The lists have to exist before the set-up below, which walks them.
    if (!bInit) CellBlockInit();
    VoiceOneShot = false;
    mbClosedOnce = false;
    mPasses = 0;
    bProgressTutorial = false;
    SettingTutorialLocalization();
    GameManager* gm = GameManager::Instance();
    // Sets the board up at once, so that the player sees the opening picture during the 0.3 s
    // before the first pass.
    SettingTutorialByStateIndex(gm ? gm->miStageNo : 0);
    // Has to follow the set-up, which cancels the delayed calls owned by this object. Scheduled
    // earlier, this one would be lost and no pass would start.
    Schedule(0.3f, [this] { bProgressTutorial = true; });
}

void TutorialPopupUI::SettingTutorialLocalization() {
    popupsteps::SetMsg(sTitle_m, "Tutorial_Title");
    popupsteps::SetMsg(ConfirmLabel, "Popup_Msg_Common_Button_Ok");
    GameManager* gm = GameManager::Instance();
    // The text is looked up by stage number: stage 12 asks for "Tutorial 12", and without a game
    // manager the number is 0.
    const std::string id = "Tutorial " + std::to_string(gm ? gm->miStageNo : 0);
    if (auto* l = mDiscLabel.Get()) l->SetText(LM::GetMsg(id));
}

void TutorialPopupUI::Update() {
    // Between passes the flag is false and a frame does nothing here, so a whole pass is started
    // in one frame and then runs on its timers.
    if (!bProgressTutorial || mbClosedOnce) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    m_listHideEffect.clear();  // they hide by their own timers
    // The set-up comes first because it cancels what this object has scheduled; the other way
    // round, the steps of the new pass would be dropped at once.
    SettingTutorialByStateIndex(gm->miStageNo);
    ProgressTutorialByStageIndex(gm->miStageNo);
}

void TutorialPopupUI::Schedule(float delay, std::function<void()> fn) {
    // The owner is what KillByOwner looks for. Without it a call from an old pass would still fire
    // in the next one or after the close.
    TweenManager::Instance().DelayedCall(delay, std::move(fn))->SetOwner(this);
}

void TutorialPopupUI::SettingBlocksOriginPos() {
    // Undoes what steps may have done to a block: place from swaps, merges and falls, scale from
    // Collect and flights, alpha from the fade, depth from both, and the look, spark and finger on
    // top.
    for (strBlock& b : mListBlock) {
        GameObject* o = b.obj.Get();
        if (!o) continue;
        o->SetActive(true);
        if (UISprite* s = b.imgBlock.Get()) {
            s->depth = kBlockDepth;
            s->SetAlpha(1.0f);
        }
        o->SetLocalScale({1, 1, 1});
        o->SetLocalPosition(b.originPos);
        if (UISprite* s = b.img2DSprite.Get()) {
            s->GetGameObject()->SetActive(false);
            s->GetGameObject()->SetLocalScale({1, 1, 1});
        }
        SetShown(b.finger.Get(), false);
        SetShown(b.boomSpark.Get(), false);
    }
}

void TutorialPopupUI::SettingAddBlockOriginPos() {
    // Scale and alpha are not touched, since the steps only move these widgets or change their
    // picture.
    for (strBlock& b : mListNewBlock) {
        GameObject* o = b.obj.Get();
        if (!o) continue;
        o->SetActive(true);
        o->SetLocalPosition(b.originPos);
        if (UISprite* s = b.img2DSprite.Get()) s->GetGameObject()->SetActive(false);
    }
}

void TutorialPopupUI::SettingCellInitialState() {
    // A Reveal step leaves the painting shown and scaled, so both are put back.
    if (GameObject* p = mPainting.Get()) {
        p->SetLocalScale({1, 1, 1});
        p->SetActive(false);
    }
    for (strCell& c : mListCell) {
        // The tile pictures are cleared here and the script's slates are laid down again
        // afterwards.
        SetPicture(c.backTile, "");
        SetPicture(c.frontTile, "");
        SetShown(c.paintinig.Get(), false);
        SetShown(c.torch.Get(), false);
        // Boxes, caves and goal marks too, so that one stage's never show in another's tutorial (the
        // stages that use them show them again in every set-up; a door keeps where it last moved).
        SetShown(c.goldBar.Get(), false);
        SetShown(c.cave.Get(), false);
        SetShown(c.goalTile.Get(), false);
    }
}

void TutorialPopupUI::HideAllPieces() {
    // Projectiles are only hidden. Fire sets their place and scale itself, and PlaceProjectile
    // does so for the grow and move steps.
    for (auto& beam : mListColorBombBeam) SetShown(beam.Get(), false);
    for (strBlock& p : mListPangBlock) SetShown(p.obj.Get(), false);
    for (strBlock& p : mListPangBlock2) SetShown(p.obj.Get(), false);
    // Bars and coins whose flight the reset cut short come back at scale 1 and alpha 1.
    for (auto* list : {&mListGold, &mListCoin})
        for (auto& o : *list) {
            if (!o) continue;
            o->SetLocalScale({1, 1, 1});
            if (auto* s = o->GetComponent<UISprite>()) s->SetAlpha(1.0f);
            o->SetActive(false);
        }
    SetShown(mBombBlast.Get(), false);
    SetShown(mBombBlast2.Get(), false);
    SetShown(mColorBombSpriteAni.Get(), false);
    SetShown(mPainting.Get(), false);
}

// Rebuilds the opening picture of a stage in layers, and a later layer overrides an earlier one:
// the reset, then blocks, new blocks, slates, looks, bombs, the script's own set-up steps and last
// the finger. A stage without a script is left with the reset board. Show calls this once and
// Update calls it before every pass, so it has to give the same board each time.
void TutorialPopupUI::SettingTutorialByStateIndex(int _index) {
    // Nothing of an earlier pass moves a widget of this one.
    TweenManager::Instance().KillByOwner(this);
    SettingBlocksOriginPos();
    SettingAddBlockOriginPos();
    SettingCellInitialState();
    HideAllPieces();
    const TutorialScript* script = FindTutorialScript(_index);
    if (!script) return;
    // Stops at the shorter of the two lists, so a script may name fewer blocks than there are
    // widgets.
    for (size_t i = 0; i < mListBlock.size() && i < script->blocks.size(); ++i)
        SetPicture(mListBlock[i].imgBlock, script->blocks[i]);
    for (const auto& [n, name] : script->newBlocks)
        if (n >= 0 && n < static_cast<int>(mListNewBlock.size()))
            SetPicture(mListNewBlock[size_t(n)].imgBlock, name);
    for (int c : script->slates)
        if (c >= 0 && c < static_cast<int>(mListCell.size()))
            SetPicture(mListCell[size_t(c)].backTile, "BSlateLv1");
    // Pairs of a block index and a look number. The base picture set just above gives way to the
    // second sprite, which SetSpriteData fills.
    for (const auto& [b, look] : script->looks) {
        if (b < 0 || b >= static_cast<int>(mListBlock.size())) continue;
        SetPicture(mListBlock[size_t(b)].imgBlock, "");
        if (UISprite* s = mListBlock[size_t(b)].img2DSprite.Get()) s->GetGameObject()->SetActive(true);
        SetSpriteData(look, b);
    }
    // A bomb stays on the base picture and gets its spark, so it needs no second sprite.
    for (const auto& [b, picture] : script->bombs) {
        if (b < 0 || b >= static_cast<int>(mListBlock.size())) continue;
        SetPicture(mListBlock[size_t(b)].imgBlock, picture);
        SetShown(mListBlock[size_t(b)].boomSpark.Get(), true);
    }
    // Run on the spot and in order, after the layout, so they can change it. Their `at` times are
    // not read.
    RunAll(script->setup);
    if (script->finger >= 0 && script->finger < static_cast<int>(mListBlock.size())) {
        GameObject* finger = mListBlock[size_t(script->finger)].finger.Get();
        SetShown(finger, true);
        // A FingerFade in the pass before may have left the alpha at 0, and the finger would then
        // be active but unseen.
        if (auto* s = finger ? finger->GetComponent<UISprite>() : nullptr) s->SetAlpha(1.0f);
    }
    // This method runs again for each pass, so the flag keeps the voice to one playing per Show.
    if (!script->voice.empty() && !VoiceOneShot) {
        VoiceOneShot = true;
        if (VoiceManager* voice = VoiceManager::Instance()) voice->Play_Voice(script->voice, 1.0f);
    }
}

void TutorialPopupUI::ProgressTutorialByStageIndex(int _index) {
    // Cleared before anything else, so Update does not start another pass on the next frame. It
    // also stays false for a stage without a script.
    bProgressTutorial = false;
    ++mPasses;
    const TutorialScript* script = FindTutorialScript(_index);
    if (!script) return;
    for (const TutorialStep& step : script->steps) {
        // The callback keeps a pointer into the script, so the script has to stay in memory,
        // unchanged, until the pass is over or cancelled.
        const TutorialStep* s = &step;
        // Times count from the start of the pass, not from the step before: steps at 0.5 and 1.5
        // run one second apart. Their order in the list does not matter when the times differ.
        Schedule(step.at, [this, s] { RunStep(*s); });
    }
}

// --- Steps ---------------------------------------------------------------------------------------------

Vector3 TutorialPopupUI::CellLocal(int cell) const {
    // A cell out of range gives the zero vector. Callers use that by passing -1 when a step names
    // no cell, so such a step aims at the local origin.
    if (cell < 0 || cell >= static_cast<int>(mListCell.size())) return {};
    GameObject* o = mListCell[size_t(cell)].obj.Get();
    return o ? o->LocalPosition() : Vector3{};
}

Vector3 TutorialPopupUI::CellWorld(int cell) const {
    // As CellLocal, but in world space, for effects and for widgets that hang under another parent
    // than the board blocks.
    if (cell < 0 || cell >= static_cast<int>(mListCell.size())) return {};
    GameObject* o = mListCell[size_t(cell)].obj.Get();
    return o ? o->WorldPosition() : Vector3{};
}

TutorialPopupUI::strBlock* TutorialPopupUI::Projectile(int set, int index) {
    // Set 2 picks the second list; any other number picks the first.
    std::vector<strBlock>& list = set == 2 ? mListPangBlock2 : mListPangBlock;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[size_t(index)];
}

void TutorialPopupUI::RunAll(const std::vector<TutorialStep>& steps) {
    // Runs the steps one after the other in the same frame. It serves the set-up list and the
    // `then` lists, where a delay has to come from an After step.
    for (const TutorialStep& s : steps) RunStep(s);
}

// Shows the beams one by one by scheduling itself for the next index. With a wait of 0.2 the first
// appears at 0.2 s, the second 0.18 s later at 0.38 s and the third at 0.542 s. Beam k goes to
// cells[k]; if there are more cells than beams, the extra ones only use up their wait. The chain
// ends when k reaches the number of cells.
void TutorialPopupUI::BeamStep(std::vector<int> cells, size_t k, float wait) {
    if (k >= cells.size()) return;
    Schedule(wait, [this, cells, k, wait] {
        if (k < mListColorBombBeam.size()) {
            if (GameObject* beam = mListColorBombBeam[k].Get()) {
                // A line from the colour bomb's cell to the struck cell.
                const Vector3 from = CellLocal(17);
                const Vector3 to = CellLocal(cells[k]);
                const Vector3 d = to - from;
                const float length = std::sqrt(d.x * d.x + d.y * d.y);
                // The beam is centred halfway, stretched to the distance and turned to the slope.
                // From (0, 0) to (30, 40) it lies at (15, 20), 50 long and turned by about 53
                // degrees.
                beam->SetLocalPosition((from + to) * 0.5f);
                beam->SetLocalRotation({0, 0, std::atan2(d.y, d.x) * 180.0f / 3.14159265f});
                if (auto* s = beam->GetComponent<UISprite>()) {
                    s->SetSize({length, 8.0f});
                    s->color = engine::ui::Color{0.78f, 0.45f, 1.0f, 1.0f};
                }
                beam->SetActive(true);
            }
        }
        BeamStep(cells, k + 1, wait * kBeamShrink);
    });
}

void TutorialPopupUI::RunStep(const TutorialStep& step) {
    // Whatever callback leads here, a step does nothing after the close.
    if (mbClosedOnce) return;
    // Both lookups answer null for a bad index, including the -1 passed for an empty list, so a
    // case can skip that entry and go on.
    auto block = [this](int i) -> strBlock* {
        return i >= 0 && i < static_cast<int>(mListBlock.size()) ? &mListBlock[size_t(i)] : nullptr;
    };
    auto newBlock = [this](int i) -> strBlock* {
        return i >= 0 && i < static_cast<int>(mListNewBlock.size()) ? &mListNewBlock[size_t(i)] : nullptr;
    };
    // The fields of a step mean different things by kind. `a` mostly lists the targets and `b` the
    // partners or destinations, while `value` may be a duration, a scale, a fill, a look number or
    // an on/off switch.
    switch (step.kind) {
        case K::Swap: {
            strBlock* x = step.a.size() > 1 ? block(step.a[0]) : nullptr;
            strBlock* y = step.a.size() > 1 ? block(step.a[1]) : nullptr;
            if (!x || !y || !x->obj || !y->obj) return;
            // Both places are read before either block moves, so each gets the other's starting
            // point.
            const Vector3 px = x->obj->LocalPosition();
            const Vector3 py = y->obj->LocalPosition();
            TransformTweens::LocalMove(x->obj.Get(), py, kSwapSeconds)
                ->SetEase(engine::tween::Ease::Linear)
                .SetRealTime(true)
                .SetOwner(this);
            // Only the second tween carries the follow-up steps. Both last 0.3 s, so one handler
            // is enough and `then` runs once.
            const TutorialStep* s = &step;
            TransformTweens::LocalMove(y->obj.Get(), px, kSwapSeconds)
                ->SetEase(engine::tween::Ease::Linear)
                .SetRealTime(true)
                .SetOwner(this)
                .OnComplete([this, s] { RunAll(s->then); });
            break;
        }
        case K::Merge: {
            // The listed blocks gather on one cell, and `value` is the time they take.
            const Vector3 to = CellLocal(step.b.empty() ? -1 : step.b[0]);
            const TutorialStep* s = &step;
            for (size_t i = 0; i < step.a.size(); ++i) {
                strBlock* b = block(step.a[i]);
                if (!b || !b->obj) continue;
                auto t = TransformTweens::LocalMove(b->obj.Get(), to, step.value);
                t->SetEase(engine::tween::Ease::Linear).SetRealTime(true).SetOwner(this);
                // The follow-up hangs on the last listed block. For blocks 11, 12 and 13 it is 13
                // that starts `then`, so the last one has to exist.
                if (i + 1 == step.a.size()) t->OnComplete([this, s] { RunAll(s->then); });
            }
            break;
        }
        case K::Empty:
            // Only the sprite name changes. The object stays active where it is, so a later step
            // can move it or give it a new picture.
            for (int i : step.a)
                if (strBlock* b = block(i)) SetPicture(b->imgBlock, "");
            break;
        case K::EmptyNew:
            for (int i : step.a)
                if (strBlock* b = newBlock(i)) SetPicture(b->imgBlock, "");
            break;
        case K::EmptyBackTile:
            for (int c : step.a)
                if (c >= 0 && c < static_cast<int>(mListCell.size()))
                    SetPicture(mListCell[size_t(c)].backTile, "");
            break;
        case K::EffectAtCells:
            for (int c : step.a) TutorialAddEffect(ColourBlock(step.name), CellWorld(c), kEffectScale);
            break;
        case K::EffectAtBlocks:
            // Uses the block's place at this moment, which is no longer its first cell once a swap
            // or fall has moved it; EffectAtCells stays with the fixed cells.
            for (int i : step.a)
                if (strBlock* b = block(i); b && b->obj)
                    TutorialAddEffect(ColourBlock(step.name), b->obj->WorldPosition(), kEffectScale);
            break;
        case K::TileEffect:
            for (int c : step.a) TutorialAddEffect(TileType::BSlateLv1, CellWorld(c), kEffectScale);
            break;
        case K::Fall: {
            const TutorialStep* s = &step;
            // Pairs a[i] with b[i]: a of 3, 8 and b of 8, 13 sends block 3 to cell 8 and block 8
            // to cell 13. A block keeps its own index after the move, so later steps still call
            // them 3 and 8.
            for (size_t i = 0; i < step.a.size() && i < step.b.size(); ++i)
                if (strBlock* b = block(step.a[i]); b && b->obj) {
                    auto t = TransformTweens::LocalMove(b->obj.Get(), CellLocal(step.b[i]), step.value);
                    t->SetEase(engine::tween::Ease::Linear).SetRealTime(true).SetOwner(this);
                    // The last entry of `a` starts the follow-up, so `a` and `b` need the same
                    // length when there is one.
                    if (i + 1 == step.a.size() && !step.then.empty())
                        t->OnComplete([this, s] { RunAll(s->then); });
                }
            break;
        }
        case K::NewFall:
            // New blocks hang under their own list, so the target is a world position. This kind
            // runs no follow-up steps.
            for (size_t i = 0; i < step.a.size() && i < step.b.size(); ++i)
                if (strBlock* b = newBlock(step.a[i]); b && b->obj)
                    TransformTweens::Move(b->obj.Get(), CellWorld(step.b[i]), step.value)
                        ->SetEase(engine::tween::Ease::Linear)
                        .SetRealTime(true)
                        .SetOwner(this);
            break;
        case K::ShowLook:
            if (strBlock* b = block(step.a.empty() ? -1 : step.a[0])) {
                SetPicture(b->imgBlock, "");
                if (UISprite* s = b->img2DSprite.Get()) s->GetGameObject()->SetActive(true);
                // The look number travels in the float `value` and is cut to an integer, so 3.0 is
                // look 3. Reading a[0] needs no test here, because an empty list gave no block
                // above.
                SetSpriteData(static_cast<int>(step.value), step.a[0]);
            }
            break;
        case K::HideLook:
            // Hides the second sprite only. ShowLook has cleared the base picture, so a Picture
            // step is needed if the block is to be seen again.
            for (int i : step.a)
                if (strBlock* b = block(i); b && b->img2DSprite)
                    b->img2DSprite->GetGameObject()->SetActive(false);
            break;
        case K::Picture:
            for (int i : step.a)
                if (strBlock* b = block(i)) {
                    SetPicture(b->imgBlock, step.name);
                    // A block that has faded out keeps alpha 0, and the new picture would not be
                    // seen without this.
                    if (UISprite* p = b->imgBlock.Get()) p->SetAlpha(1.0f);
                }
            break;
        case K::Spark:
            for (int i : step.a)
                if (strBlock* b = block(i)) SetShown(b->boomSpark.Get(), step.value != 0.0f);
            break;
        case K::FingerShow:
            if (strBlock* b = block(step.a.empty() ? -1 : step.a[0]); b && b->finger) {
                b->finger->SetActive(true);
                if (auto* s = b->finger->GetComponent<UISprite>()) s->SetAlpha(1.0f);
            }
            break;
        case K::FingerFade:
            if (strBlock* b = block(step.a.empty() ? -1 : step.a[0]); b && b->finger) {
                // Fades from 1 to 0 in 0.2 s and leaves the finger active at alpha 0; FingerShow,
                // FingerHide and the set-up bring the alpha back. The tween holds a Ref and tests
                // it, so it does not touch a sprite that has gone.
                if (auto* s = b->finger->GetComponent<UISprite>()) {
                    engine::Ref<UISprite> ref(s);
                    s->SetAlpha(1.0f);
                    TweenManager::Instance()
                        .To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                                   [ref](const float& v) {
                                       if (ref) ref->SetAlpha(v);
                                   },
                                   0.0f, kFingerFadeSeconds)
                        ->SetEase(engine::tween::Ease::Linear)
                        .SetTarget(s)
                        .SetOwner(this);
                }
            }
            break;
        case K::Fire: {
            // Every listed projectile starts from the present place of the one block in b[0].
            strBlock* from = block(step.b.empty() ? -1 : step.b[0]);
            for (int k : step.a) {
                strBlock* p = Projectile(step.set, k);
                if (!p || !p->obj || !from || !from->obj) continue;
                GameObject* o = p->obj.Get();
                if (!step.name.empty()) SetPicture(p->imgBlock, step.name);
                o->SetLocalScale({1, 1, 1});
                o->SetLocalPosition(from->obj->LocalPosition());
                o->SetActive(true);
                engine::Ref<GameObject> ref(o);
                // The target is relative, so the projectile has to be on the block before this
                // line reads its place. With `by` (100, 0, 0) and `value` 0.5 it goes 100 units to
                // the right in half a second.
                TransformTweens::LocalMove(o, o->LocalPosition() + step.by, step.value)
                    ->SetEase(engine::tween::Ease::Linear)
                    .SetRealTime(true)
                    .SetOwner(this)
                    .OnComplete([ref] {
                        if (!ref) return;
                        ref->SetWorldPosition({0, 0, 0});
                        ref->SetActive(false);
                    });
            }
            break;
        }
        case K::PlaceProjectile: {
            // Prepares the start of a growing projectile: place and first scale, with `value` as
            // that scale. It stays hidden until GrowProjectile shows it, so this step has to come
            // first.
            strBlock* from = block(step.b.empty() ? -1 : step.b[0]);
            for (int k : step.a) {
                strBlock* p = Projectile(step.set, k);
                if (!p || !p->obj || !from || !from->obj) continue;
                p->obj->SetLocalPosition(from->obj->LocalPosition());
                p->obj->SetLocalScale({step.value, step.value, 1});
            }
            break;
        }
        case K::GrowProjectile:
            for (int k : step.a) {
                strBlock* p = Projectile(step.set, k);
                if (!p || !p->obj) continue;
                p->obj->SetActive(true);
                // Here `value` is the final scale, so the time is fixed at half a second.
                TransformTweens::Scale(p->obj.Get(), {step.value, step.value, 1}, 0.5f)
                    ->SetEase(engine::tween::Ease::OutQuad)
                    .SetOwner(this);
            }
            break;
        case K::MoveProjectile:
            for (int k : step.a) {
                strBlock* p = Projectile(step.set, k);
                if (!p || !p->obj) continue;
                GameObject* o = p->obj.Get();
                engine::Ref<GameObject> ref(o);
                // Copied now, so the callback needs nothing from the list. At the end of the
                // flight the projectile goes back home at scale 1 and hidden, which clears the
                // scale that the place and grow steps gave it.
                const Vector3 origin = p->originPos;
                TransformTweens::LocalMove(o, o->LocalPosition() + step.by, step.value)
                    ->SetEase(engine::tween::Ease::Linear)
                    .SetRealTime(true)
                    .SetOwner(this)
                    .OnComplete([ref, origin] {
                        if (!ref) return;
                        ref->SetLocalPosition(origin);
                        ref->SetLocalScale({1, 1, 1});
                        ref->SetActive(false);
                    });
            }
            break;
        case K::BombBlast:
            TutorialAddPangBombEffect(CellWorld(step.a.empty() ? -1 : step.a[0]));
            break;
        case K::BombBombBlast:
            TutorialAddBombBombPangEffect(CellWorld(step.a.empty() ? -1 : step.a[0]));
            break;
        case K::ColorBombShow:
            if (GameObject* o = mColorBombSpriteAni.Get()) {
                o->SetLocalScale({1, 1, 1});
                o->SetLocalPosition(CellLocal(step.a.empty() ? -1 : step.a[0]));
                o->SetActive(true);
            }
            break;
        case K::BeamChain:
            // `value` is the wait before the first beam; the later waits are worked out from it.
            BeamStep(step.a, 0, step.value);
            break;
        case K::BeamsHide:
            // Beams still waiting in a chain are not cancelled and would appear after this step.
            // Place it after the chain has ended: five beams with a first wait of 0.2 need about
            // 0.82 s.
            SetShown(mColorBombSpriteAni.Get(), false);
            for (auto& beam : mListColorBombBeam) SetShown(beam.Get(), false);
            break;
        case K::FrontTile:
        case K::BackTile:
            for (int c : step.a)
                if (c >= 0 && c < static_cast<int>(mListCell.size())) {
                    strCell& cell = mListCell[size_t(c)];
                    SetPicture(step.kind == K::FrontTile ? cell.frontTile : cell.backTile, step.name);
                }
            break;
        case K::BlockKindEffect: {
            const BlockType kind = BlockKindNamed(step.name);
            for (int c : step.a) TutorialAddEffect(kind, CellWorld(c), kEffectScale);
            break;
        }
        case K::TileKindEffect: {
            TileType kind{};
            // An unknown tile name is logged and the step plays no effect.
            if (!TileTraits::FromName(step.name, kind)) {
                engine::LogError("TutorialPopup: no tile kind named \"" + step.name + "\"");
                break;
            }
            for (int c : step.a) TutorialAddEffect(kind, CellWorld(c), kEffectScale);
            break;
        }
        case K::CellPart:
            for (int c : step.a) {
                if (c < 0 || c >= static_cast<int>(mListCell.size())) continue;
                strCell& cell = mListCell[size_t(c)];
                // The name picks the part. A name not listed here, or a part the cell lacks, is
                // passed over.
                GameObject* part = step.name == "torch"      ? cell.torch.Get()
                                   : step.name == "cave"     ? cell.cave.Get()
                                   : step.name == "painting" ? cell.paintinig.Get()
                                   : step.name == "goal"     ? cell.goalTile.Get()
                                                             : nullptr;
                if (!part) continue;
                part->SetActive(step.value != 0.0f);
                // The goal's marks are switched along with their parent, so a mark that was turned
                // off on its own shows again.
                if (step.name == "goal")
                    for (GameObject* mark : Kids(part)) mark->SetActive(step.value != 0.0f);
            }
            break;
        case K::FingerHide:
            for (int i : step.a)
                if (strBlock* b = block(i); b && b->finger) {
                    b->finger->SetActive(false);
                    // The alpha is restored while the finger is hidden, so a fade before this does
                    // not carry over to its next showing.
                    if (auto* s = b->finger->GetComponent<UISprite>()) s->SetAlpha(1.0f);
                }
            break;
        case K::DoorSet:
            for (int c : step.a)
                if (GameObject* door = Door(c)) {
                    // Places a door without a tween. A first number of 75 with `value` 0 is the
                    // state DoorMove leaves after opening, and 0 with `value` 1 the closed one.
                    // Without `b` only the fill changes.
                    if (!step.b.empty()) door->SetLocalPosition({0, static_cast<float>(step.b[0]), 0});
                    if (auto* s = door->GetComponent<UISprite>()) s->fillAmount = step.value;
                }
            break;
        case K::GoldBarBox:
            if (!step.a.empty() && step.a[0] >= 0 && step.a[0] < static_cast<int>(mListCell.size()))
                if (GameObject* box = mListCell[size_t(step.a[0])].goldBar.Get()) {
                    box->SetActive(true);
                    // GoldBarMove hides each bar it takes out, so the box is filled again here for
                    // the next pass.
                    for (GameObject* bar : Kids(box)) bar->SetActive(true);
                }
            break;
        case K::Float:
            for (int i : step.a) BlockFloatMove(i);
            break;
        case K::GoldBar:
            for (int i : step.a) GoldBarMove(i);
            break;
        case K::BagCoin:
            // Pairs a coin with the cell it rises from.
            for (size_t i = 0; i < step.a.size() && i < step.b.size(); ++i) BagCoinMove(step.a[i], step.b[i]);
            break;
        case K::Door: {
            TileType kind{};
            if (TileTraits::FromName(step.name, kind) && !step.a.empty()) DoorMove(kind, step.a[0]);
            break;
        }
        case K::Collect:
            if (strBlock* b = block(step.a.empty() ? -1 : step.a[0]); b && b->obj && !step.b.empty()) {
                // One above the resting depth of 7. The move takes 0.7 s and the scaling 0.8 s, so
                // the block goes on changing size for 0.1 s after it has arrived. It stays active
                // until the next set-up.
                if (UISprite* p = b->imgBlock.Get()) p->depth = kCollectDepth;
                TransformTweens::LocalMove(b->obj.Get(), CellLocal(step.b[0]), 0.7f)
                    ->SetEase(engine::tween::Ease::InOutCubic)
                    .SetOwner(this);
                TransformTweens::Scale(b->obj.Get(), {step.value, step.value, 1}, 0.8f)
                    ->SetEase(engine::tween::Ease::InOutCubic)
                    .SetOwner(this);
            }
            break;
        case K::Reveal: {
            const int c = step.a.empty() ? -1 : step.a[0];
            GameObject* painting = mPainting.Get();
            if (c < 0 || c >= static_cast<int>(mListCell.size()) || !painting) break;
            GameObject* frame = mListCell[size_t(c)].paintinig.Get();
            if (frame) {
                // The large painting takes over from the cell's own small one at the same spot, so
                // the change does not jump. It then moves to the cell's position while it scales
                // to `value`, both in 1.2 s.
                painting->SetWorldPosition(frame->WorldPosition());
                frame->SetActive(false);
            }
            painting->SetActive(true);
            TransformTweens::Move(painting, CellWorld(c), 1.2f)
                ->SetEase(engine::tween::Ease::InOutCubic)
                .SetOwner(this);
            TransformTweens::Scale(painting, {step.value, step.value, 1}, 1.2f)
                ->SetEase(engine::tween::Ease::InOutCubic)
                .SetOwner(this);
            break;
        }
        case K::After: {
            const TutorialStep* s = &step;
            // Counts from the moment this step runs: a step at 1.0 with `value` 0.5 starts its
            // `then` list 1.5 s into the pass.
            Schedule(step.value, [this, s] { RunAll(s->then); });
            break;
        }
        case K::Loop:
            // Only sets the flag; the next Update resets the board and cancels whatever is still
            // running. It therefore belongs at the very end of a script, and a script without it
            // stays on its last picture.
            bProgressTutorial = true;
            break;
    }
}

// --- Movers --------------------------------------------------------------------------------------------

void TutorialPopupUI::FadeSprite(UISprite* sprite, float from, float to, float seconds,
                                 engine::tween::Ease ease) {
    if (!sprite) return;
    engine::Ref<UISprite> ref(sprite);
    // The start value is written to the sprite first, because the tween is given just a getter and
    // an end value.
    sprite->SetAlpha(from);
    TweenManager::Instance()
        .To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                   [ref](const float& v) {
                       if (ref) ref->SetAlpha(v);
                   },
                   to, seconds)
        ->SetEase(ease)
        .SetTarget(sprite)
        .SetOwner(this);
}

void TutorialPopupUI::FillSprite(UISprite* sprite, float from, float to, float seconds,
                                 engine::tween::Ease ease) {
    if (!sprite) return;
    engine::Ref<UISprite> ref(sprite);
    // Works like FadeSprite, but on the filled part of the sprite; DoorMove uses it to let a door
    // vanish or return as it slides.
    sprite->fillAmount = from;
    TweenManager::Instance()
        .To<float>([ref] { return ref ? ref->fillAmount : 0.0f; },
                   [ref](const float& v) {
                       if (ref) ref->fillAmount = v;
                   },
                   to, seconds)
        ->SetEase(ease)
        .SetTarget(sprite)
        .SetOwner(this);
}

// A flight in two stages, 1.8 s in all: the object grows to double size in 1 s, then moves to new
// block widget `to` and fades out in 0.8 s. If a set-up cancels it halfway, neither the clean-up
// at its end nor `done` is run, so the reset methods restore scale, alpha and depth themselves.
void TutorialPopupUI::FlyOff(GameObject* obj, UISprite* sprite, int to, std::function<void()> done) {
    if (!obj) return;
    using engine::tween::Ease;
    engine::Ref<GameObject> ref(obj);
    engine::Ref<UISprite> pic(sprite);
    TransformTweens::Scale(obj, {2, 2, 1}, 1.0f)
        ->SetEase(Ease::InOutCubic)
        .SetOwner(this)
        .OnComplete([this, ref, pic, to, done = std::move(done)] {
            if (!ref) return;
            FadeSprite(pic.Get(), 1.0f, 0.0f, 0.8f, Ease::InOutCubic);
            // Without a valid target the object fades where it is.
            Vector3 target = ref->WorldPosition();
            if (to >= 0 && to < static_cast<int>(mListNewBlock.size()))
                if (GameObject* point = mListNewBlock[size_t(to)].obj.Get()) target = point->WorldPosition();
            TransformTweens::Move(ref.Get(), target, 0.8f)
                ->SetEase(Ease::InOutCubic)
                .SetOwner(this)
                .OnComplete([ref, done] {
                    if (!ref) return;
                    // The scale is put back and `done` runs before the object is hidden. The alpha
                    // is left at 0 for the next user to raise.
                    ref->SetLocalScale({1, 1, 1});
                    if (done) done();
                    ref->SetActive(false);
                });
        });
}

void TutorialPopupUI::BlockFloatMove(int index) {
    if (index < 0 || index >= static_cast<int>(mListBlock.size())) return;
    strBlock& b = mListBlock[size_t(index)];
    UISprite* pic = b.imgBlock.Get();
    if (pic) {
        pic->SetAlpha(1.0f);
        pic->depth = kFloatDepth;
    }
    engine::Ref<UISprite> ref(pic);
    // Puts the resting depth back once the block has landed.
    FlyOff(b.obj.Get(), pic, kFloatTarget, [ref] {
        if (ref) ref->depth = kBlockDepth;
    });
}

void TutorialPopupUI::GoldBarMove(int index) {
    if (index < 0 || index >= static_cast<int>(mListGold.size()) || mListCell.size() <= size_t(kGoldBarCell))
        return;
    GameObject* bar = mListGold[size_t(index)].Get();
    GameObject* box = mListCell[size_t(kGoldBarCell)].goldBar.Get();
    // The same index picks the flying bar and the bar in the box, so both have to exist.
    if (!bar || !box || size_t(index) >= box->ChildCount()) return;
    GameObject* piece = box->Child(size_t(index));
    // The flying bar is laid over the one in the box before that one is hidden, so it looks as if
    // the same bar leaves. Index 2 swaps the third child of the box for the third bar of
    // List_Gold.
    bar->SetWorldPosition(piece->WorldPosition());
    bar->SetActive(true);
    piece->SetActive(false);
    FlyOff(bar, bar->GetComponent<UISprite>(), kCollectTarget, nullptr);
}

void TutorialPopupUI::BagCoinMove(int coinIndex, int cellIndex) {
    if (coinIndex < 0 || coinIndex >= static_cast<int>(mListCoin.size())) return;
    GameObject* coin = mListCoin[size_t(coinIndex)].Get();
    if (!coin) return;
    UISprite* pic = coin->GetComponent<UISprite>();
    // An earlier flight ended at alpha 0, and the growing stage comes before the fade that would
    // set it to 1.
    if (pic) pic->SetAlpha(1.0f);
    coin->SetWorldPosition(CellWorld(cellIndex));
    coin->SetActive(true);
    FlyOff(coin, pic, kCollectTarget, nullptr);
}

GameObject* TutorialPopupUI::Door(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(mListCell.size())) return nullptr;
    GameObject* cave = mListCell[size_t(cell)].cave.Get();
    // The door hangs under the cell's cave, so a cell without a cave has none.
    return cave ? cave->Find("Door") : nullptr;
}

void TutorialPopupUI::DoorMove(TileType _type, int _index) {
    using engine::tween::Ease;
    GameObject* door = Door(_index);
    if (!door) return;
    UISprite* sprite = door->GetComponent<UISprite>();
    // Both directions set their starting place first, so the outcome does not depend on where the
    // door was left. Opening lifts it from 0 to 75 in 0.3 s while the fill runs out in 0.25 s;
    // closing reverses both with a bounce. Other tile kinds do nothing.
    if (_type == TileType::Cave_Open) {
        door->SetLocalPosition({0, 0, 0});
        TransformTweens::LocalMove(door, {0, kDoorRise, 0}, 0.3f)->SetEase(Ease::Linear).SetOwner(this);
        FillSprite(sprite, 1.0f, 0.0f, 0.25f, Ease::Linear);
    } else if (_type == TileType::Cave_Close) {
        door->SetLocalPosition({0, kDoorRise, 0});
        TransformTweens::LocalMove(door, {0, 0, 0}, 0.3f)->SetEase(Ease::OutBounce).SetOwner(this);
        FillSprite(sprite, 0.0f, 1.0f, 0.3f, Ease::OutBounce);
    }
}

// Copies a look from the game manager's two arrays, which share one index: the picture from the
// first and the animation from the second. They are handled apart, so a look may have just one of
// them. The caller has to show the second sprite itself.
void TutorialPopupUI::SetSpriteData(int spriteIndex, int blockIndex) {
    GameManager* gm = GameManager::Instance();
    if (!gm || spriteIndex < 0 || blockIndex < 0 || blockIndex >= static_cast<int>(mListBlock.size())) return;
    const size_t i = static_cast<size_t>(spriteIndex);
    strBlock& b = mListBlock[size_t(blockIndex)];
    if (i < gm->mSpriteBlockArray.size())
        if (UISprite* from = gm->mSpriteBlockArray[i].Get(); from && b.img2DSprite)
            b.img2DSprite->SetSpriteName(from->SpriteName());
    if (i < gm->mSpriteBlockAnimationArray.size())
        if (auto* from = gm->mSpriteBlockAnimationArray[i].Get(); from && b.img2DSpriteAnim) {
            b.img2DSpriteAnim->frames = from->frames;
            b.img2DSpriteAnim->namePrefix = from->namePrefix;
            // Comes after the new frames and prefix are in place, so the animation starts at the
            // first frame of the new look.
            b.img2DSpriteAnim->SetFrame(0);
        }
}

void TutorialPopupUI::TutorialAddEffect(BlockType _blockType, const Vector3& _pos, float _scale) {
    // A hidden popup adds no effects. The handles kept here let CB_Close hide those of the running
    // pass.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    if (EffectManager* effects = EffectManager::Instance())
        m_listHideEffect.emplace_back(effects->AddPangEffect(_blockType, _pos, _scale));
}

void TutorialPopupUI::TutorialAddEffect(TileType _tileType, const Vector3& _pos, float _scale) {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    if (EffectManager* effects = EffectManager::Instance())
        m_listHideEffect.emplace_back(effects->AddPangEffect(_tileType, _pos, _scale));
}

void TutorialPopupUI::TutorialAddPangBombEffect(const Vector3& _position) {
    FlashBlast(mBombBlast.Get(), _position);
}

void TutorialPopupUI::TutorialAddBombBombPangEffect(const Vector3& _position) {
    FlashBlast(mBombBlast2.Get(), _position);
}

void TutorialPopupUI::FlashBlast(GameObject* blast, const Vector3& position) {
    if (!blast) return;
    blast->SetWorldPosition(position);
    blast->SetActive(true);
    engine::Ref<GameObject> ref(blast);
    // The timer belongs to this object, so a set-up within the 0.2 s cancels it; HideAllPieces
    // then hides the blast in its place.
    Schedule(kBlastSeconds, [ref] {
        if (ref) ref->SetActive(false);
    });
}

// --- Close ---------------------------------------------------------------------------------------------

void TutorialPopupUI::CB_Close() {
    if (mbClosedOnce) return;
    // Set before the other work, so a second call, or a step that fires during the close, stops at
    // its first test.
    mbClosedOnce = true;
    popupsteps::PlaySound("Effect_ButtonCancel");
    // Only the tutorial's own steps: the stage screen's pending calls run on.
    TweenManager::Instance().KillByOwner(this);
    GameManager* gm = GameManager::Instance();
    if (EffectManager* effects = EffectManager::Instance()) effects->OffAllEffect();
    if (gm) gm->EndTutorialProgress();
    bProgressTutorial = false;
    for (auto& beam : mListColorBombBeam) SetShown(beam.Get(), false);
    // Update empties this list at the start of a pass, so these are the effects of the current
    // one.
    for (auto& effect : m_listHideEffect)
        if (HideEffect* e = effect.Get()) e->OffHideAni();
    m_listHideEffect.clear();
    for (strBlock& p : mListPangBlock) SetShown(p.obj.Get(), false);
    for (strBlock& p : mListPangBlock2) SetShown(p.obj.Get(), false);
    if (gm) {
        gm->PopUIFocus();
        gm->PopupFadeOff();
    }
    GetGameObject()->SetActive(false);
    if (gm)
        if (FieldUI* field = gm->mFieldUI.Get()) {
            // The stage screen is told last, when the popup is already inactive and its focus
            // given back.
            field->CB_CloseTutorial();
            field->ShowMission();
        }
}

void TutorialPopupUI::ClosePopup(GameObject* /*obj*/) {
    // Tested here as well as in CB_Close, so that a second call leaves the time scale alone.
    // CB_Close does not set the scale; its callers do.
    if (mbClosedOnce) return;
    CB_Close();
    engine::Time::SetTimeScale(1.0f);
}

void TutorialPopupUI::ClickCloseButton() {
    ClosePopup(nullptr);
}

void TutorialPopupUI::OnBackKey() {
    if (!mbClosedOnce) {
        CB_Close();
        engine::Time::SetTimeScale(1.0f);
    }
    // The base class gets the key even when the popup was closed before.
    UIContainer::OnBackKey();
}

void TutorialPopupUI::OnClick(GameObject* oObject) {
    // Only the button named BtnCheck closes the popup; other clicks go straight to the base class.
    if (oObject && oObject->Name() == "BtnCheck" && !mbClosedOnce) {
        popupsteps::PlaySound("Effect_ButtonNormal");
        CB_Close();
        engine::Time::SetTimeScale(1.0f);
    }
    UIContainer::OnClick(oObject);
}
