// Rockets: a rocket of one colour points along its row or column. Every block of its colour that dies
// fuels the first rocket of that colour not yet flying; at twelve units it flies to the board's edge,
// hitting every cell on the way, and goes with its closing hit.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "tween/TransformTweens.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprite.h"

namespace {
using cellfx::SetSprite;
using cellfx::Show;
using cellfx::SpriteAt;
using engine::GameObject;

constexpr float kLaunch = 0.35f;   // from firing to the first cell
constexpr float kPerCell = 0.05f;  // from one cell of the path to the next
// Twelve steps bring the gauge to 12 * 0.083 = 0.996, as good as full. Firing depends on the
// counted units and not on the gauge, so the rounding cannot delay it.
constexpr float kFuelStep = 0.083f;

// The colours a rocket code names, with the list it joins.
struct RocketColour {
    const char* word;
    BlockType colour;
    const char* sprite;
    // A pointer to member, so that one loop can serve the separate list of each colour.
    std::vector<CellData*> BoardState::*list;
};
// The word must equal the middle part of the tile's name, and the sprite is the stem from which
// the fuel can's sprite name is built.
const RocketColour kColours[] = {
    {"Red", BlockType::RedBlock, "red_rocket", &BoardState::RocketRCellList},
    {"Orange", BlockType::OrangeBlock, "orange_rocket", &BoardState::RocketOCellList},
    {"Yellow", BlockType::YellowBlock, "yellow_rocket", &BoardState::RocketYCellList},
    {"Green", BlockType::GreenBlock, "green_rocket", &BoardState::RocketGCellList},
    {"Blue", BlockType::BlueBlock, "blue_rocket", &BoardState::RocketBCellList},
    {"Purple", BlockType::PurpleBlock, "purple_rocket", &BoardState::RocketPCellList},
};

// Begins with one empty word so that back() is valid from the first character. "Rocket_Red_Up"
// gives three words, and two underscores in a row give an empty word between them.
std::vector<std::string> SplitAtUnderscore(const std::string& name) {
    std::vector<std::string> words(1);
    for (char c : name) {
        if (c == '_')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}
}  // namespace

// Takes colour and direction from the tile's name, which must have three parts beginning with
// "Rocket"; other tiles are left alone. The cell then joins its colour's list, where fuel can find
// it.
void CellData::SetRocketCell() {
    const std::vector<std::string> words = SplitAtUnderscore(TileTraits::Name(mFType));
    if (words.size() != 3 || words[0] != "Rocket") return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (BlockData* block = gm->GetBlockData(miNo, miIdx)) block->Delete(true);
    // The plain code no longer tells colour or direction, so the name has to be split before this
    // line.
    mFType = TileType::Rocket;
    Rocket_Obj = GetGameObject()->Find("CellBombOBj/Rocket");
    Show(Rocket_Obj, true);
    RocketPlaying = false;

    const std::string& dir = words[2];
    if (dir == "Up")
        UDLR = Direction::Up;
    else if (dir == "Down")
        UDLR = Direction::Down;
    else if (dir == "Left")
        UDLR = Direction::Left;
    else if (dir == "Right")
        UDLR = Direction::Right;
    // The direction word is also the name of the child object, and gauge, head, fuel can and trail
    // are all looked up below it. If it is missing they stay null and the rocket works without a
    // picture.
    DirObj = Rocket_Obj ? Rocket_Obj->Find(dir) : nullptr;
    RocketPowerGage = DirObj ? DirObj->GetComponent<engine::ui::UIProgressBar>() : nullptr;
    if (RocketPowerGage) RocketPowerGage->SetValue(0.0f);
    Show(DirObj, true);
    RocketHead = SpriteAt(DirObj, "RocketSprite");
    RocketFuelcan = SpriteAt(DirObj, "Color");
    RocketFuelCanLight = SpriteAt(DirObj, "Light");
    RocektParticle = DirObj ? DirObj->Find("Trail") : nullptr;
    // A waiting rocket shows its fuel can and hides its trail; RocketFire swaps the two.
    Show(RocketFuelcan, true);
    Show(RocketFuelCanLight, true);
    Show(RocektParticle, false);

    const bool upright = UDLR == Direction::Up || UDLR == Direction::Down;
    for (const RocketColour& c : kColours) {
        if (words[1] != c.word) continue;
        RocketBlockColor = c.colour;
        SetSprite(RocketHead, c.sprite);
        // The suffix follows the axis: a red rocket pointing up gets "red_rocket_h", one pointing
        // left gets "red_rocket_v".
        SetSprite(RocketFuelcan, std::string(c.sprite) + (upright ? "_h" : "_v"));
        (gm->*c.list).push_back(this);
        break;
    }
    UpdateData();
}

// Fuel is counted apart from the gauge, so a rocket without a gauge still fires. Units arriving
// after the limit call RocketFire again, which returns at once while the rocket is flying.
void CellData::RocketFuelfilling() {
    ++nowRocketFuel;
    if (RocketPowerGage) RocketPowerGage->SetValue(RocketPowerGage->Value() + kFuelStep);
    if (nowRocketFuel >= RocketFuel) RocketFire();
}

// Gives the table's word for the rocket's colour, or an empty string for a colour that has no
// rocket.
std::string CellData::CheckRocketColor() const {
    for (const RocketColour& c : kColours)
        if (c.colour == RocketBlockColor) return c.word;
    return "";
}

// Launches once: RocketPlaying turns away any later call. The path is listed here in full, and
// StartDeathBlock then works through it over time.
void CellData::RocketFire() {
    if (RocketPlaying) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    RocketPlaying = true;
    ImRocket = true;
    RocketFinshFalse = true;
    RocketDeath.clear();
    Show(RocketFuelcan, false);
    Show(RocketFuelCanLight, false);
    Show(RocektParticle, true);

    int dx = 0, dy = 0;
    switch (UDLR) {
        case Direction::Left:
            dx = -1;
            break;
        case Direction::Right:
            dx = 1;
            break;
        case Direction::Up:
            dy = -1;
            break;
        case Direction::Down:
            dy = 1;
            break;
        case Direction::None:
            break;
    }
    // The flying head is named by colour alone, such as "RedHorizontal", whichever of the four
    // ways it points.
    SetSprite(RocketHead, CheckRocketColor() + "Horizontal");
    // The list has to be filled before the routine starts, because the routine takes its path from
    // RocketDeath alone.
    RocketDirectionBlockDeath(dx, dy, this, miX, miY);
    gm->mStageTimers.StartRoutine(this, "StartDeathBlock", StartDeathBlock());
}

// Lists the cells from the one after (mX, mY) up to the first position without a cell. From (3, 5)
// heading up that is (3, 4), (3, 3) and so on; the starting cell is left out. A step of (0, 0) is
// refused because the walk would never leave its cell.
void CellData::RocketDirectionBlockDeath(int DiriX, int DiriY, CellData* Rocket, int mX, int mY) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !Rocket || (DiriX == 0 && DiriY == 0)) return;
    int x = mX + DiriX, y = mY + DiriY;
    while (CellData* cell = gm->GetCellData(GameManager::GetIdx(x, y))) {
        Rocket->RocketDeath.push_back(cell);
        x += DiriX;
        y += DiriY;
    }
}

// Hits the listed cells in order. A path of five cells takes 0.35 + 5 * 0.05 = 0.6 s before the
// rocket's own closing hit.
engine::Routine CellData::StartDeathBlock() {
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    gm->BeginSpecialPang();
    gm->FlinchBlockScaleDouble(Rocket_Obj);
    co_await engine::WaitForSeconds(kLaunch);
    cellfx::PlayEffect("Effect_UseLine");
    for (size_t i = 0; i < RocketDeath.size(); ++i) {
        CellData* cell = RocketDeath[i];
        // The block is looked up when the rocket gets there, not at launch, so whatever lies in
        // the cell by then is what gets hit.
        BlockData* block = gm->GetBlockData(cell->miNo, cell->miIdx);
        const bool covered = gm->IsExistFrontTile(cell);
        // With no living block to hit, the blow goes to the front tile, or to the back tile if
        // nothing covers it.
        if (!block || block->mState == BlockData::BlockState::Death) {
            if (covered)
                cell->FrontDeath(true, BlockType::None, false);
            else
                cell->BackDeath(true);
        } else if (covered) {
            // A front tile takes the hit in the block's place. Compasses and artifacts lying open
            // fall through to no hit at all, though the rocket still passes over them.
            cell->FrontDeath(true, BlockType::None, false);
        } else if (block->mType != BlockType::Compass && block->mType != BlockType::Artifact &&
                   block->mType != BlockType::Artifact_B) {
            block->Death(true, false, false, true);
        }
        // The move lasts 0.04 s and the wait below 0.05 s, so one move is over before the next
        // begins.
        if (Rocket_Obj)
            gm->mStageTimers.Own(engine::tween::TransformTweens::Move(Rocket_Obj, cell->WorldPos(), 0.04f));
        co_await engine::WaitForSeconds(kPerCell);
    }
    RocketFinshFalse = false;
    Show(RocektParticle, false);
    // The rocket's own cell is not in RocketDeath, so it gets its hit here, after the whole path
    // is done.
    FrontDeath(true, BlockType::None, true);
}
