#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "game/board/TileType.h"
#include "game/core/UIContainer.h"
#include "game/tutorial/TutorialScripts.h"
#include "tween/Ease.h"

namespace engine::ui {
class UILabel;
class UISprite;
class UISpriteAnimation;
}  // namespace engine::ui
class HideEffect;

// The stage tutorial ("UI Root/TutorialPopup" of the game scene, hidden, reused): a 5 x 5 board of
// widgets on which the stage's script (TutorialScripts) replays one move and its result over and over
// until OK or the back key closes it. The live board is not touched. Every tween and delayed call it
// starts has the popup as owner, so a close or a new pass stops only its own.
class TutorialPopupUI : public UIContainer {
  public:
    struct strCell {
        engine::Ref<engine::GameObject> obj;
        engine::Ref<engine::ui::UISprite> backTile, frontTile;
        engine::Ref<engine::GameObject> paintinig, torch, goldBar, cave;
        engine::Ref<engine::GameObject> goalTile;  // "GoalTile", the goal mark "GoalTile_D" under it
    };
    struct strBlock {
        engine::Ref<engine::GameObject> obj;
        engine::Ref<engine::ui::UISprite> imgBlock;
        engine::Ref<engine::ui::UISprite> img2DSprite;
        engine::Ref<engine::ui::UISpriteAnimation> img2DSpriteAnim;
        engine::Ref<engine::GameObject> boomSpark, finger;
        engine::Vector3 originPos;
    };

    bool bInit = false;
    bool bProgressTutorial = false;
    // The effects of the current pass (from the shared pools; none where a kind has no effect), hidden
    // at once by the close.
    std::vector<engine::Ref<HideEffect>> m_listHideEffect;
    engine::Ref<engine::ui::UILabel> sTitle_m;
    std::vector<strCell> mListCell;
    std::vector<strBlock> mListBlock;
    std::vector<strBlock> mListNewBlock;
    std::vector<strBlock> mListPangBlock;
    std::vector<strBlock> mListPangBlock2;
    engine::Ref<engine::GameObject> list_pangblock, list_pangblock2, list_beam;
    std::vector<engine::Ref<engine::GameObject>> mListColorBombBeam;
    std::vector<engine::Ref<engine::GameObject>> mListGold;
    std::vector<engine::Ref<engine::GameObject>> mListCoin;
    engine::Ref<engine::GameObject> mBombBlast, mBombBlast2, mColorBombSpriteAni, mPainting;
    engine::Ref<engine::ui::UILabel> ConfirmLabel;
    engine::Ref<engine::ui::UILabel> mDiscLabel;
    bool VoiceOneShot = false;

    // Shown by GameManager::StartTutorial right after the object was activated: the widgets bound on
    // the first show, the texts, the first set-up with the stage's voice, the loop 0.3 s later.
    void Show();
    void CellBlockInit();
    void SettingTutorialLocalization();
    // The board reset, then the stage's set-up, then (once per show) its voice.
    void SettingTutorialByStateIndex(int _index);
    // The stage's script scheduled from now; the loop flag cleared.
    void ProgressTutorialByStageIndex(int _index);
    void Restart() { bProgressTutorial = true; }
    void SettingBlocksOriginPos();
    void SettingAddBlockOriginPos();
    void SettingCellInitialState();

    // Step helpers.
    void SetSpriteData(int spriteIndex, int blockIndex);
    void TutorialAddEffect(BlockType _blockType, const engine::Vector3& _pos, float _scale);
    void TutorialAddEffect(TileType _tileType, const engine::Vector3& _pos, float _scale);
    void TutorialAddPangBombEffect(const engine::Vector3& _position);
    void TutorialAddBombBombPangEffect(const engine::Vector3& _position);
    // A blast picture shown at a world position for kBlastSeconds.
    void FlashBlast(engine::GameObject* blast, const engine::Vector3& position);

    // Movers. Block `index` grows to 2 in 1 s, then fades out on its way to new block 25 in 0.8 s and is
    // hidden; a gold bar from cell 6's box and a coin from a cell take the same way to new block 17.
    void BlockFloatMove(int index);
    void GoldBarMove(int index);
    void BagCoinMove(int coinIndex, int cellIndex);
    // The door of cell `_index`'s cave opens (Cave_Open) or drops shut (Cave_Close); other kinds do nothing.
    void DoorMove(TileType _type, int _index);

    // Closing: each runs the close once per show.
    void ClosePopup(engine::GameObject* obj);
    void ClickCloseButton();
    void OnBackKey() override;
    void OnClick(engine::GameObject* oObject) override;
    void CB_Close();

    void Start() override;
    void Update() override;
    void ChangeLanguage() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

    // The close ran since the last show.
    bool Closed() const { return mbClosedOnce; }
    // Passes started since the show (the first set-up is not a pass).
    int Passes() const { return mPasses; }

  private:
    void RunStep(const TutorialStep& step);
    void RunAll(const std::vector<TutorialStep>& steps);
    void Schedule(float delay, std::function<void()> fn);
    void BeamStep(std::vector<int> cells, size_t k, float wait);
    engine::Vector3 CellLocal(int cell) const;
    engine::Vector3 CellWorld(int cell) const;
    strBlock* Projectile(int set, int index);
    void HideAllPieces();
    // The shared end of the movers: scale 2 in 1 s, then `sprite` fades while `obj` flies to new block
    // `to` in 0.8 s; `done` at the end.
    void FlyOff(engine::GameObject* obj, engine::ui::UISprite* sprite, int to, std::function<void()> done);
    void FadeSprite(engine::ui::UISprite* sprite, float from, float to, float seconds,
                    engine::tween::Ease ease);
    void FillSprite(engine::ui::UISprite* sprite, float from, float to, float seconds,
                    engine::tween::Ease ease);
    engine::GameObject* Door(int cell) const;

    bool mbClosedOnce = false;
    int mPasses = 0;
};
