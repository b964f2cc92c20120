#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "game/blocks/SBlockType.h"
#include "game/board/TileType.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class UISprite;
class UILabel;
}  // namespace engine::ui

// One block on the board, the component of a pooled block object: its kind, special kind, map and
// cell, its life-cycle state and the counters it carries. A block is never destroyed in play: Delete
// hands it back to the block pool.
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

    BlockData();
    ~BlockData() override;

    BlockType mType = BlockType::Random;  // a base colour for coloured blocks, Bomb01 for a colour bomb
    SBlockType mSType = SBlockType::None;
    int miNo = 0;            // the map the block was placed on
    int miCellIdx = 0;       // negative while waiting above a fall path's start cell
    int miMoveIdx = 0;       // target of a running move; -999 for none
    bool NomalPang = false;  // cleared by a plain match in the current pass
    int miNextIdxInNew = 0;  // the start cell a spawned block was made for
    engine::Vector3 mTarget;
    int miMatchNo = 0;
    int miProtectCount = -1;
    int miTimeBombCount = 0;  // moves left on a time-bomb block
    bool mbTimeBomb = false;  // the block carries a move countdown
    engine::Vector3 mTomb;
    bool mbWaitChange = false;
    SBlockType mWaitSBlockType = SBlockType::None;
    std::vector<BlockData*> mTombChildList;
    bool mbCheckMissionDone = false;
    int iMarbleCheck = 0;  // counted moves before a lit marble goes out
    bool bColorBombTarget = false;
    bool isTombBlock = false;
    bool isMachingtrue = false;
    bool DarumaSpriteChange = false;  // an artifact has drawn its picture
    BlockState mState = BlockState::None;
    bool mbDeath = false;  // back in the pool
    bool bounceCheck = false;
    BlockType mBlockerType = BlockType::None;  // the castella level over the block
    BlockType Save_mType = BlockType::None;    // the block's own kind under a castella
    float mfDeathElapseTime = 0.0f;
    bool blockTwSet = false;  // a special animation runs that ice can freeze

    // Children bound at creation (null where the object has none).
    engine::ui::UISprite* mBaseImg = nullptr;       // "BaseImg"
    engine::GameObject* mCastella = nullptr;        // "Castella"
    engine::GameObject* mSugar = nullptr;           // "Castella/Sugar"
    engine::GameObject* mCastellaLevel = nullptr;   // "Castella/CastellaLevel"
    engine::GameObject* mTimeBombObj = nullptr;     // "TimeBomb"
    engine::ui::UILabel* mTimeBombLabel = nullptr;  // "TimeBomb/Label"

    void Awake() override;

    // First set-up of a block taken from the pool: map, cell, kind (a colour variant splits into its
    // colour and special kind, SetSkillType), time-bomb count; then InitData.
    void SetData(int iNo, int iCellIdx, BlockType type, int iTimeBomb);
    // The set-up of a block that continues one of the previous map: kind and special kind as given.
    void SetData_Link(int iNo, int iCellIdx, BlockType type, SBlockType stype, int iTimeBomb);
    void SetSkillType(BlockType type);
    // Back to a resting state: Wait (Death for an Empty block), no move, match, wait or countdown
    // left over; then UpdateData.
    void InitData();
    // Redraws the block from its kind, special kind and countdown.
    void UpdateData();
    // Back to the pool: state None, inactive under the block pool's parent; with bRemove also out
    // of the live list.
    void Delete(bool bRemove);

    // One hit on the block. So far the common part only: a block under a covering front tile is not
    // hurt (the cover takes the hit); any other block owes its cell a new block, hits its cell's back
    // tile (as a special's hit when nearSblock) and dies. A block already dying only passes a
    // nearSblock hit on to its cell's back tile. Any block hit, covered or not, gives one unit of fuel
    // to the first rocket of its colour not yet flying. bEffect, bSplash and skillBomb_ are not read yet.
    void Death(bool bEffect, bool bSplash, bool skillBomb_, bool nearSblock);
    // Ice over the block freezes its special animation once; breaking the ice resumes it.
    void SetBlockDisableTween();
    void SetBlockEnableTween();
    bool mbTweenDisabled = false;  // the special animation is frozen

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
    static uint16_t CastellaEdgePieces(bool up, bool down, bool left, bool right, bool upLeft, bool upRight,
                                       bool downLeft, bool downRight);

  private:
    void TakePlace(int iNo, int iCellIdx, BlockType type, int iTimeBomb);
};
