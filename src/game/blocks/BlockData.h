#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "game/blocks/ListedField.h"
#include "game/blocks/SBlockType.h"
#include "game/board/BoardChanges.h"
#include "game/board/BorderMask.h"
#include "game/board/Direction.h"
#include "game/board/Neighbours.h"
#include "game/board/TileType.h"
#include "game/rules/MissionType.h"

namespace engine {
class GameObject;
}
namespace engine::tween {
class Tween;
}
namespace engine::ui {
class UISprite;
class UILabel;
class UISpriteAnimation;
class TweenScale;
class TweenRotation;
struct Color;
}  // namespace engine::ui

class BlockDataList;
class BlockTween;
class CellData;
class GameManager;

// One block on the board, the component of a pooled block object: its kind, special kind, map and
// cell, its life-cycle state and the counters it carries. A block is never destroyed in play: Delete
// hands it back to the block pool.
//
// Each frame the game manager runs every live block's FrameUpdate once, in the order of the live list
// (the order the blocks were placed; GameManager::UpdateBlocks), so when two blocks look for the same
// free cell in one frame the one placed first takes it: a block owns its target cell from the start of
// its move. Moves, merge flights and the landing bounce belong to the stage being played
// (GameManager::mStageTimers) and end at a stage reset.
//
// The map, the cell and the merge mark are listed fields: the live list's cell index follows every
// write to them.
class BlockData : public engine::Component {
  public:
    enum class BlockState : int {
        None = 0,  // free in the pool
        Wait = 1,
        CheckMove = 2,
        Move = 3,
        GoTomb = 4,
        PrevDeath = 5,
        DelayDeath = 6,
        Death = 7,
    };
    // The result of one diagonal step of a slide.
    enum class SideCheckState : int {
        FindNext = 0,  // accepted; go on from the new cell
        FindEnd = 1,   // refused
        StopNext = 2,  // accepted; stop there
    };

    static constexpr int kNoMove = -999;
    static constexpr float kDeathTime = 0.3f;
    // A walk along a fall path or a slide takes at most this many steps (a map has 81 cells).
    static constexpr int kMaxPathSteps = 81;

    BlockData();
    ~BlockData() override;

    // A base colour for coloured blocks, Bomb01 for a colour bomb; an artifact's rest differs, so a change
    // wakes the block.
    WakingField<BlockData, BlockType> mType{this, BlockType::Random};
    SBlockType mSType = SBlockType::None;
    ListedField<BlockData, int> miNo{this, 0};             // the map the block was placed on
    ListedField<BlockData, int> miCellIdx{this, 0};        // negative while waiting above a fall path's start
    WakingField<BlockData, int> miMoveIdx{this, kNoMove};  // target of a running move
    WakingField<BlockData, bool> NomalPang{this, false};   // cleared by a plain match in the current pass
    int miNextIdxInNew = 0;                                // the start cell a spawned block was made for
    engine::Vector3 mTarget;
    int miMatchNo = 0;
    int miProtectCount = -1;
    int miTimeBombCount = 0;  // moves left on a time-bomb block
    bool mbTimeBomb = false;  // the block carries a move countdown
    engine::Vector3 mTomb;
    WakingField<BlockData, bool> mbWaitChange{this, false};
    SBlockType mWaitSBlockType = SBlockType::None;
    std::vector<BlockData*> mTombChildList;
    bool mbCheckMissionDone = false;
    int iMarbleCheck = 0;  // counted moves before a lit marble goes out
    bool bColorBombTarget = false;
    ListedField<BlockData, bool> isTombBlock{this, false};
    bool isMachingtrue = false;
    bool DarumaSpriteChange = false;  // an artifact has drawn its picture
    // A change of state is a board change (BoardChanges), stamped on mStateStamp: read with the live
    // list's bucket of the block's cell.
    uint64_t mStateStamp = 0;
    BoardChanges::Field<BlockState> mState{BlockState::None, &mStateStamp};
    bool mbDeath = false;  // back in the pool
    WakingField<BlockData, bool> bounceCheck{this, false};
    BlockType mBlockerType = BlockType::None;  // the castella level over the block
    BlockType Save_mType = BlockType::None;    // the block's own kind under a castella
    float mfDeathElapseTime = 0.0f;
    bool blockTwSet = false;  // a special animation runs that ice can freeze
    // A colour bomb made at once keeps its merge mark until the blasts of its match have gone off.
    WakingField<BlockData, bool> mbTombUntilBlastsEnd{this, false};

    // Children bound at creation (null where the object has none).
    engine::ui::UISprite* mBaseImg = nullptr;  // "BaseImg"
    int miBaseImgDepth = 0;  // its depth in the template, set back whenever the block is set up
    engine::GameObject* Object_AnimationSprite = nullptr;         // "SpriteImg"
    engine::ui::UISprite* mImgFrameSprite = nullptr;              // its sprite
    engine::ui::UISpriteAnimation* mImgFrameSpriteAni = nullptr;  // its frame animation
    engine::GameObject* mCastella = nullptr;                      // "Castella"
    engine::GameObject* mSugar = nullptr;                         // "Castella/Sugar"
    engine::GameObject* mCastellaLevel = nullptr;                 // "Castella/CastellaLevel"
    engine::GameObject* mCastellaLine = nullptr;                  // "Castella/Castella_Line"
    engine::GameObject* mTimeBombObj = nullptr;                   // "TimeBomb"
    engine::ui::UILabel* mTimeBombLabel = nullptr;                // "TimeBomb/Label"
    engine::GameObject* mBombSpark = nullptr;                     // "boomSpark"
    engine::GameObject* ShineBlock = nullptr;                     // "Shine"
    engine::ui::UISprite* ShineSprite = nullptr;
    engine::ui::UISpriteAnimation* ShineSpriteAni = nullptr;

    // Creation: binds the children and hides the shine.
    void Awake() override;

    // --- Set-up, redraw and the pool --------------------------------------------------------------------
    // First set-up of a block taken from the pool: map, cell, kind (a colour variant splits into its
    // colour and special kind, SetSkillType), time-bomb count; then InitData.
    void SetData(int iNo, int iCellIdx, BlockType type, int iTimeBomb);
    // The set-up of a block that continues one of the previous map: kind and special kind as given.
    void SetData_Link(int iNo, int iCellIdx, BlockType type, SBlockType stype, int iTimeBomb);
    void SetSkillType(BlockType type);
    // Back to a resting state: Wait (Death for an Empty block), no move, match, wait or merge left
    // over; a countdown above 0 is shown one higher; then UpdateData.
    void InitData();
    // Redraws the block from its kind, special kind and countdown; a Bomb01 without special kind dies.
    void UpdateData();
    // The frame animation of a line bomb or colour bomb: index into the board's 13 animations.
    void CheckSpriteAniType(BlockType type, SBlockType stype);
    void SetSpriteData(int index_);
    // Back to the pool: state None, inactive under the block pool's parent at unit scale; with bRemove
    // also out of the live list. Its moves and tweens end.
    void Delete(bool bRemove);

    // --- The per-frame update ----------------------------------------------------------------------------
    // The state machine of one frame (run by GameManager::UpdateBlocks).
    void FrameUpdate();
    // The same, with the manager the frame step reads (the registered one).
    void FrameUpdate(GameManager& gm);

    // --- Merging into a special ------------------------------------------------------------------------
    // Flies into the special at vTarget (local), unless a prison or ice over the block takes the hit, or
    // the block is a line or bomb special, which fires in place instead.
    void GoTomb(engine::Vector3 vTarget);
    engine::Routine Co_TombMove();
    // The block becomes special kind iSType once its merging blocks have arrived.
    void ChangeBlockSType(int iSType);
    // The block becomes its waiting special kind at once (no merging blocks).
    void ChangeBlokkStypeZero();
    bool GetWaitChangeCheck() const { return mbWaitChange; }
    // Completes a waiting change once every merging block but bombs has died.
    void WaitChangeBlockSType();

    // --- Falling and sliding -----------------------------------------------------------------------------
    // The straight fall from cell idx: miMoveIdx becomes the farthest cell the block can reach now; the
    // refills owed by the cells it passes into are asked for on the way.
    void CheckMove(int idx);
    // A diagonal slide past an obstacle, left first: true when miMoveIdx was set to its end.
    bool CheckSideMove();
    SideCheckState GetSideMoveIndex(int& idx, bool isleft);
    // Starts the move to miMoveIdx (a swap with isDrag); the block owns its target at once.
    void Move(bool isDrag);
    engine::Routine Co_Move();
    engine::Routine Co_AccelMove();
    void MoveFinish();
    // The small landing bounce, when a block lies beyond the cell the fall ended on.
    void MoveFinishBounce();

    // --- Hits ----------------------------------------------------------------------------------------------
    // One hit on the block (BlockDataDeath.cpp). A dying block only passes a nearSblock hit on to an
    // uncovered cell's back tile; a special waiting for its merging blocks and a free block take none.
    // Then by kind: a blocker loses a level or goes, a collectable is counted and flies to its goal
    // (not while a front tile covers it), a castella loses a layer, a special or, with bSplash, a plain
    // block splashes its neighbours. Then the tail: a special-to-be of this match pass is spared, the
    // block missions count it, a cover or else the back tile takes the hit, and the block dies (its
    // cell owing a refill) unless covered, still under a castella or its kind survives the hit. bEffect adds
    // its burst, sound and 10 points; skillBomb_ is not read.
    void Death(bool bEffect, bool bSplash, bool skillBomb_, bool nearSblock);
    // --- Line and bomb explosions (BlockDataPang.cpp) ------------------------------------------------
    // Each starts on the block and runs by itself on the stage's delayed calls (GameManager::
    // mStageTimers, so a stage reset ends it): it shows its projectiles or blast objects, hits the
    // cells of its pattern at fixed times and holds iSpecialPang raised by 1 until its release (line
    // 1.15 s, bomb 0.25 s and one frame, line and line 1.15 s, line and bomb 1.7 s, two bombs 0.9 s and
    // one frame). The release is a timer of its own: it comes whatever happens to the block or to the
    // pools. The colour the hits check (an empty cell's crayon) is the block's kind at the start.
    void LinePang();
    void BombPang();
    void LineLinePang();
    void LineBombPang();
    void BombBombPang();
    // After _delay seconds the column (VLine) or row (HLine) through cell index: the cell at distance d
    // takes the line-cell hit d x 0.065 s later. Off the board (9999) or any other type: nothing.
    void FindLineBombDeathBlock(SBlockType type, int index, bool isJewelTile, float _delay, BlockType colour);
    // The line-cell hit: a dying block and its cell are left alone; no jewel sound.
    void CheckLineBombCellBlockDeath(int _index, bool _isJewelTile, BlockType colour);
    // The 13 cells with |dx| + |dy| <= 2 around (x, y), own cell first, each with the blast-cell hit.
    void FindBombPangDeathBlock(int _miX, int _miY, bool isJewelTile, BlockType colour);
    // The blast-cell hit: the jewel sound; a dying block's kill reaches its back tile.
    void CheckDeathBlock(int _miX, int _miY, bool isJewelTile, BlockType colour);
    // The 25 cells of a double bomb around (x, y), own cell last.
    void FindBombBombPangDeathBlcok(int _miX, int _miY, bool isJewelTile, BlockType colour);
    static constexpr float kSweepStep = 0.065f;

    // Counts the block once toward the Block and DisColor slots of the map being played.
    void CheckMission();
    // The value of a mission slot names this block: its kind, or all lines, bombs or colour bombs.
    bool MissionValueMatches(int value) const;
    // A bubble growth's spread: a bubble on every neighbour with a back tile and no front tile.
    void Bubble_CancerPang();
    void mFypeCheak(int indexCell);
    // An ink can's spread: new ink on every open neighbour but a blocker's, castella's or artifact's.
    void Ink_CanPang();
    void InkCanCheak(CellData* _Ink);
    // --- Colour bombs (BlockDataBlasts.cpp) ----------------------------------------------------------
    // Each raises iColorBombPang by 1 at its start and lowers it once at its end (ColorBombPangEnd),
    // running as a routine of the stage (a stage reset ends it, the counter back at 0 and no target
    // marked). The colour is the block's kind at the start. The beam phase sends a beam to every block
    // of that colour on the map being played (on a cell, not dying, not a colour bomb), 0.1 s apart and
    // quickening by 0.9 each, and ends 1.8 - 0.1 x 0.9^n s after the start; then:
    // ColorBombPang: the targets marked (bColorBombTarget: other blasts leave them alone) all go in one
    // frame, a jewel tile turned before each death, a front tile shielding its target.
    void ColorBombPang();
    // LineColorBombPang, BombColorBombPang: each target turned into a line (down or across, drawn) or a
    // bomb and spun; then set off one every 0.2 s (line) or 0.15 s (bomb), a target already dying at
    // once; a jewel tile turned after each death.
    void LineColorBombPang();
    void BombColorBombPang();
    // The double sweep: a 1.35 s charge, then eight square rings of cell hits around the block's cell,
    // 0.12 s apart, ending 2.19 s after the start wherever the block stands.
    void ColorBombColorBombPang();
    // The common end: no special kind, iColorBombPang lowered, the block dies without effect (nothing
    // more for a block already dying).
    void ColorBombPangEnd();
    // The spin of a converted target: 270 degrees about z in 0.2 s (after its 90 degree turn: one full
    // turn, upright); _fTime is not used.
    void SpinBlock270(float _fTime);
    // One hit of the double sweep on the cell at index (9999: off the board).
    void ColorBombX2DeathCheck(int _index, bool _isJewelTile);
    // The rotation tweener that wobbles a marked target ("the block's own", made when the template
    // has none).
    engine::ui::TweenRotation* blockTwRotation = nullptr;

    // --- Feedback (BlockDataFeedback.cpp) ---
    // The hint wobble: 5 units toward _dir (toward the hint's target cell for None) and back, 0.7 s
    // each way with ease-out-back, until DisableHint puts the block back where it began.
    void EnableHint(Direction _dir);
    void DisableHint();
    // How many blocks wobble for a hint now (a clear with none has nothing to put back).
    static int HintsShowing() { return sHintsShowing; }
    // The idle shine plays once (a watch every 0.1 s ends it at frame 3); StopShine ends it at once.
    void ShowShine();
    void StopShine();
    // The shuffle jitter: every frame a random point within 2 units of where it began.
    void StartShakeBlockObj();
    void CheckShuffleShake();
    void StopShakeBlock();
    // The death burst of the kind and, but for a bomb, of the special kind.
    void ShowEffect();
    // The special kind's sound at the time scale's pitch, then the kind's at pitch 1.
    void PlaySoundEffect();
    static const char* SpecialSoundKey(SBlockType stype);  // null: none
    static const char* KindSoundKey(BlockType type);
    void SetBlockColor(const engine::ui::Color& color_);
    // The pulse of a resting bomb: off while the hint wobbles or the skill popup shows.
    void SetBombTween();
    void StopBombTween();
    // Ice over the block freezes its special animation once per kind; breaking the ice resumes it.
    void SetBlockDisableTween();
    void SetBlockEnableTween();
    bool mbTweenDisabled = false;  // under ice: the special animation is frozen
    bool isHintTweening = false;
    engine::Vector3 mHintOriginPos;
    std::shared_ptr<engine::tween::Tween> mHintTween;
    bool isHintMove = false;                              // the bomb pulse was stopped for the wobble
    WakingField<BlockData, bool> isTweenOn{this, false};  // the bomb pulse runs
    bool isBlindLine = false, isBlindBomb = false, isBlindColorBomb = false;
    WakingField<BlockData, bool> mbShake{this, false};
    engine::Vector3 mOriginalPos;
    engine::ui::TweenScale* blockTwScale = nullptr;  // the block object's own scale tweener
    BlockTween* mBlockTween = nullptr;

    // --- Castella (BlockDataCastella.cpp) ---
    // Whether the block in that direction is a castella, as last checked from cell (BlockX, BlockY).
    bool Up = false, Down = false, Left = false, Right = false;
    bool Up_Left = false, Up_Right = false, Down_Left = false, Down_Right = false;
    int BlockX = 0, BlockY = 0;
    // The twelve edge pieces under "Castella/Castella_Line".
    engine::GameObject *Castella_Top_Center = nullptr, *Castella_Top_Left = nullptr,
                       *Castella_Top_Right = nullptr;
    engine::GameObject *Castella_Bottom_Center = nullptr, *Castella_Bottom_Left = nullptr,
                       *Castella_Bottom_Right = nullptr;
    engine::GameObject *Castella_Left_Center = nullptr, *Castella_Left_Top = nullptr,
                       *Castella_Left_Bottom = nullptr;
    engine::GameObject *Castella_Right_Center = nullptr, *Castella_Right_Top = nullptr,
                       *Castella_Right_Bottom = nullptr;
    void BindCastellaPieces();
    // A castella of the tile's level (Castella_Lv1..Castella_Lv5) over the block: the block keeps its
    // own kind in Save_mType and takes the level as its kind; it joins the board's castella list.
    void CastellaSettingUpdate(TileType cellType);
    void CastellaSideCheck();
    // Redraws the edges of a castella from which neighbours are castella too; other blocks are left.
    void CastellaImgChange();
    // The same for the eight neighbours and the block itself.
    void CastellaCheckAndImgChange();
    // The edge pieces a castella shows for the given castella neighbours, one bit each.
    enum CastellaEdge : uint16_t {
        kTopCenter = 1u << 0,
        kTopLeft = 1u << 1,
        kTopRight = 1u << 2,
        kBottomCenter = 1u << 3,
        kBottomLeft = 1u << 4,
        kBottomRight = 1u << 5,
        kLeftCenter = 1u << 6,
        kLeftTop = 1u << 7,
        kLeftBottom = 1u << 8,
        kRightCenter = 1u << 9,
        kRightTop = 1u << 10,
        kRightBottom = 1u << 11,
    };
    static uint16_t CastellaEdgePieces(const Neighbours& castella);
    // The reference for the rest: with it on, every block at rest looks every frame as well, and a look
    // that finds a way where the kept one said there is none is counted (tests).
    struct RestCheck {
        bool on = false;
        int64_t missed = 0;
    };
    static RestCheck sRestCheck;
    // Where the block stands in the live list: rises with each place taken; 0 when not listed.
    uint64_t ListSeq() const { return mListPlace.seq; }

  private:
    // The twelve edge pieces with their bits.
    std::array<cellfx::MaskedPiece, 12> CastellaPieces() const;
    friend class BlockDataList;
    friend class BlocksState;
    template <class, class, class>
    friend class OwnedField;
    // The live list's record of the block.
    struct ListPlace {
        BlockDataList* list = nullptr;
        std::weak_ptr<char> life;  // the list's
        uint64_t seq = 0;          // order number of its first place
        int places = 0;            // how many times it stands in the list
        int no = 0, cell = 0;      // the map and cell it is indexed under
        bool tomb = false;         // counted as carrying the merge mark
    };
    // While its rest holds, the frame's run skips the block (BlocksState): the token of that skip, 0
    // when the block is run. Woken by a change it reads, a change of its state, a write of its map or
    // cell, or of the waking fields of its own that its rest or its skip read. Kept beside the list's
    // record, which the run reads with it.
    uint64_t mSkip = 0;
    ListPlace mListPlace;
    void FieldChanged(fieldkind::Listed);
    void FieldChanged(fieldkind::Waking) {
        if (mSkip) Wake();
    }
    // A skipped block is run again from its place in the list on (the run is told).
    void Wake();

    // The last look for a fall or slide that found none: the count it looked at, what it read besides
    // the board, and the stamps of the cells and blocks it read (BoardChanges). While none of them has
    // changed, the look would find none again.
    struct Rest {
        uint64_t changes = 0;  // the count looked at; 0: no look kept
        int map = 0, moveIdx = 0;
        int no = 0, cell = 0;  // where the block stood (a swap or a shuffle moves it without a look)
        bool drag = false, blast = false;
    };
    Rest mRest;
    uint64_t mRestChecked = 0;  // the count at which the kept look was last found to hold
    BoardChanges::Reads mRestReads;
    Rest RestNow(const GameManager& gm) const;
    // The kept look still holds: nothing it read has changed since.
    bool StillAtRest(const Rest& now);
    // A block in CheckMove whose kept look holds and whom nothing else in its frame step concerns (no
    // merge, jitter, pulse, bounce, mark or hit lock): the step would do nothing but clear NomalPang.
    bool HoldsRest(const GameManager& gm);
    // The frame step in full.
    [[gnu::noinline]] void FrameStep(GameManager* gm);

    void TakePlace(int iNo, int iCellIdx, BlockType type, int iTimeBomb);
    // The death itself, by special kind (Death's last step).
    void Die(bool bEffect);
    // One hit on the standing castella; true when the block under it dies.
    bool CastellaHit();
    void AddPoints(int points);
    void SendFlight(MissionType mission, BlockType kind);
    // Ends a running move routine (a block makes one move at a time: Move starts the only ones).
    void StopMoves();
    void ShowFrameSprite(bool on);
    void HintLeg(bool out);
    engine::Routine Co_ShineWatch();
    // The colour bombs' routines (run on the hub, so the block's return to its pool cannot end them
    // before they lower the counter).
    enum class ColourBlast : int { Plain = 0, Line = 1, Bomb = 2 };
    engine::Routine Co_ColorBombPang();
    engine::Routine Co_LineColorBombPang();
    engine::Routine Co_BombColorBombPang();
    engine::Routine Co_ColourBlast(ColourBlast variant);
    engine::Routine Co_ColorBombX2();
    engine::Routine Co_ColorBombX2_CellCh(bool bJewelTile);
    void StartColourBlast(ColourBlast variant);
    void StopBombPulse();
    Direction mHintDir = Direction::None;
    static inline thread_local int sHintsShowing = 0;
    std::shared_ptr<engine::tween::Tween> mBounceTween;
    uint64_t mMoveRoutine = 0;  // the id of the last move routine started (Move)
};
