// The cell's decorations: the outline round the playing area with its extend marks, the
// fall-direction arrow, the flips and turns of box quarters and conveyor pieces, and the flash of an
// artifact exit.
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenPosition.h"
#include "ui/UISprite.h"

namespace {
using engine::GameObject;

using cellfx::Show;
bool Shown(const GameObject* o) {
    return o && o->ActiveSelf();
}
// Sets both axes each time, so a new flip replaces the old one and does not add to it.
void SetFlip(engine::ui::UISprite* s, CellData::SpriteFlip flip) {
    if (!s) return;
    s->flipX = flip == CellData::SpriteFlip::Horizontally || flip == CellData::SpriteFlip::Both;
    s->flipY = flip == CellData::SpriteFlip::Vertically || flip == CellData::SpriteFlip::Both;
}
void SetSprite(GameObject* o, const char* name) {
    if (auto* s = o ? o->GetComponent<engine::ui::UISprite>() : nullptr) s->SetSpriteName(name);
}
// Reduces a distance to -1, 0 or 1, so ArrowFor sees only the direction.
int Sign(int v) {
    return (v > 0) - (v < 0);
}
}  // namespace

// The flags tell which neighbours are inside the playing area. A cell on its own gets four lines
// and four big corners; one surrounded on all eight sides gets 0.
uint16_t CellData::OutLineMask(const Neighbours& n) {
    uint16_t m = 0;
    auto on = [&m](bool when, OutLinePiece piece) {
        if (when) m |= piece;
    };
    on(!n.up, kLineUp);
    on(!n.up && !n.right && !n.upRight, kBigUpRight);
    on(!n.up && !n.left && !n.upLeft, kBigUpLeft);
    // A small corner needs the diagonal inside and a big one needs it outside, so the two never
    // meet on one corner. With only the right neighbour inside, neither is set at the upper right
    // and the line runs straight on.
    on(!n.up && n.upRight, kSmallUpRight);
    on(!n.up && n.upLeft, kSmallUpLeft);
    on(!n.down, kLineDown);
    on(!n.down && !n.right && !n.downRight, kBigDownRight);
    on(!n.down && !n.left && !n.downLeft, kBigDownLeft);
    on(!n.down && n.downRight, kSmallDownRight);
    on(!n.down && n.downLeft, kSmallDownLeft);
    on(!n.left, kLineLeft);
    on(!n.right, kLineRight);
    return m;
}

// Chooses the arrow's look for a step of any length. The step must be along one axis: (0, 0) and
// diagonals return false and leave out unchanged.
bool CellData::ArrowFor(int dx, int dy, ArrowLook& out) {
    // Grid steps grow to the right and down; the arrow is drawn pointing down.
    const int sx = Sign(dx), sy = Sign(dy);
    if ((sx == 0) == (sy == 0)) return false;
    ArrowLook look;
    if (sy > 0) {
        look = {SpriteFlip::Nothing, 0.0f, 0.0f, 1.0f, false};
    } else if (sy < 0) {
        // Up is drawn by flipping on both axes, without a turn; left and right use quarter turns
        // without a flip. Only plain down counts as not transformed.
        look = {SpriteFlip::Both, 0.0f, 0.0f, -1.0f, true};
    } else if (sx < 0) {
        look = {SpriteFlip::Nothing, -90.0f, 1.0f, 0.0f, true};
    } else {
        look = {SpriteFlip::Nothing, 90.0f, -1.0f, 0.0f, true};
    }
    out = look;
    return true;
}

// One drawing serves all four quarters: upper left is flipped on both axes, upper right vertically
// and lower left horizontally. Codes not listed, lower right among them, stay as drawn.
CellData::SpriteFlip CellData::FrontTileFlip(TileType front) {
    switch (front) {
        case TileType::Crayon_UL_5:
        case TileType::Crayon_UL_R:
        case TileType::Crayon_UL_Y:
        case TileType::Crayon_UL_G:
        case TileType::Crayon_UL_B:
        case TileType::Crayon_UL_P:
        case TileType::GoldBar_UL:
        case TileType::GoldBar_UL_9:
            return SpriteFlip::Both;
        case TileType::Crayon_UR:
        case TileType::GoldBar_UR:
            return SpriteFlip::Vertically;
        case TileType::Crayon_DL:
        case TileType::GoldBar_DL:
            return SpriteFlip::Horizontally;
        default:
            return SpriteFlip::Nothing;
    }
}

// Degrees about z for the conveyor pieces. Left and right share one turn, and a tile not listed
// stays at 0, which also undoes the turn of an earlier tile.
float CellData::BackTileTurn(TileType back) {
    switch (back) {
        case TileType::Conveyor_Left:
        case TileType::Conveyor_Right:
        case TileType::Conveyor_LeftUp:
        case TileType::Conveyor_DownRight:
            return 90.0f;
        case TileType::Conveyor_RightUp:
        case TileType::Conveyor_DownLeft:
            return 180.0f;
        case TileType::Conveyor_RightDown:
        case TileType::Conveyor_UpLeft:
            return 270.0f;
        default:
            return 0.0f;
    }
}

// A position is outside if it is off the grid, has no back tile, or holds an empty torch or a map
// extension. The outline therefore also runs round holes within the board.
bool CellData::IsInsideBoard(int x, int y) const {
    if (!GameManager::IsValidCellIndex(x, y)) return false;
    const GameManager* gm = engine::Registered<GameManager>::Get();
    const CellData* c = gm ? gm->GetCellData(miNo, GameManager::GetIdx(x, y)) : nullptr;
    return c && c->mBType != TileType::None && c->mFType != TileType::Torch_Empty &&
           !TileTraits::Of(c->mFType).Is(TileTraits::kMapExtend);
}

// The one place where bits and outline objects are paired. Showing, hiding and reading back all go
// through it, so they cannot disagree.
std::array<cellfx::MaskedPiece, 12> CellData::OutLinePieces() const {
    return {{
        {mOutLine.mLine.Up, kLineUp},
        {mOutLine.mLine.Down, kLineDown},
        {mOutLine.mLine.Left, kLineLeft},
        {mOutLine.mLine.Right, kLineRight},
        {mOutLine.mBigEdge.Up_Left, kBigUpLeft},
        {mOutLine.mBigEdge.Up_Right, kBigUpRight},
        {mOutLine.mBigEdge.Down_Left, kBigDownLeft},
        {mOutLine.mBigEdge.Down_Right, kBigDownRight},
        {mOutLine.mSmallEdge.Up_Left, kSmallUpLeft},
        {mOutLine.mSmallEdge.Up_Right, kSmallUpRight},
        {mOutLine.mSmallEdge.Down_Left, kSmallDownLeft},
        {mOutLine.mSmallEdge.Down_Right, kSmallDownRight},
    }};
}

// Reads the mask back from the objects themselves, so it tells what is on show and not what was
// last worked out.
uint16_t CellData::ShownOutLine() const {
    return cellfx::ShownMask(OutLinePieces());
}

// A mask of 0 hides all twelve pieces. The extend marks have no bits in it and are hidden one by
// one.
void CellData::InActiveAllOutLine() {
    cellfx::ShowByMask(OutLinePieces(), 0);
    for (GameObject* o : {mExtend_Up, mExtend_Down, mExtend_Left, mExtend_Right}) Show(o, false);
}

// Everything is hidden first, so a cell that has become a map extension loses its old outline even
// though the method returns early.
void CellData::SettingOutLine() {
    InActiveAllOutLine();
    // A map-extension cell draws no outline, and marks none.
    if (TileTraits::Of(mFType).Is(TileTraits::kMapExtend)) return;
    const GameManager* gm = engine::Registered<GameManager>::Get();
    // The extend mark of a side whose neighbour is a map-extension cell growing the board that way.
    const struct {
        int dx, dy;
        TileType extend;
        GameObject* mark;
    } sides[] = {{0, -1, TileType::MapExtend_Up, mExtend_Up},
                 {0, 1, TileType::MapExtend_Down, mExtend_Down},
                 {-1, 0, TileType::MapExtend_Left, mExtend_Left},
                 {1, 0, TileType::MapExtend_Right, mExtend_Right}};
    for (const auto& side : sides) {
        const int x = miX + side.dx, y = miY + side.dy;
        if (!GameManager::IsValidCellIndex(x, y)) continue;
        const CellData* n = gm ? gm->GetCellData(miNo, GameManager::GetIdx(x, y)) : nullptr;
        // The neighbour must extend the board away from this cell: MapExtend_Up counts only above
        // it, and the same tile on its left marks nothing.
        if (n && n->mFType == side.extend) Show(side.mark, true);
    }
    const Neighbours inside =
        Neighbours::Around(miX, miY, [this](int x, int y) { return IsInsideBoard(x, y); });
    cellfx::ShowByMask(OutLinePieces(), OutLineMask(inside));
}

// Stops and hides the arrow, then gives its slide the original end point again.
void CellData::ArrowReset() {
    DirectionArrowStart = false;
    Show(DirectionArrowObj, false);
    Set_ActiveAllow();
    auto* tween = DirectionArrowObj ? DirectionArrowObj->GetComponent<engine::ui::TweenPosition>() : nullptr;
    if (!tween) return;
    // -1 means no value has been saved yet. The first call keeps the slide's end height and later
    // calls put it back, because BlockFallDownDirectionArrow overwrites it for each direction.
    if (_SaveY != -1.0f)
        tween->to = engine::Vector3(0, _SaveY, 0);
    else
        _SaveY = tween->to.y;
}

// Sets the arrow's flip, turn and slide from the cell's place in the fall path, but leaves it
// hidden until StartArrowTween. ArrowReset has to run first, as the length of the slide comes from
// _SaveY.
void CellData::BlockFallDownDirectionArrow() {
    DirectionArrowStart = true;
    Show(DirectionArrowObj, false);
    GameManager* gm = engine::Registered<GameManager>::Get();
    // The way a block leaves this cell, else the way it came in; a next index that names no cell
    // ends the path here.
    const CellData* next = gm && miNextIdx != -1 ? gm->GetCellData(miNo, miNextIdx) : nullptr;
    const CellData* prev = gm && miPrevIdx >= 0 ? gm->GetCellData(miNo, miPrevIdx) : nullptr;
    int dx = 0, dy = 0;
    // The step points from here to the next cell, or from the previous cell to here, so both give
    // the direction of fall. From (4, 3) to (4, 4) it is (0, 1), straight down.
    if (next) {
        dx = next->miX - miX;
        dy = next->miY - miY;
    } else if (prev) {
        dx = miX - prev->miX;
        dy = miY - prev->miY;
    } else {
        DirectionArrowStart = false;
        return;
    }
    ArrowLook look;
    if (!ArrowFor(dx, dy, look)) return;
    if (!DirectionArrowObj) {
        // The board is told about a transformed direction even if this cell has no arrow object to
        // turn.
        if (look.transformed && gm) gm->IsDirectionTranform = true;
        return;
    }
    SetFlip(DirectionArrowObj->GetComponent<engine::ui::UISprite>(), look.flip);
    engine::Vector3 r = DirectionArrowObj->LocalRotation();
    r.z += look.turn;
    DirectionArrowObj->SetLocalRotation(r);
    // The saved downward distance is laid along the new direction. With a _SaveY of -20, down ends
    // at (0, -20), up at (0, 20), left at (-20, 0) and right at (20, 0).
    if (auto* tween = DirectionArrowObj->GetComponent<engine::ui::TweenPosition>())
        tween->to = engine::Vector3(look.toX * _SaveY, look.toY * _SaveY, 0);
    if (look.transformed && gm) gm->IsDirectionTranform = true;
}

// Plays the fade and the slide once. When the fade finishes, Set_ActiveAllow rewinds and hides the
// arrow, so it is ready for another run.
void CellData::StartArrowTween() {
    if (mFType == TileType::Torch_Empty || !DirectionArrowObj) return;
    auto* alpha = DirectionArrowObj->GetComponent<engine::ui::TweenAlpha>();
    auto* move = DirectionArrowObj->GetComponent<engine::ui::TweenPosition>();
    if (alpha) alpha->AddOnFinished([this] { Set_ActiveAllow(); });
    Show(DirectionArrowObj, true);
    if (alpha) alpha->PlayForward();
    if (move) move->PlayForward();
}

void CellData::Set_ActiveAllow() {
    if (!DirectionArrowObj) return;
    auto* alpha = DirectionArrowObj->GetComponent<engine::ui::TweenAlpha>();
    auto* move = DirectionArrowObj->GetComponent<engine::ui::TweenPosition>();
    if (move) move->ResetToBeginning();
    if (alpha) alpha->ResetToBeginning();
    Show(DirectionArrowObj, false);
    // Drops the handler added by StartArrowTween; otherwise each run would add one more.
    if (alpha) alpha->ClearOnFinished();
}

void CellData::RotateTilesRequiredRotation() {
    SetFlip(mImgFrontTile, SpriteFlip::Nothing);
    SetFlip(mImgFrontTile, FrontTileFlip(mFType));
    if (mImgBackTile) {
        GameObject* back = mImgBackTile->GetGameObject();
        // Turned back to zero before the new angle is set, so the result depends only on the
        // current back tile.
        back->SetLocalRotation(engine::Vector3());
        back->SetLocalRotation(engine::Vector3(0, 0, BackTileTurn(mBType)));
    }
}

void CellData::Cell_GoalstartCorution() {
    // A flash still running is stopped first, or its second half would switch the new flash off
    // too early.
    if (Goal_Coroutine) StopCoroutine(Goal_Coroutine);
    Goal_Coroutine = StartCoroutine(GoalSprite());
}

// Lights the goal marks for half a second, then returns them to the normal sprite.
engine::Routine CellData::GoalSprite() {
    GameObject* marks[] = {mGoal_Down, mGoal_Up, mGoal_Left, mGoal_Right};
    for (GameObject* o : marks)
        if (Shown(o)) SetSprite(o, "Goalspot_on");
    co_await engine::WaitForSeconds(0.5);
    // Checked again after the wait, because a mark may have been hidden or shown in the meantime.
    for (GameObject* o : marks)
        if (Shown(o)) SetSprite(o, "Goalspot");
}
