/*
 * Sets up and redraws one board cell. Awake binds the child objects; SetData then takes the map
 * codes, resets per-map state, lets the front tile set up its gimmick, moves bamboo codes to the
 * line tile, and has UpdateData draw the layers from mBType and mFType. That order matters, since
 * later steps read the place and tiles that earlier ones settled. A group gimmick keeps its
 * objects on one parent cell, while its other pieces store that cell's index. Through GameManager
 * the cells share counts of remaining pieces and lists of ink and iceberg cells. Update runs the
 * lock after a hit.
 */
#include "game/board/CellData.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/board/CellFx.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "ui/BoxCollider.h"
#include "ui/TweenPosition.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"

namespace {
using engine::GameObject;
using engine::ui::UISprite;

// The crayon colours: of the one-colour boxes Crayon_UL_R..Crayon_UL_P in that order, and of the
// five-colour box's crayons 0..4. There is no orange crayon.
const struct {
    const char* sprite;
    BlockType colour;
} kCrayons[] = {{"Crayon_Red", BlockType::RedBlock},
                {"Crayon_Yellow", BlockType::YellowBlock},
                {"Crayon_Green", BlockType::GreenBlock},
                {"Crayon_Blue", BlockType::BlueBlock},
                {"Crayon_Purple", BlockType::PurpleBlock}};

using cellfx::SetSprite;
using cellfx::Show;
using cellfx::SpriteAt;

// The object at `path` below `parent`; null when either is missing.
GameObject* Under(GameObject* parent, const char* path) {
    return parent ? parent->Find(path) : nullptr;
}

// A null object gives an empty list, so a caller that needs a fixed number of pieces has to supply
// its own list of nulls.
std::vector<GameObject*> ChildrenOf(GameObject* o) {
    std::vector<GameObject*> out;
    if (!o) return out;
    for (size_t i = 0; i < o->ChildCount(); ++i) out.push_back(o->Child(i));
    return out;
}
}  // namespace

CellData::CellData() = default;

CellData::~CellData() {
    // The manager keeps plain pointers to cells, such as those in InkCell and IceBregM, so a dying
    // cell must be taken out of them. The manager itself may already be gone when the cells are
    // destroyed.
    if (GameManager* gm = engine::Registered<GameManager>::Get()) gm->ForgetCell(this);
}

// Needs the cell's children to exist already. Objects that belong to particular tiles are hidden
// as they are bound, so that SetUpFrontTile and UpdateData only have to show what the current tile
// needs.
void CellData::Awake() {
    GameObject* self = GetGameObject();
    mImgBack = self->GetComponent<UISprite>();
    mImgBackTile = SpriteAt(self, "BackTile");
    mImgFrontTile = SpriteAt(self, "FrontTile");
    mImgLineTile = SpriteAt(self, "LineTile");
    Show(mImgLineTile, false);
    TorchSpriteAni = self->Find("SpriteAni/Torch");
    Show(TorchSpriteAni, false);
    mGoal_Up = self->Find("GoalTile/GoalTile_U");
    mGoal_Down = self->Find("GoalTile/GoalTile_D");
    mGoal_Left = self->Find("GoalTile/GoalTile_L");
    mGoal_Right = self->Find("GoalTile/GoalTile_R");
    mExtend_Up = self->Find("MissionObj/Extend/Extend_Up");
    mExtend_Down = self->Find("MissionObj/Extend/Extend_Down");
    mExtend_Left = self->Find("MissionObj/Extend/Extend_Left");
    mExtend_Right = self->Find("MissionObj/Extend/Extend_Right");
    for (GameObject* o : {mExtend_Up, mExtend_Down, mExtend_Left, mExtend_Right}) Show(o, false);
    mPaintingObj = self->Find("MissionObj/Painting");
    mPainting_1x2 = self->Find("MissionObj/Painting/1x2");
    mPainting_2x1 = self->Find("MissionObj/Painting/2x1");
    mPainting_2x2 = self->Find("MissionObj/Painting/2x2");
    mPainting_3x3 = self->Find("MissionObj/Painting/3x3");
    for (GameObject* o : {mPaintingObj, mPainting_1x2, mPainting_2x1, mPainting_2x2, mPainting_3x3})
        Show(o, false);
    ImgCaveObj = self->Find("MissionObj/Cave");
    ImgCaveDoor = SpriteAt(self, "MissionObj/Cave/Door");
    m_imgCaveAirplane = self->Find("MissionObj/Cave/Airplane");
    Show(ImgCaveObj, false);
    Show(m_imgCaveAirplane, false);
    PrisonObj = self->Find("MissionObj/Prison");
    PrisonFront = SpriteAt(self, "MissionObj/Prison/FrontTile");
    Show(PrisonObj, false);
    Bubble = self->Find("MissionObj/Bubble");
    BubbleFront = SpriteAt(self, "MissionObj/Bubble/FrontTile");
    Show(Bubble, false);
    Ink = self->Find("CellTestObj/Ink");
    Ink_Drum = self->Find("CellTestObj/Ink/Ink_Drum");
    Show(Ink, false);
    Show(Ink_Drum, false);
    // The pieces of a group are found from the group's object: the same objects, the shared part of
    // their paths walked once.
    GameObject* inkLine = self->Find("CellTestObj/Ink/Ink_Line");
    Ink_Top_Center = Under(inkLine, "Ink_Top/Center");
    Ink_Top_Left = Under(inkLine, "Ink_Top/Left");
    Ink_Top_Right = Under(inkLine, "Ink_Top/Right");
    Ink_Bottom_Center = Under(inkLine, "Ink_Bottom/Center");
    Ink_Bottom_Left = Under(inkLine, "Ink_Bottom/Left");
    Ink_Bottom_Right = Under(inkLine, "Ink_Bottom/Right");
    Ink_Left_Center = Under(inkLine, "Ink_Side_Left/Center");
    Ink_Left_Top = Under(inkLine, "Ink_Side_Left/Top");
    Ink_Left_Bottom = Under(inkLine, "Ink_Side_Left/Bottom");
    Ink_Right_Center = Under(inkLine, "Ink_Side_Right/Center");
    Ink_Right_Top = Under(inkLine, "Ink_Side_Right/Top");
    Ink_Right_Bottom = Under(inkLine, "Ink_Side_Right/Bottom");
    geysersBubble = SpriteAt(self, "CellTestObj/Bubble/Front");
    GameObject* bigEdge = self->Find("OutLine/BigEdge");
    GameObject* smallEdge = self->Find("OutLine/SmallEdge");
    GameObject* line = self->Find("OutLine/Line");
    // These lists are filled by position and must follow the declaration order in CellOutLine:
    // Up_Left, Up_Right, Down_Left, Down_Right. Two swapped entries would show the wrong corner
    // without any error.
    mOutLine.mBigEdge = {Under(bigEdge, "Up_Left"), Under(bigEdge, "Up_Right"), Under(bigEdge, "Down_Left"),
                         Under(bigEdge, "Down_Right")};
    mOutLine.mSmallEdge = {Under(smallEdge, "Up_Left"), Under(smallEdge, "Up_Right"),
                           Under(smallEdge, "Down_Left"), Under(smallEdge, "Down_Right")};
    // By position again: Up, Down, Left, Right.
    mOutLine.mLine = {Under(line, "Line_Up"), Under(line, "Line_Down"), Under(line, "Line_Left"),
                      Under(line, "Line_Right")};
    for (GameObject* o :
         {mOutLine.mBigEdge.Up_Left, mOutLine.mBigEdge.Up_Right, mOutLine.mBigEdge.Down_Left,
          mOutLine.mBigEdge.Down_Right, mOutLine.mSmallEdge.Up_Left, mOutLine.mSmallEdge.Up_Right,
          mOutLine.mSmallEdge.Down_Left, mOutLine.mSmallEdge.Down_Right, mOutLine.mLine.Up,
          mOutLine.mLine.Down, mOutLine.mLine.Left, mOutLine.mLine.Right})
        Show(o, false);
    DirectionArrowObj = self->Find("ArrowTile");
    if (DirectionArrowObj) {
        // Kept as the unit for the arrow's travel, because ArrowLook gives its targets as
        // multiples of this value. Without an arrow or a tween it stays -1.
        if (auto* tween = DirectionArrowObj->GetComponent<engine::ui::TweenPosition>()) _SaveY = tween->to.y;
    }
}

// Counts the hit lock down by frame time. With the flag clear the cell goes to sleep, and
// assigning true to bDeathWait is what wakes it again, so the flag must be set through that
// operator.
void CellData::Update() {
    if (!bDeathWait) {
        SleepUpdate();
        return;
    }
    GameManager* gm = engine::Registered<GameManager>::Get();
    // The countdown stands still, keeping the time already counted, while the manager's
    // iColorBombPang is above zero.
    if (gm && gm->iColorBombPang > 0) return;
    // The limit is tested before the time is added, so the lock opens one update after the count
    // reaches it. With 0.125 s frames and the default 0.3 s, three updates count to 0.375 and the
    // fourth clears the flag.
    if (mfDeathElapseTime_Count < mfDeathElapseTime) {
        mfDeathElapseTime_Count += engine::Time::DeltaTime();
    } else {
        bDeathWait = false;
        // Back to zero so that the next lock runs its full time.
        mfDeathElapseTime_Count = 0.0f;
    }
}

void CellData::SetData(int iNo, int iIndex, const CellDirection& NextIndex, int iX, int iY, TileType backTile,
                       TileType frontTile) {
    // A code the level rules refuse never reaches the tables below: the cell becomes a hole.
    std::string fault;
    CellDirection dir = NextIndex;
    // Only the first fault found is kept. The range tests must come before any TileTraits::Of call
    // on these codes.
    if (!TileTraits::Valid(static_cast<int>(backTile))) {
        fault = "back tile " + std::to_string(static_cast<int>(backTile)) + " is outside 0..150";
    } else if (!TileTraits::Valid(static_cast<int>(frontTile))) {
        fault = "front tile " + std::to_string(static_cast<int>(frontTile)) + " is outside 0..150";
    } else if (dir.mapLink && (dir.link < 0 || dir.link >= CellDataDic::kKeyCount)) {
        fault = "the direction links to cell " + std::to_string(dir.link) + ", outside 0..80";
    }
    if (!fault.empty()) {
        backTile = TileType::None;
        frontTile = TileType::None;
        dir = CellDirection{GameManager::kOffBoard, false, false, 0};
    }

    mbMapLink = false;
    mbNoCreate = false;
    // noCreate wins when both flags are set. A direction with neither flag leaves miPrevIdx as it
    // was, to be filled in from elsewhere.
    if (dir.noCreate) {
        mbNoCreate = true;
        miPrevIdx = -2;
    } else if (dir.mapLink) {
        mbMapLink = true;
        miLinkIdx = dir.link;
        miPrevIdx = -1;
    }
    miNextIdx = dir.next;

    miNo = iNo;
    miIdx = iIndex;
    miX = iX;
    miY = iY;
    BoardChanges::Note();  // its place, read by the blocks' fall and slide checks
    mBType = backTile;
    mFType = frontTile;
    mfDeathElapseTime_Count = 0.0f;
    // The place and tiles must be stored by now: SetUpFrontTile looks up the cell's block by miNo
    // and miIdx and works out group parents from miX and miY.
    SettingFirst();
    SetUpFrontTile();
    GetGameObject()->SetName("Cell_" + std::to_string(miX) + "x" + std::to_string(miY));

    // A cell without a back tile, or with an empty torch in front, has no picture of its own and
    // takes no touches.
    const bool noBack = mBType == TileType::None || mFType == TileType::Torch_Empty;
    if (auto* collider = GetComponent<engine::ui::BoxCollider>(); collider && noBack)
        collider->SetEnabled(false);
    // Checkerboard by the parity of x + y: cell (2,3) sums to 5 and is light, cell (2,2) sums to 4
    // and is dark.
    SetSprite(mImgBack, noBack ? "" : ((miX + miY) % 2 == 1 ? "TileLight" : "TileDark"));

    // Back before front: if both layers hold a bamboo code, the front one ends up as the line
    // tile.
    BambooSetting(mBType, false);
    BambooSetting(mFType, true);
    // Has to follow the checkerboard choice above, which would otherwise overwrite this picture.
    if (TileTraits::Of(mBType).Is(TileTraits::kWarp)) SetSprite(mImgBack, "IceLv1");
    SetOffAllSpecialSprite();
    RotateTilesRequiredRotation();
    UpdateData();
    // Logged last because the message names the cell by miX, miY and miNo, which are set further
    // up.
    if (!fault.empty()) {
        LogCellError(fault + "; the cell is a hole");
    }
}

void CellData::LogCellError(const std::string& what) const {
    engine::LogError("Cell " + std::to_string(miX) + "," + std::to_string(miY) + " of map " +
                     std::to_string(miNo) + ": " + what);
}

// Works on a cell that is already set up: besides the tiles it drops the map link and the
// no-create mark and points the fall path off the board. isEmptyCell is cleared too, so the hole
// does not count as a cell waiting for a block.
void CellData::MakeHole(const std::string& why) {
    mBType = TileType::None;
    mFType = TileType::None;
    mLtype = TileType::None;
    mbMapLink = false;
    mbNoCreate = false;
    miNextIdx = GameManager::kOffBoard;
    isEmptyCell = false;
    Show(mImgLineTile, false);
    if (auto* collider = GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(false);
    SetSprite(mImgBack, "");
    UpdateData();
    LogCellError(why + "; the cell is a hole");
}

// Puts the rocket and scroll fields back to their member defaults, so a cell object that gets
// SetData again carries nothing over from its former map.
void CellData::SettingFirst() {
    RocketDeath.clear();
    RocketPlaying = false;
    ImRocket = false;
    RocketFinshFalse = true;
    ScrollMCellindex = -999;
    OneDistroy = false;
    RocketBlockColor = BlockType::None;
    RocketFuel = 12;
    nowRocketFuel = 0;
    UDLR = Direction::None;
    ScrollChildIndex.clear();
}

void CellData::SetOffAllSpecialSprite() {
    for (GameObject* o : {mGoal_Up, mGoal_Down, mGoal_Left, mGoal_Right}) Show(o, false);
}

// A piece's traits hold the step from it to its group's parent. With dx -1 and dy 0, a piece at
// (3,2) names the cell at (2,2). Each kind of group has its own index field, and a tile without a
// group changes none of them.
void CellData::SetGroupParent(TileType tile) {
    const TileTraits& t = TileTraits::Of(tile);
    const int parent = GameManager::GetIdx(miX + t.dx, miY + t.dy);
    switch (t.group) {
        case TileTraits::Group::BigCell:
            mIBigCellParentIndex = parent;
            break;
        case TileTraits::Group::TimeBomb:
            mIBigCellParentIndex_Time = parent;
            break;
        case TileTraits::Group::Geysers:
            mIBigCellParentIndex_Geysers = parent;
            break;
        case TileTraits::Group::None:
            break;
    }
}

// Runs once per SetData, because some cases add to the manager's totals and lists; a second run
// would count the same pieces twice. The manager may be null, and then only the cell's own state
// is set.
void CellData::SetUpFrontTile() {
    GameManager* gm = GameManager::Instance();
    GameObject* self = GetGameObject();
    switch (mFType) {
        case TileType::PrisonLv1:
        case TileType::PrisonLv2:
        case TileType::Cave_Close:
        case TileType::Cave_Open:
            ShowFrontObject();
            return;
        case TileType::GoldBar_UL:
        case TileType::GoldBar_UL_9:
            // The parent names itself, so the group's hit code can use the same index field on
            // every piece.
            mIBigCellParentIndex = miIdx;
            if (mFType == TileType::GoldBar_UL)
                SettingGoldBarChild_Six();
            else
                SettingGoldBarChild_Nine();
            Show(mGoldBarObj, true);
            // Counts list entries, not objects, so a cell without templates still adds 6 or 9.
            if (gm) gm->miRemainGoldBarCnt += static_cast<int>(mListGoldBarChild.size());
            // Covers pieces of the square set up before this cell; pieces set up later find the
            // bar through LinkToGoldBarNine in the default case.
            if (mFType == TileType::GoldBar_UL_9) LinkGoldBarNine();
            return;
        case TileType::Crayon_UL_5:
            SettingCrayonChildFiveColor();
            return;
        case TileType::Crayon_UL_R:
        case TileType::Crayon_UL_Y:
        case TileType::Crayon_UL_G:
        case TileType::Crayon_UL_B:
        case TileType::Crayon_UL_P: {
            // The table index is the distance from Crayon_UL_R, so the five one-colour codes must
            // stay consecutive and in the table's order: Crayon_UL_G is 2 steps on and gets
            // Crayon_Green.
            const auto& box = kCrayons[static_cast<int>(mFType) - static_cast<int>(TileType::Crayon_UL_R)];
            SettingCrayonChild(box.sprite, box.colour);
            if (gm) gm->miRemainCrayonCnt += static_cast<int>(mListCrayonChild.size());
            return;
        }
        case TileType::TimeBoom_UL:
        case TileType::TimeBoom_UL9: {
            const bool nine = mFType == TileType::TimeBoom_UL9;
            mIBigCellParentIndex_Time = miIdx;
            TimeBombWorking = false;
            mTimebombObj = self->Find(nine ? "CellBombOBj/TimeBomb_9" : "CellBombOBj/TimeBomb");
            Show(mTimebombObj, true);
            // Hits and needle step belong together: 24 times 15 and 12 times 30 both make 360, so
            // change one only with the other.
            mIBigCellHitCnt_Time = nine ? 24 : 12;
            mIRotateCount = nine ? 15.0f : 30.0f;
            miRatateTotal = 0.0f;
            mTimeNeedle = self->Find(nine ? "CellBombOBj/TimeBomb_9/Needle/NeedleBody"
                                          : "CellBombOBj/TimeBomb/Needle/NeedleBody");
            return;
        }
        case TileType::Bubble:
            Show(Bubble, true);
            return;
        case TileType::Geysers_UL:
            mIBigCellParentIndex_Geysers = miIdx;
            SettingGeysersChild();
            return;
        case TileType::Ink:
            Show(Ink, true);
            InkSetting(false);
            return;
        case TileType::InkDrum:
            Show(Ink_Drum, true);
            Show(Ink, true);
            if (gm) gm->InkCell.push_back(this);
            return;
        case TileType::Ice_Breg_UL:
            mIceBergObje = self->Find("CellTestObj/IceBreg");
            Show(mIceBergObje, true);
            if (gm) gm->IceBregM.push_back(this);
            return;
        default:
            // Tiles without a case of their own may be pieces of a group. A piece of a 3x3 gold
            // bar is then matched to the bar whose square holds it.
            SetGroupParent(mFType);
            LinkToGoldBarNine();
            return;
    }
}

void CellData::ShowFrontObject() {
    switch (mFType) {
        case TileType::PrisonLv1:
        case TileType::PrisonLv2:
            Show(PrisonObj, true);
            SetSprite(PrisonFront, mFType == TileType::PrisonLv1 ? "Prison_Lv1" : "Prison_Lv2");
            return;
        case TileType::Cave_Close:
        case TileType::Cave_Open: {
            const bool open = mFType == TileType::Cave_Open;
            if (ImgCaveDoor) {
                // An open door is moved up by 75 and its fill is 0; a shut one sits at 0 with a
                // full fill. Both values are set each time, so the result does not depend on the
                // door's earlier state.
                ImgCaveDoor->GetGameObject()->SetLocalPosition(engine::Vector3(0, open ? 75.0f : 0.0f, 0));
                ImgCaveDoor->fillAmount = open ? 0.0f : 1.0f;
            }
            Show(ImgCaveObj, true);
            return;
        }
        default:
            return;
    }
}

void CellData::TakeGoldBarChildren(const char* path, int pieces) {
    mGoldBarObj = GetGameObject()->Find(path);
    // Without the group object the list still gets its full length, filled with nulls, so the
    // counts taken from its size stay right on a board without templates.
    mListGoldBarChild = mGoldBarObj ? ChildrenOf(mGoldBarObj) : std::vector<GameObject*>(pieces, nullptr);
}

void CellData::SettingGoldBarChild_Six() {
    TakeGoldBarChildren("MissionObj/GoldBar", kGoldBarPieces);
}

void CellData::SettingGoldBarChild_Nine() {
    TakeGoldBarChildren("MissionObj/GoldBar_9", kGoldBarPieces9);
}

// Rebuilds the list from scratch, so every crayon starts with isDead false. Without the crayon
// object the five entries still exist with their colour, and only the pictures are missing.
void CellData::SettingCrayonChild(const std::string& spriteName, BlockType type) {
    mCrayonObj = GetGameObject()->Find("MissionObj/Crayon");
    const auto children =
        mCrayonObj ? ChildrenOf(mCrayonObj) : std::vector<GameObject*>(kCrayonPieces, nullptr);
    mListCrayonChild.clear();
    for (GameObject* child : children) {
        Crayon c;
        c.gameObj = child;
        c.sprite = child ? child->GetComponent<UISprite>() : nullptr;
        c.blockType = type;
        SetSprite(c.sprite, spriteName);
        mListCrayonChild.push_back(c);
    }
    mIBigCellParentIndex = miIdx;
    Show(mCrayonObj, true);
}

void CellData::SettingCrayonChildFiveColor() {
    // Builds the five entries without a colour first; the loop then gives each its own. The loop
    // stops at the shorter of list and table.
    SettingCrayonChild("", BlockType::None);
    for (size_t i = 0; i < mListCrayonChild.size() && i < std::size(kCrayons); ++i) {
        mListCrayonChild[i].blockType = kCrayons[i].colour;
        SetSprite(mListCrayonChild[i].sprite, kCrayons[i].sprite);
    }
}

void CellData::SettingGeysersChild() {
    mGeysersObj = GetGameObject()->Find("CellTestObj/Geysers");
    mListGeysersChild =
        mGeysersObj ? ChildrenOf(mGeysersObj) : std::vector<GameObject*>(kGeysersPictures, nullptr);
    Show(mGeysersObj, true);
    for (size_t i = 0; i < mListGeysersChild.size() && i < size_t(kGeysersPictures); ++i)
        Show(mListGeysersChild[i], false);
    // The geyser starts on its first picture, with the other fill pictures hidden.
    if (!mListGeysersChild.empty()) Show(mListGeysersChild[0], true);
}

// Needs miNo and miIdx to find the block on this cell. New ink (true) leaves the block and the
// front tile alone and only sets Ink_Create; ink at once removes the block first.
bool CellData::InkSetting(bool InkCrete) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return true;
    BlockData* block = gm->GetBlockData(miNo, miIdx);
    if (!InkCrete && block) {
        block->Delete(true);
        mFType = TileType::Ink;
    }
    if (InkCrete) {
        Ink_Create = true;
        Show(Ink, true);
    }
    // A cell is listed once, also when new ink waiting to become real is spread onto.
    if (std::find(gm->InkCell.begin(), gm->InkCell.end(), this) == gm->InkCell.end())
        gm->InkCell.push_back(this);
    return true;
}

void CellData::BambooSetting(TileType tile, bool FrontTrue) {
    if (!TileTraits::Of(tile).Is(TileTraits::kBamboo)) return;
    // The code moves out of its layer, so the rest of the rules see an ordinary cell: a front code
    // leaves no front tile, while a back code becomes Normal and not None, which would make the
    // cell a hole.
    if (FrontTrue)
        mFType = TileType::None;
    else
        mBType = TileType::Normal;
    mLtype = tile;
    if (mImgLineTile) {
        mImgLineTile->GetGameObject()->SetActive(true);
        mImgLineTile->SetSpriteName(GameManager::GetTileSpriteNameByType(tile));
        float turn = 0.0f;
        switch (tile) {
            case TileType::Bamboo_U:
                turn = 180.0f;
                break;
            case TileType::Bamboo_R:
                turn = 90.0f;
                break;
            case TileType::Bamboo_L:
                turn = 270.0f;
                break;
            default:
                break;
        }
        // The turn is absolute, so setting the same tile twice does not add up. Bamboo_R, for
        // example, always ends at 90 degrees about z.
        mImgLineTile->GetGameObject()->SetLocalRotation(engine::Vector3(0, 0, turn));
    }
}

void CellData::RedrawFront() {
    SetSprite(mImgFrontTile, GameManager::GetTileSpriteNameByType(mFType));
}

// Draws from the current tile values and changes neither, so it can be called as often as needed.
void CellData::UpdateData() {
    if (mFType == TileType::Torch_Empty) {
        Show(mImgFrontTile, false);
        Show(mImgBackTile, false);
    } else if (mFType == TileType::Torch_On) {
        // The animation replaces the still picture, so the front sprite is emptied.
        SetSprite(mImgFrontTile, "");
        Show(TorchSpriteAni, true);
        auto* ani = TorchSpriteAni ? TorchSpriteAni->GetComponent<engine::ui::UISpriteAnimation>() : nullptr;
        GameManager* gm = GameManager::Instance();
        if (ani && gm) {
            // Torches burn in step: the first one lit is remembered by the manager, and a later
            // one jumps to that animation's current frame.
            engine::ui::UISpriteAnimation* first = gm->FirstActivateTorchAni.Get();
            if (!first)
                gm->FirstActivateTorchAni = ani;
            else if (first != ani)
                ani->SetFrame(first->Frame());
        }
    } else if (mFType == TileType::Bag && mImgFrontTile && mImgFrontTile->SpriteName() == "Bag_Open") {
        // An open bag stays visible for 0.3 s. The delayed redraw reads mFType when it runs, so a
        // tile that changed in the meantime is drawn as it is then.
        Invoke(0.3, [this] { RedrawFront(); });
    } else {
        RedrawFront();
    }

    // A map-extension cell shows neither its back tile nor the checkerboard picture behind it.
    if (TileTraits::Of(mFType).Is(TileTraits::kMapExtend)) {
        SetSprite(mImgBackTile, "");
        SetSprite(mImgBack, "");
    } else {
        SetSprite(mImgBackTile, GameManager::GetTileSpriteNameByType(mBType));
    }

    if (mFType == TileType::Bubble) Show(Bubble, true);
    if (mFType == TileType::Ink) Show(Ink, true);
}

// Repeats only the drawing steps of SetData. The gimmick set-up is left out, so no totals or lists
// in the manager grow.
void CellData::InitData() {
    SetOffAllSpecialSprite();
    RotateTilesRequiredRotation();
    UpdateData();
}
