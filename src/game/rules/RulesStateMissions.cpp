// The missions of a map's three slots: what meets each kind, its remaining count and goal icon, the
// slot look-ups, the block counters, the score, the stars and the per-move bookkeeping.
#include <algorithm>
#include <array>
#include <string>

#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/data/MapTable.h"
#include "game/rules/RulesState.h"
#include "ui/SpriteAtlas.h"

namespace {
using BS = BlockData::BlockState;

// A null dictionary counts as zero cells. The test receives a reference, so ForEach has to hand
// out non-null cells.
template <class Test>
int CountCells(const CellDataDic* dic, Test test) {
    int n = 0;
    if (dic) dic->ForEach([&](int, const CellData* c) { n += test(*c) ? 1 : 0; });
    return n;
}

// Cells passing the test on the map being played, or on every map of the stage.
template <class Test>
int CountCells(const GameManager& gm, bool allMaps, Test test) {
    // Without allMaps only the dictionary at miCurFieldMapsIndex is walked. With it, the per-map
    // counts are added up, so maps holding 4 and 7 matching cells give 11.
    if (!allMaps) return CountCells(gm.GetCellDataDic(gm.miCurFieldMapsIndex), test);
    int n = 0;
    for (const CellDataDic& dic : gm.mCellDataDicList) n += CountCells(&dic, test);
    return n;
}

// Blocks of the map being played passing the test. A block already built on a later map keeps no
// mission of this one open.
template <class Test>
int CountBlocks(const GameManager& gm, Test test) {
    // miNo is the map a block belongs to. Null entries in the list are tolerated and skipped.
    int n = 0;
    for (const BlockData* b : gm.mBlockDataList)
        if (b && b->miNo == gm.miCurFieldMapsIndex && test(*b)) ++n;
    return n;
}

// Both ends are included. The test compares enum numbers, so it holds only while the enumerators
// of a family stay next to each other; a new value inserted between the ends joins the family
// everywhere this is used.
bool InRange(TileType t, TileType lo, TileType hi) {
    return static_cast<int>(t) >= static_cast<int>(lo) && static_cast<int>(t) <= static_cast<int>(hi);
}
bool InRange(BlockType t, BlockType lo, BlockType hi) {
    return static_cast<int>(t) >= static_cast<int>(lo) && static_cast<int>(t) <= static_cast<int>(hi);
}

// Three separate ranges rather than one wide one, so any tile declared between these families is
// not taken for a front slate.
bool IsFrontSlate(TileType t) {
    return InRange(t, TileType::FSlateLv1, TileType::FSlateLv4) ||
           InRange(t, TileType::FSlate_Red, TileType::FSlate_Purple) ||
           InRange(t, TileType::FSlate_Red_Lv2, TileType::FSlate_Purple_Lv2);
}

bool IsCrayonPiece(TileType t) {
    return InRange(t, TileType::Crayon_UL_5, TileType::Crayon_UL_P);
}

// Counts and values live in fixed arrays of three, while the list of kinds has its own length. A
// slot outside 0 to 2, including the -1 that LastSlot gives for none, reads as 0 instead of
// indexing out of bounds.
int SlotCount(const MapData& map, int slot) {
    return slot >= 0 && slot < 3 ? map.miM_Count[static_cast<size_t>(slot)] : 0;
}
int SlotValue(const MapData& map, int slot) {
    return slot >= 0 && slot < 3 ? map.miM_Value[static_cast<size_t>(slot)] : 0;
}
// Bounded by the list's own size, not by three, so a short list yields None for its absent slots.
MissionType SlotType(const MapData& map, int slot) {
    return slot >= 0 && slot < static_cast<int>(map.m_ListMissionType.size())
               ? static_cast<MissionType>(map.m_ListMissionType[static_cast<size_t>(slot)])
               : MissionType::None;
}

// The last slot of the map whose kind passes the test, -1 for none.
template <class Test>
int LastSlot(const MapData* map, Test test) {
    // There is no early exit, so with matches in slots 0 and 2 the answer is 2.
    int found = -1;
    if (!map) return found;
    for (int i = 0; i < static_cast<int>(map->m_ListMissionType.size()); ++i)
        if (test(SlotType(*map, i))) found = i;
    return found;
}

// The stage's map rows in play order; a name without a row is skipped.
template <class Each>
void ForEachStageMap(const GameManager& gm, Each each) {
    // The smaller of the declared count and the names present, so a stage declaring 3 maps with 2
    // names visits 2 and never indexes past the names.
    const int maps =
        std::min(gm.mCurStageData.miMapCount, static_cast<int>(gm.mCurStageData.mMapName.size()));
    // Without a table or any named map, the callback still runs exactly once, on the loaded map,
    // so the sums built on this keep working for a lone map.
    if (!gm.mMapTable || maps <= 0) {
        each(gm.mCurMapData);
        return;
    }
    for (int m = 0; m < maps; ++m)
        if (const MapData* map = gm.mMapTable->Get(gm.mCurStageData.mMapName[static_cast<size_t>(m)]))
            each(*map);
}
}  // namespace

// --- Slots and look-ups -------------------------------------------------------------------------------

const MapData* RulesState::CurrentMissionMap() const {
    // Map 0 is the already loaded mCurMapData and needs no table; later maps are looked up by
    // name. The result is null for an index without a name or when there is no table, and callers
    // must test for it. The pointer is borrowed, so don't delete it.
    const GameManager& gm = Hub();
    const int i = gm.miCurFieldMapsIndex;
    if (i == 0) return &gm.mCurMapData;
    if (i < 0 || i >= static_cast<int>(gm.mCurStageData.mMapName.size()) || !gm.mMapTable) return nullptr;
    return gm.mMapTable->Get(gm.mCurStageData.mMapName[static_cast<size_t>(i)]);
}

MissionType RulesState::GetMissionType(int _index) const {
    const MapData* map = CurrentMissionMap();
    return map ? SlotType(*map, _index) : MissionType::None;
}

// Takes the slot count from the stage's first named map, whichever map is being played. The loaded
// map answers when the table, the name or the row is missing.
int RulesState::GetMissionTypeCnt() const {
    const GameManager& gm = Hub();
    const StageData& stage = gm.mCurStageData;
    if (gm.mMapTable && !stage.mMapName.empty() && !stage.mMapName[0].empty())
        if (const MapData* first = gm.mMapTable->Get(stage.mMapName[0]))
            return static_cast<int>(first->m_ListMissionType.size());
    return static_cast<int>(gm.mCurMapData.m_ListMissionType.size());
}

// The goal of one slot summed over the whole stage: 10 on the first map and 15 on the second give
// 25. The flag has no effect. An index outside 0 to 2 gives 0.
int RulesState::GetMissionCount(int iIndex, bool /*bTotal*/) const {
    int sum = 0;
    ForEachStageMap(Hub(), [&](const MapData& map) { sum += SlotCount(map, iIndex); });
    return sum;
}

// Finds the slot a block counts towards on the map being played, or -1 when none wants it. Where
// several slots match, the last one wins.
int RulesState::GetMissionIndexByBlockType(BlockType _blockType) const {
    const MapData* map = CurrentMissionMap();
    if (!map) return -1;
    // Takes two kinds so that one block can serve either; callers with a single kind pass it
    // twice.
    auto ofKind = [map](MissionType a, MissionType b) {
        return LastSlot(map, [a, b](MissionType t) { return t == a || t == b; });
    };
    switch (_blockType) {
        case BlockType::RedBlock:
        case BlockType::OrangeBlock:
        case BlockType::YellowBlock:
        case BlockType::GreenBlock:
        case BlockType::BlueBlock:
        case BlockType::PurpleBlock: {
            // A plain colour is matched by the slot's miM_Value, which holds the BlockType number,
            // and not by the slot's kind. The bound of 3 keeps the loop inside the value array
            // even if the list of kinds is longer.
            int found = -1;
            for (int i = 0; i < static_cast<int>(map->m_ListMissionType.size()) && i < 3; ++i)
                if (SlotValue(*map, i) == static_cast<int>(_blockType)) found = i;
            return found;
        }
        case BlockType::Compass:
            return ofKind(MissionType::Compass, MissionType::Compass);
        case BlockType::Artifact:
            return ofKind(MissionType::Artifact, MissionType::Artifact);
        case BlockType::Artifact_B:
            return ofKind(MissionType::Artifact_B, MissionType::Artifact_B);
        case BlockType::DisBLv01:
            return ofKind(MissionType::DisBlock, MissionType::DisBlockCount);
        default:
            break;
    }
    // These families are spans of the enum, which standard case labels can't express, so they are
    // tested after the switch.
    if (InRange(_blockType, BlockType::DisColor_Red, BlockType::DisColor_Purple))
        return ofKind(MissionType::DisBlock, MissionType::DisBlock);
    if (InRange(_blockType, BlockType::MarbleLv1_On, BlockType::MarbleLv2_Off))
        return ofKind(MissionType::Marble, MissionType::Marble);
    if (InRange(_blockType, BlockType::Letter_Lock, BlockType::Letter_Unlock))
        return ofKind(MissionType::Letter, MissionType::Letter);
    return -1;
}

std::string RulesState::GetMissionIconByMissionType(MissionType type) {
    // Indexed by the MissionType number, so the entries must stay in enum order. A new kind needs
    // its own entry at the same position and a larger array size; an entry left out at the end
    // would be a null pointer, from which no std::string may be built.
    static const std::array<const char*, 35> kIcons = {
        "",                       // None
        "StarYellow",             // Score
        "BSlateLv1",              // bSlate
        "RedF",                   // Block
        "Compass",                // Compass
        "Artifact_A",             // Artifact
        "Artifact_B",             // Artifact_B
        "JewelTile",              // JewelTile
        "Multi01",                // Multi01
        "Multi02",                // Web
        "DisBlock",               // DisBlock
        "",                       // DisColor
        "FSlateLv1",              // fSlate
        "",                       // fSlate_Red
        "",                       // fSlate_Orange
        "",                       // fSlate_Yellow
        "",                       // fSlate_Green
        "",                       // fSlate_Blue
        "",                       // fSlate_Purple
        "Marble_On",              // Marble
        "Letter_Open",            // Letter
        "Bag_Coin",               // Bag
        "Torch_Lamp",             // Torch
        "Cave_Airplane_Mission",  // Cave
        "GoldBar_Icon",           // GoldBar
        "IceLv2",                 // Ice
        "Painting_Icon",          // Painting
        "Crayon_Red",             // Crayon
        "Box_Iron_A",             // IronBox
        "Prison_Lv1",             // Prison
        "DisBlock",               // DisBlockCount
        "Bubble_01",              // Bubble
        "castella_mission",       // Castella
        "scroll_mission",         // HangingScroll
        "Iron_Slate",             // Iron_Slate
    };
    // The range check covers map data cast to a kind that doesn't exist; such a kind gets an empty
    // name, just like the kinds listed without an icon.
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(kIcons.size()) ? kIcons[static_cast<size_t>(i)] : "";
}

std::string RulesState::GetMissionIconSprite(MissionType type) {
    // Pictures standing in for goal icons the atlases do not draw yet.
    static const std::pair<const char*, const char*> kStandIns[] = {
        {"StarYellow", "star_yellow"},    {"RedF", "Red"},
        {"Artifact_A", "Daruma_01"},      {"Artifact_B", "Daruma_02"},
        {"Letter_Open", "Letter_Unlock"}, {"Bag_Coin", "Bag_Open"},
        {"Torch_Lamp", "Torch_On"},       {"Cave_Airplane_Mission", "Cave_Airplane"},
        {"GoldBar_Icon", "GoldBar_Bar"},  {"Painting_Icon", "Painting_2x2"},
        {"castella_mission", "Castella"}, {"scroll_mission", "scroll_01"},
    };
    constexpr const char* kNoIcon = "icon_flag";
    const std::string name = GetMissionIconByMissionType(type);
    if (name.empty()) return kNoIcon;
    if (engine::ui::SpriteAtlas::Has(name)) return name;
    for (const auto& [icon, picture] : kStandIns)
        if (name == icon && engine::ui::SpriteAtlas::Has(picture)) return picture;
    // If even the flag is absent, the original name comes back, so the result is never empty.
    return engine::ui::SpriteAtlas::Has(kNoIcon) ? kNoIcon : name;
}

// Tells which kinds have a remaining number. DisColor, Crayon and the six coloured slates don't,
// though IsMissionMet can still judge them. The limits 1 and 34 follow the enum, so a kind added
// at the end stays uncounted until the upper one is raised.
bool RulesState::IsCountedMission(MissionType type) {
    const int t = static_cast<int>(type);
    if (t < 1 || t > 34) return false;
    return type != MissionType::DisColor && type != MissionType::Crayon &&
           !(t >= static_cast<int>(MissionType::fSlate_Red) &&
             t <= static_cast<int>(MissionType::fSlate_Purple));
}

// Any index other than 0 or 1 reads the third counter, so callers must pass a real slot and not
// the -1 of a failed look-up.
int RulesState::GetMissionBlockCount(int _index) const {
    return _index == 0 ? miMissionBlockCount1 : _index == 1 ? miMissionBlockCount2 : miMissionBlockCount3;
}

// Uses the same index mapping as GetMissionBlockCount, so an addition is read back from the same
// counter. Change the two together.
void RulesState::PlusMissionBlockCount(int _index) {
    int& counter = _index == 0   ? miMissionBlockCount1
                   : _index == 1 ? miMissionBlockCount2
                                 : miMissionBlockCount3;
    ++counter;
}

// --- Remaining counts -----------------------------------------------------------------------------------

int RulesState::GetRemainSlateCount(bool bTotal) const {
    // Counts cells, not layers: a BSlateLv3 cell adds 1, the same as a BSlateLv1 cell.
    return CountCells(Hub(), bTotal, [](const CellData& c) {
        return InRange(c.mBType, TileType::BSlateLv1, TileType::BSlateLv3);
    });
}
int RulesState::GetRemainMulti01Count(bool bTotal) const {
    return CountCells(Hub(), bTotal, [](const CellData& c) { return c.mBType == TileType::Multi01; });
}
// Web is looked for in mFType, unlike Multi01, which is looked for in mBType.
int RulesState::GetRemainMulti02Count(bool bTotal) const {
    return CountCells(Hub(), bTotal, [](const CellData& c) { return c.mFType == TileType::Web; });
}
int RulesState::GetRemainIronSlateCount(bool bTotal) const {
    return CountCells(Hub(), bTotal, [](const CellData& c) { return c.mBType == TileType::Iron_Slate; });
}
int RulesState::GetCurbJewelTileCount(bool bTotal) const {
    return CountCells(Hub(), bTotal, [](const CellData& c) { return c.mBType == TileType::JewelTile; });
}
// Counts, over every map of the stage, the cells that have a back tile and no unbreakable front.
// Cells that are already JewelTile are included, so this is a total and not what is left.
int RulesState::GetNotJewelTileCellCnt() const {
    const GameManager& gm = Hub();
    return CountCells(gm, true, [&gm](const CellData& c) {
        return c.mBType != TileType::None && !gm.CheckUnbreakableFrontCell(&c);
    });
}
int RulesState::GetRemainFSlateCnt() const {
    return CountCells(Hub(), false, [](const CellData& c) { return IsFrontSlate(c.mFType); });
}
int RulesState::GetRemainTorchCount() const {
    return CountCells(Hub(), false, [](const CellData& c) { return c.mFType == TileType::Torch_Off; });
}
// An opened cave still counts; it stops counting only when the front tile becomes something else.
int RulesState::GetRemainCaveCnt() const {
    return CountCells(Hub(), false, [](const CellData& c) {
        return c.mFType == TileType::Cave_Close || c.mFType == TileType::Cave_Open;
    });
}
// The Ice mission is tracked through the two Blind front tiles. A cell going from one level to the
// other still counts as 1.
int RulesState::GetRemainIceCnt() const {
    return CountCells(Hub(), false, [](const CellData& c) {
        return c.mFType == TileType::BlindLv1 || c.mFType == TileType::BlindLv2;
    });
}
int RulesState::GetRemainPrison() const {
    return CountCells(Hub(), false, [](const CellData& c) {
        return c.mFType == TileType::PrisonLv1 || c.mFType == TileType::PrisonLv2;
    });
}
int RulesState::GetRemainIronBoxCournt() const {
    return CountCells(Hub(), false, [](const CellData& c) {
        return c.mFType == TileType::IronBox_Lv1 || c.mFType == TileType::IronBox_Lv2;
    });
}
// Counts cells that still have a painting entry, not paintings: a cell with several entries adds
// 1.
int RulesState::GetRemainPaint() const {
    return CountCells(Hub(), false, [](const CellData& c) { return !c.mListPainting.empty(); });
}
// Blocks in state None are left out, so a compass whose type is still set but whose state is None
// no longer holds the mission open. The flag has no effect; only the map being played is counted.
int RulesState::GetRemainCompassCount(bool /*bTotal*/) const {
    return CountBlocks(
        Hub(), [](const BlockData& b) { return b.mType == BlockType::Compass && b.mState != BS::None; });
}
// Goes by type alone and ignores the state, unlike the compass and letter counts. A block counts
// until its type changes or it leaves the list.
int RulesState::GetRemainDisBlockCount(bool /*bTotal*/) const {
    return CountBlocks(Hub(), [](const BlockData& b) {
        return InRange(b.mType, BlockType::DisBLv01, BlockType::DisBLv04) ||
               InRange(b.mType, BlockType::DisColor_Red, BlockType::DisColor_Purple);
    });
}
int RulesState::GetRemainMarbleBlock() const {
    return CountBlocks(Hub(), [](const BlockData& b) {
        return InRange(b.mType, BlockType::MarbleLv1_On, BlockType::MarbleLv2_Off);
    });
}
int RulesState::GetRemainLetterBlock() const {
    return CountBlocks(Hub(), [](const BlockData& b) {
        return InRange(b.mType, BlockType::Letter_Lock, BlockType::Letter_Unlock) && b.mState != BS::None;
    });
}
int RulesState::GetRemainColorDisBlock(BlockType _type) const {
    return CountBlocks(Hub(), [_type](const BlockData& b) { return b.mType == _type; });
}
// Walks its own list, CastellaBlock, without filtering by map. An entry counts as long as its
// Save_mType is Sugar.
int RulesState::GetRemainCastella() const {
    int n = 0;
    for (const BlockData* b : Hub().CastellaBlock)
        if (b && b->Save_mType == BlockType::Sugar) ++n;
    return n;
}
int RulesState::GetRemainColorFSlateCnt(MissionType colour) const {
    // The colour's distance from fSlate_Red picks the tile in both levels: fSlate_Yellow gives k =
    // 2, so the tiles two after FSlate_Red and FSlate_Red_Lv2 are counted. The mission kinds and
    // both tile families must therefore list the six colours in the same order.
    const int k = static_cast<int>(colour) - static_cast<int>(MissionType::fSlate_Red);
    // Anything that isn't a coloured slate counts as 0, which keeps the casts below within the six
    // colours.
    if (k < 0 || k > 5) return 0;
    const auto one = static_cast<TileType>(static_cast<int>(TileType::FSlate_Red) + k);
    const auto two = static_cast<TileType>(static_cast<int>(TileType::FSlate_Red_Lv2) + k);
    return CountCells(Hub(), false,
                      [one, two](const CellData& c) { return c.mFType == one || c.mFType == two; });
}
int RulesState::GetRemainCrayonCnt() const {
    return CountCells(Hub(), false, [](const CellData& c) { return IsCrayonPiece(c.mFType); });
}

// True when no reachable cell of the map being played lacks its jewel tile. It stops at the first
// cell that does, and a map without a dictionary passes.
bool RulesState::IsAllbJewelTileInMap() const {
    const GameManager& gm = Hub();
    const CellDataDic* dic = gm.GetCellDataDic(gm.miCurFieldMapsIndex);
    if (!dic) return true;
    for (int idx = 0; idx < CellDataDic::kKeyCount; ++idx) {
        const CellData* c = dic->Get(idx);
        // Cells under an unbreakable front are excused, as are keys without a cell; otherwise such
        // cells would keep the mission open.
        if (!c || gm.CheckUnbreakableFrontCell(c)) continue;
        if (c->mBType != TileType::None && c->mBType != TileType::JewelTile) return false;
    }
    return true;
}

// The number left for a slot, or -1 for kinds without one. Some kinds are counted off the board,
// others are the stage goal minus a counter. Those differences aren't clamped, so a goal of 10
// with 12 collected gives -2.
int RulesState::GetMissionRemainCount(MissionType type, int _index) const {
    if (!IsCountedMission(type)) return -1;
    const GameManager& gm = Hub();
    const int goal = GetMissionCount(_index, true);
    switch (type) {
        case MissionType::Score:
            // For a score slot this is the goal itself, not the points still to earn.
            return goal;
        case MissionType::bSlate:
            return GetRemainSlateCount(true);
        case MissionType::Block:
            return goal - GetMissionBlockCount(_index);
        case MissionType::Compass:
            return GetRemainCompassCount(true);
        case MissionType::Artifact:
            return goal - miMissionFindTreasureCount;
        case MissionType::Artifact_B:
            return goal - miMissionFindTreasureCount_2;
        case MissionType::JewelTile:
            return GetNotJewelTileCellCnt() - GetCurbJewelTileCount(false);
        case MissionType::Multi01:
            return GetRemainMulti01Count(false);
        case MissionType::Web:
            return GetRemainMulti02Count(false);
        case MissionType::DisBlock:
            return GetRemainDisBlockCount(true);
        case MissionType::fSlate:
            return GetRemainFSlateCnt();
        case MissionType::Marble:
            return GetRemainMarbleBlock();
        case MissionType::Letter:
            return GetRemainLetterBlock();
        case MissionType::Bag:
            return goal - miMissionBagCount;
        case MissionType::Torch:
            return GetRemainTorchCount();
        case MissionType::Cave:
            return GetRemainCaveCnt();
        case MissionType::GoldBar:
            return gm.miRemainGoldBarCnt;
        case MissionType::Ice:
            return GetRemainIceCnt();
        case MissionType::Painting:
            return GetRemainPaint();
        case MissionType::IronBox:
            return GetRemainIronBoxCournt();
        case MissionType::Prison:
            return GetRemainPrison();
        case MissionType::DisBlockCount:
            return goal - miMissionDisBlockCount;
        case MissionType::Bubble:
            return goal - miMissionBubbleCount;
        case MissionType::Castella:
            return GetRemainCastella();
        case MissionType::HangingScroll:
            return Hub().GetReMaingHangingScroll();
        case MissionType::Iron_Slate:
            return GetRemainIronSlateCount(false);
        default:
            // IsCountedMission has already turned these away, so both places must agree when a
            // kind is added.
            return -1;  // DisColor, the coloured slates, Crayon, empty and unknown kinds
    }
}

// --- The check ------------------------------------------------------------------------------------------

bool RulesState::IsMissionMet(int _index) {
    // Not const, because the artifact case below sends a request to the manager while it checks.
    GameManager& gm = Hub();
    const MapData* map = CurrentMissionMap();
    if (!map) return false;
    const MissionType type = SlotType(*map, _index);
    switch (type) {
        case MissionType::Score:
            // Compares miStageScore, which can trail miTargetScore. CheckMission settles the two
            // before it lets a last move fail.
            return miStageScore >= SlotCount(*map, _index);
        case MissionType::bSlate:
            return GetRemainSlateCount(false) == 0;
        case MissionType::Block:
            // Each Block or DisColor slot has reached its goal on this map; other kinds take no part.
            for (int i = 0; i < static_cast<int>(map->m_ListMissionType.size()) && i < 3; ++i) {
                // The slots are met together: with goals of 20 and 15 and counters at 20 and 14,
                // asking about either Block slot answers false until the second reaches 15.
                const MissionType t = SlotType(*map, i);
                if ((t == MissionType::Block || t == MissionType::DisColor) &&
                    GetMissionBlockCount(i) < SlotCount(*map, i))
                    return false;
            }
            return true;
        case MissionType::DisColor: {
            // Every DisColor slot of the first map: no block of its colour left.
            const MapData& first = gm.mCurMapData;
            for (int i = 0; i < static_cast<int>(first.m_ListMissionType.size()) && i < 3; ++i)
                if (SlotType(first, i) == MissionType::DisColor &&
                    GetRemainColorDisBlock(static_cast<BlockType>(SlotValue(first, i))) > 0)
                    return false;
            return true;
        }
        case MissionType::Compass:
            return GetRemainCompassCount(false) == 0;
        case MissionType::Artifact:
        case MissionType::Artifact_B: {
            const bool a = type == MissionType::Artifact;
            const int found = a ? miMissionFindTreasureCount : miMissionFindTreasureCount_2;
            const bool done = GetMissionCount(_index, true) - found <= 0;
            // Checking also steers supply: the request is true only while some are still to be
            // found and none exists. With a goal of 3, 1 found and none present it is true; once
            // one is present, or all 3 are found, it is false.
            gm.RequestArtifact(a ? BlockType::Artifact : BlockType::Artifact_B,
                               !done && !(a ? gm.isExistArtifactA() : gm.isExistArtifactB()));
            return done;
        }
        case MissionType::JewelTile:
            return IsAllbJewelTileInMap();
        case MissionType::Multi01:
            return GetRemainMulti01Count(false) == 0;
        case MissionType::Web:
            return GetRemainMulti02Count(false) == 0;
        case MissionType::DisBlock:
            return GetRemainDisBlockCount(false) == 0;
        case MissionType::fSlate:
            return GetRemainFSlateCnt() == 0;
        case MissionType::fSlate_Red:
        case MissionType::fSlate_Orange:
        case MissionType::fSlate_Yellow:
        case MissionType::fSlate_Green:
        case MissionType::fSlate_Blue:
        case MissionType::fSlate_Purple:
            return GetRemainColorFSlateCnt(type) == 0;
        case MissionType::Marble:
            return GetRemainMarbleBlock() == 0;
        case MissionType::Letter:
            return GetRemainLetterBlock() == 0;
        case MissionType::Bag:
            // The goal comes from the last Bag slot, not from _index. The look-up can't come back
            // empty here, since the slot being checked is itself a Bag.
            return miMissionBagCount >=
                   GetMissionCount(LastSlot(map, [](MissionType t) { return t == MissionType::Bag; }), true);
        case MissionType::Torch:
            return GetRemainTorchCount() == 0;
        case MissionType::Cave:
            return GetRemainCaveCnt() == 0;
        case MissionType::GoldBar:
            return gm.miRemainGoldBarCnt == 0;
        case MissionType::Ice:
            return GetRemainIceCnt() == 0;
        case MissionType::Painting:
            return GetRemainPaint() == 0;
        case MissionType::Crayon:
            return GetRemainCrayonCnt() == 0;
        case MissionType::IronBox:
            return GetRemainIronBoxCournt() == 0;
        case MissionType::Prison:
            return GetRemainPrison() == 0;
        case MissionType::DisBlockCount:
            return miMissionDisBlockCount >= GetMissionCount(_index, true);
        case MissionType::Bubble:
            return miMissionBubbleCount >=
                   GetMissionCount(LastSlot(map, [](MissionType t) { return t == MissionType::Bubble; }),
                                   true);
        case MissionType::Castella:
            return GetRemainCastella() == 0;
        case MissionType::HangingScroll:
            return Hub().GetReMaingHangingScroll() == 0;
        case MissionType::Iron_Slate:
            return GetRemainIronSlateCount(false) == 0;
        // None and unknown kinds are never met, so callers looping over slots have to skip the
        // empty ones.
        default:
            return false;
    }
}

// A met slot is Clear even with no moves left. An unmet one is None, meaning still open, while
// moves remain, and Fail only after that.
Ret_Mission RulesState::CheckMission(int _index) {
    if (IsMissionMet(_index)) return Ret_Mission::Clear;
    if (miMoveCount > 0) return Ret_Mission::None;
    // The last move's points count in full, whatever the roll shows yet.
    if (miStageScore < miTargetScore) {
        SettleShownScore();
        if (IsMissionMet(_index)) return Ret_Mission::Clear;
    }
    return Ret_Mission::Fail;
}

// Returns true only when no slot is open or failed. A map whose slots are all None therefore
// passes, while one without map data doesn't.
bool RulesState::CheckMissionCount() {
    GameManager& gm = Hub();
    const MapData* map = CurrentMissionMap();
    if (!map) return false;
    bool open = false;
    for (int i = 0; i < static_cast<int>(map->m_ListMissionType.size()); ++i) {
        // An empty slot would answer as unmet and, once the moves ran out, fail the whole map.
        if (SlotType(*map, i) == MissionType::None) continue;
        const Ret_Mission r = CheckMission(i);
        if (r == Ret_Mission::Clear) {
            // Runs on every check for as long as the slot is met, not just the first time, so the
            // HUD call has to bear being repeated.
            gm.Hud().SettingMissionClear(i);
        } else if (r == Ret_Mission::Fail) {
            // The first failure ends the loop, so later slots are neither checked nor marked on
            // the HUD.
            return false;
        } else {
            // An open slot is only remembered, so the slots after it still get marked and artifact
            // slots still send their requests.
            open = true;
        }
    }
    if (open) return false;
    // Set only on full success. UpdateMission_Progress reads it to hold back the five-moves talk
    // once the map is won.
    mbAllBlockCreateCheck = true;
    return true;
}

// --- Score, stars and the per-move work ---------------------------------------------------------------

void RulesState::UpdateMission_Score(int iAdd) {
    // Points go to miTargetScore only. miStageScore, which the goals and stars read, is left as it
    // was until it catches up or SettleShownScore is called.
    miTargetScore += iAdd;
    Hub().Hud().UpdateText();
}

void RulesState::SettleShownScore() {
    // Leaving early when the two already agree spares a needless HUD refresh.
    if (miStageScore == miTargetScore) return;
    miStageScore = miTargetScore;
    Hub().Hud().UpdateText();
}

// Adds miS_Count over the stage's maps; GetStarCount takes its star thresholds from this sum.
int RulesState::GetScoreCount(bool /*bTotal*/) const {
    int sum = 0;
    ForEachStageMap(Hub(), [&](const MapData& map) { sum += map.miS_Count; });
    return sum;
}

int RulesState::GetStarCount() const {
    return GetStarCount(GetScoreCount(true));
}

int RulesState::GetStarCount(int scoreCount) const {
    const float t = static_cast<float>(scoreCount);
    const float s = static_cast<float>(miStageScore);
    int stars = 0;
    // Each share reached earns a star. For a count of 1000 the marks are 300, 600 and 900, so a
    // score of 650 gives 2. A count of 0 puts all marks at 0, which any score from 0 up satisfies,
    // giving 3.
    for (const float share : {0.3f, 0.6f, 0.9f})
        if (share * t <= s) ++stars;
    return stars;
}

void RulesState::UpdateMission_Progress() {
    GameManager& gm = Hub();
    gm.TraceStep("UpdateMission_Progress");
    // The flag is used up by one call, and that call does none of the work below: no talk, no move
    // logged, no text update. If the shuffle flag is set too, it stays for the next call.
    if (mbSkillActivated) {
        mbSkillActivated = false;
        return;
    }
    if (bShuffleCheck) {
        bShuffleCheck = false;
        return;
    }
    // Tests for exactly 5, so the talk belongs to that one count and not to all lower ones.
    // StartFieldTalk below is called on the same move as well.
    if (miMoveCount == 5 && !mbAllBlockCreateCheck) gm.Talk().StartFiveMove();
    ++logMoveCount;
    // Clamped before the text update, so the HUD never refreshes on a negative count from here.
    if (miMoveCount < 0) miMoveCount = 0;
    if (miMoveCount > 0) gm.Talk().StartFieldTalk();
    gm.Hud().UpdateText();
}
