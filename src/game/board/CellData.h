#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "game/board/BoardChanges.h"
#include "game/board/BorderMask.h"
#include "game/board/Direction.h"
#include "game/board/Neighbours.h"
#include "game/board/TileType.h"
#include "game/data/MapCell.h"

namespace engine {
class GameObject;
}
namespace engine::tween {
class Tween;
}
namespace engine::ui {
class UISprite;
class UISpriteAnimation;
class UIProgressBar;
}  // namespace engine::ui

// One cell of one map, the component on a cell object made from "Prefabs/UI/Cell": its place, its
// links along the fall path, its back, front and line tiles, its short lock after a hit and the
// state of the gimmicks that cover it. Everything the rules read is a plain value here; the objects
// and sprites are bound from the cell's children when it is created and stay null on a cell object
// without them (a board built without templates), where set-up and redraw only change the values.
class CellData : public engine::Component {
  public:
    // One crayon of a crayon box.
    struct Crayon {
        engine::GameObject* gameObj = nullptr;
        BlockType blockType = BlockType::None;
        engine::ui::UISprite* sprite = nullptr;
        bool isDead = false;
    };
    // The pieces of the board outline on this cell.
    struct CellOutLine {
        struct BigEdge {
            engine::GameObject *Up_Left = nullptr, *Up_Right = nullptr, *Down_Left = nullptr,
                               *Down_Right = nullptr;
        };
        struct SmallEdge {
            engine::GameObject *Up_Left = nullptr, *Up_Right = nullptr, *Down_Left = nullptr,
                               *Down_Right = nullptr;
        };
        struct Line {
            engine::GameObject *Up = nullptr, *Down = nullptr, *Left = nullptr, *Right = nullptr;
        };
        BigEdge mBigEdge;
        SmallEdge mSmallEdge;
        Line mLine;
    };
    // How many pieces a group has when its cell object carries no group object: the gold bars of a
    // 2x2 and a 3x3 bar, the crayons of a box, the fill pictures of a geyser. The cell template gives
    // its group objects exactly as many children.
    static constexpr int kGoldBarPieces = 6;
    static constexpr int kGoldBarPieces9 = 9;
    static constexpr int kCrayonPieces = 5;
    static constexpr int kGeysersPictures = 4;
    static constexpr float kDeathElapseTime = 0.3f;

    CellData();
    ~CellData() override;

    // --- Place and fall path ---
    int miNo = 0;
    int miIdx = 0;
    int miX = 0;
    int miY = 0;
    // Counted as board changes (BoardChanges) on mChanged, like the tiles and the hit lock below: a
    // block at rest that read this cell looks for a way again after one.
    uint64_t mChanged = 0;
    BoardChanges::Field<int> miNextIdx{0, &mChanged};
    BoardChanges::Field<int> miPrevIdx{0, &mChanged};  // -1: top of a path; -2: never fed
    int miStartIdx = 0;
    bool mbMapLink = false;
    int miLinkIdx = 0;
    bool mbNoCreate = false;
    bool mbCreateBlock = false;
    int miCreateCnt = 0;

    // --- Tiles and images ---
    BoardChanges::Field<TileType> mBType{TileType::None, &mChanged};
    BoardChanges::Field<TileType> mFType{TileType::None, &mChanged};
    TileType mLtype = TileType::None;
    engine::ui::UISprite* mImgBack = nullptr;
    engine::ui::UISprite* mImgBackTile = nullptr;
    engine::ui::UISprite* mImgFrontTile = nullptr;
    engine::ui::UISprite* mImgLineTile = nullptr;
    engine::GameObject* TorchSpriteAni = nullptr;
    engine::GameObject *mGoal_Up = nullptr, *mGoal_Down = nullptr, *mGoal_Left = nullptr,
                       *mGoal_Right = nullptr;
    bool mbArtifactEnd = false;
    uint64_t Goal_Coroutine = 0;
    engine::GameObject *mExtend_Up = nullptr, *mExtend_Down = nullptr, *mExtend_Left = nullptr,
                       *mExtend_Right = nullptr;
    engine::GameObject* DirectionArrowObj = nullptr;
    bool DirectionArrowStart = false;
    float _SaveY = -1.0f;
    CellOutLine mOutLine;

    // --- Hit lock and emptiness ---
    // Read and written as a bool, counted as a board change like the fields above; setting it wakes
    // the cell's Update, which counts the lock down and sleeps while the flag is clear.
    class DeathWait {
      public:
        explicit DeathWait(CellData* cell) : flag_(false, &cell->mChanged), cell_(cell) {}
        DeathWait(const DeathWait&) = delete;
        DeathWait& operator=(const DeathWait& other) { return *this = static_cast<bool>(other); }
        DeathWait& operator=(bool on) {
            flag_ = on;
            if (on) cell_->WakeUpdate();
            return *this;
        }
        operator bool() const { return flag_; }  // NOLINT: reads as the value on purpose

      private:
        BoardChanges::Field<bool> flag_;
        CellData* cell_;
    };
    DeathWait bDeathWait{this};
    float mfDeathElapseTime = kDeathElapseTime;
    float mfDeathElapseTime_Count = 0.0f;
    bool isEmptyCell = false;

    // --- Time bomb ---
    engine::GameObject* mTimebombObj = nullptr;
    engine::GameObject* mTimeNeedle = nullptr;
    int mIBigCellParentIndex_Time = -1;
    int mIBigCellHitCnt_Time = -999;
    float mIRotateCount = 0.0f;
    float miRatateTotal = 0.0f;
    bool TimeBombWorking = false;
    // --- Geyser ---
    engine::GameObject* mGeysersObj = nullptr;
    std::vector<engine::GameObject*> mListGeysersChild;
    int mIBigCellParentIndex_Geysers = -1;
    int mIBigCellHitCnt_Geysers = 0;
    engine::ui::UISprite* geysersBubble = nullptr;
    bool bThrowBubble = false;
    // --- Gold bar and crayon box ---
    engine::GameObject* mGoldBarObj = nullptr;
    std::vector<engine::GameObject*> mListGoldBarChild;
    engine::GameObject* mCrayonObj = nullptr;
    std::vector<Crayon> mListCrayonChild;
    int mIBigCellParentIndex = -1;
    int mIBigCellHitCnt = 0;
    // --- Painting ---
    engine::GameObject* mPaintingObj = nullptr;
    engine::GameObject *mPainting_1x2 = nullptr, *mPainting_2x1 = nullptr, *mPainting_2x2 = nullptr,
                       *mPainting_3x3 = nullptr;
    std::vector<int> mListPainting;
    int miPaintParentIndex = -1;
    // --- Cave ---
    engine::GameObject* ImgCaveObj = nullptr;
    engine::ui::UISprite* ImgCaveDoor = nullptr;
    engine::GameObject* m_imgCaveAirplane = nullptr;
    bool SettingCaveDooring = false;
    // --- Prison ---
    engine::GameObject* PrisonObj = nullptr;
    engine::ui::UISprite* PrisonFront = nullptr;
    // --- Bubble ---
    engine::GameObject* Bubble = nullptr;
    engine::ui::UISprite* BubbleFront = nullptr;
    bool Bubble_Create = false;
    // --- Ink ---
    engine::GameObject* Ink = nullptr;
    engine::GameObject* Ink_Drum = nullptr;
    bool Ink_Create = false;
    bool Up = false, Down = false, Left = false, Right = false;
    bool Up_Left = false, Up_Right = false, Down_Left = false, Down_Right = false;
    engine::GameObject *Ink_Top_Center = nullptr, *Ink_Top_Left = nullptr, *Ink_Top_Right = nullptr;
    engine::GameObject *Ink_Left_Center = nullptr, *Ink_Left_Top = nullptr, *Ink_Left_Bottom = nullptr;
    engine::GameObject *Ink_Right_Center = nullptr, *Ink_Right_Top = nullptr, *Ink_Right_Bottom = nullptr;
    engine::GameObject *Ink_Bottom_Center = nullptr, *Ink_Bottom_Left = nullptr, *Ink_Bottom_Right = nullptr;
    int CellX = 0;
    int CellY = 0;
    // --- Iceberg ---
    engine::GameObject* mIceBergObje = nullptr;
    // --- Conveyor ---
    TileType mConveyerFType = TileType::None;
    // --- Hanging scroll ---
    engine::GameObject *HangingScroll = nullptr, *StartScroll = nullptr, *EndScroll = nullptr;
    int ScrollMCellindex = -999;
    std::vector<int> ScrollChildIndex;
    bool OneDistroy = false;
    std::vector<engine::GameObject*> ScrollPosition;
    // --- Rocket ---
    int RocketFuel = 12;
    int nowRocketFuel = 0;
    Direction UDLR = Direction::None;
    engine::GameObject *Rocket_Obj = nullptr, *DirObj = nullptr, *RocektParticle = nullptr;
    engine::ui::UIProgressBar* RocketPowerGage = nullptr;
    engine::ui::UISprite *RocketHead = nullptr, *RocketFuelcan = nullptr, *RocketFuelCanLight = nullptr;
    BlockType RocketBlockColor = BlockType::None;
    int TimeIndex = 0;
    std::vector<CellData*> RocketDeath;
    bool RocketPlaying = false;
    bool ImRocket = false;
    bool RocketFinshFalse = true;

    // Binds the child objects and sprites.
    void Awake() override;
    // The post-hit lock countdown.
    void Update() override;

    // Sets the cell up from its codes, read when the map was loaded (MapCell). A tile outside 0..150
    // or a link to a cell outside 0..80 is refused (logged) and the cell becomes a hole.
    void SetData(int iNo, int iIndex, const CellDirection& NextIndex, int iX, int iY, TileType backTile,
                 TileType frontTile);
    void SettingFirst();
    void SetOffAllSpecialSprite();
    // Redraws the tile layers from mFType and mBType; called after every change of a tile.
    void UpdateData();
    // A prison or cave front tile shows its own object: the prison at its level, the door open or
    // shut. Other tiles change nothing.
    void ShowFrontObject();
    void InitData();
    // Turns the cell into a hole (no tiles, nothing falls through it), logging why.
    void MakeHole(const std::string& why);

    // A bamboo code (106..109) of one layer becomes the line tile; other tiles change nothing.
    void BambooSetting(TileType tile, bool FrontTrue);
    // Marks the cell as ink (InkCrete false: ink at once, its block gone) or as new ink (true); the
    // cell joins the board's ink cells. Always true.
    bool InkSetting(bool InkCrete);
    // Group set-up on a parent cell.
    void SettingGoldBarChild_Six();
    void SettingGoldBarChild_Nine();
    void SettingCrayonChild(const std::string& spriteName, BlockType type);
    void SettingCrayonChildFiveColor();
    void SettingGeysersChild();

    // --- Visuals: outline, fall-direction arrow, turned tile pieces, artifact exit flash ---------------
    // (CellDataVisuals.cpp)
    enum class SpriteFlip { Nothing, Horizontally, Vertically, Both };
    // The outline pieces, one bit each.
    enum OutLinePiece : uint16_t {
        kLineUp = 1u << 0,
        kLineDown = 1u << 1,
        kLineLeft = 1u << 2,
        kLineRight = 1u << 3,
        kBigUpLeft = 1u << 4,
        kBigUpRight = 1u << 5,
        kBigDownLeft = 1u << 6,
        kBigDownRight = 1u << 7,
        kSmallUpLeft = 1u << 8,
        kSmallUpRight = 1u << 9,
        kSmallDownLeft = 1u << 10,
        kSmallDownRight = 1u << 11,
    };
    // Which of the eight neighbours are inside the board.
    using Neighbours = ::Neighbours;
    // How the arrow shows a fall direction: the flip, the turn added about z, the position tween's
    // target as a multiple of _SaveY on x and y, and whether it is other than the default.
    struct ArrowLook {
        SpriteFlip flip = SpriteFlip::Nothing;
        float turn = 0.0f;
        float toX = 0.0f, toY = 1.0f;
        bool transformed = false;
    };
    // The outline pieces a cell shows for its neighbours.
    static uint16_t OutLineMask(const Neighbours& n);
    // The look of a fall in grid steps (dx right, dy down); false for a direction that is not
    // straight up, down, left or right.
    static bool ArrowFor(int dx, int dy, ArrowLook& out);
    // The front sprite's flip of a box quarter, the back sprite's turn of a conveyor piece.
    static SpriteFlip FrontTileFlip(TileType front);
    static float BackTileTurn(TileType back);
    // On the grid, with a back tile, not an empty torch and not a map-extension cell.
    bool IsInsideBoard(int x, int y) const;
    // The pieces shown now.
    uint16_t ShownOutLine() const;

    void InActiveAllOutLine();
    void SettingOutLine();
    void ArrowReset();
    void BlockFallDownDirectionArrow();
    void StartArrowTween();
    void Set_ActiveAllow();
    void RotateTilesRequiredRotation();
    void Cell_GoalstartCorution();
    engine::Routine GoalSprite();

    // --- Hits (CellDataHits.cpp), group gimmicks and cave doors (CellDataGroups.cpp), time bombs
    // (CellDataTimeBomb.cpp) ---
    // One hit on the front tile: by a special (isSBlock) or a plain match, from a block of colour
    // colorCheck (None: no colour), or the closing hit of the cell's own rocket (isMineCell).
    void FrontDeath(bool isSBlock, BlockType colorCheck, bool isMineCell);
    // One hit on the back tile of a cell without a front tile.
    void BackDeath(bool Sblock);
    // The burst of the front (true) or back tile at the cell.
    void ShowEffect(bool FrontisTrue);
    // A front hit; the time and the jewel flag are not used.
    void SetDelayDestoryTime(float time, bool isJewelTile, bool isDestroyBySBlock, BlockType colorCheck);
    // Group rules, called on the hit cell for the group's parent at `index`.
    void CheckGoldBarHp(int index, TileType GoldBar);
    void CheckCrayonHP(int index, BlockType colorCheck);
    void CheckFiveColorCrayonHP(int index);
    void CheckGeysersHp(int index);
    void SetDestroyGoldBarGroup(int parenIndex);
    void SetDestroyCrayonGroup(int parentIndex);
    // The door opens or closes (once per counted move); the tile changes at once.
    void SettingCaveDoor();
    // A 3x3 gold bar: the gold-bar pieces of its square that are already on the map name this cell as
    // their parent (on the parent), or this cell names the 3x3 bar whose square holds it (on a piece).
    void LinkGoldBarNine();
    bool LinkToGoldBarNine();
    // Time bombs: a hit, the explosion 1.5 s after the last hit, the group gone, the ring blast and its
    // rule for one cell.
    void CheckTimeBombHP(int index);
    void TimeBombPang(int index);
    void SetDestroyTimeBombGroup(int parenIndex);
    engine::Routine Co_TimeBombPang(bool bJewelTile);
    void ColorBombX2DeathCheck(int index, bool isJewelTile);
    void SettingTimeBombChild();
    // The bomb shakes between going off and its blast.
    bool TimeBombShaking = false;
    std::shared_ptr<engine::tween::Tween> mTimeBombShake;
    // The cell's world position (the origin for a cell without object).
    engine::Vector3 WorldPos() const;
    // A freed cell: locked, then refilled at the top of its path or marked empty for the blocks above.
    void FreeCell();

    // --- Rockets (CellDataRockets.cpp); paintings, castella and hanging scrolls (CellDataScrolls.cpp);
    // ink and ice (CellDataInkIce.cpp) ---
    // A rocket code (Rocket_<colour>_<direction>) becomes a rocket: no block, front tile Rocket, its
    // direction, colour, pictures and place in its colour's list.
    void SetRocketCell();
    // One unit of fuel; the twelfth fires the rocket.
    void RocketFuelfilling();
    // Fires once: the path to the board's edge is fixed and the run starts.
    void RocketFire();
    // "Red", "Orange", "Yellow", "Green", "Blue" or "Purple"; "" for any other colour.
    std::string CheckRocketColor() const;
    // The cells from (mX, mY) stepping (DiriX, DiriY) up to the board's edge, into Rocket's path.
    void RocketDirectionBlockDeath(int DiriX, int DiriY, CellData* Rocket, int mX, int mY);
    // The run: 0.35 s, then one cell of the path every 0.05 s, then the rocket's closing hit.
    engine::Routine StartDeathBlock();
    // A painting's start cell takes the cells it covers; one that does not fit is never shown.
    void SettingPaintingChild();
    // The painting's shape (the shape shown at set-up), None for a painting that did not fit.
    TileType CheckPaintType() const;
    TileType mPaintType = TileType::None;
    void CheckPaintCoveredByJewelDust();
    // A castella tile puts a castella of its level over the cell's block.
    void CastellaSetting();
    // A scroll from this start cell down its column to its end cell (or to the board's edge or a hole).
    void SetScroll(int StartCellIndex);
    void SetChildImg();
    // One roll, at most once between two rests of the board and never while one is on its way.
    void Funtion_RollScroll();
    void SetBoolReset();
    bool ScrollRolling = false;  // a roll is on its way
    // Redraws the ink borders from which neighbours are ink.
    void InkImageCange();
    // The ink went: the borders of the neighbours and of the cell are redrawn.
    void InkPangChange();
    // A neighbour the ink may spread onto, drawn at random; null when none may take it.
    CellData* SpreadCell();
    // Ice grows on one cell of the ring around this iceberg (at most MaxIceAge tries).
    void IceAge();
    // Freezes or thickens the ice on the block at that index; false when it cannot.
    bool ChangeIce(int IceYou);
    // The twelve ink border pieces, one bit each, in the order of InkImageCange's table.
    enum InkPiece : uint16_t {
        kInkTopCenter = 1u << 0,
        kInkTopLeft = 1u << 1,
        kInkTopRight = 1u << 2,
        kInkBottomCenter = 1u << 3,
        kInkBottomLeft = 1u << 4,
        kInkBottomRight = 1u << 5,
        kInkLeftCenter = 1u << 6,
        kInkLeftTop = 1u << 7,
        kInkLeftBottom = 1u << 8,
        kInkRightCenter = 1u << 9,
        kInkRightTop = 1u << 10,
        kInkRightBottom = 1u << 11,
    };
    // The pieces an ink cell shows for its ink neighbours.
    static uint16_t InkBorderPieces(const Neighbours& ink);

  private:
    // The outline's and the ink border's twelve pieces with their bits.
    std::array<cellfx::MaskedPiece, 12> OutLinePieces() const;
    std::array<cellfx::MaskedPiece, 12> InkPieces() const;
    // An error about this cell in the log: "Cell x,y of map n: " and what.
    void LogCellError(const std::string& what) const;
    void SetUpFrontTile();
    void SetGroupParent(TileType tile);
    void RedrawFront();
    void TakeGoldBarChildren(const char* path, int pieces);
};
