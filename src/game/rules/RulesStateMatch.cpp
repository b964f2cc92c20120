// The match pass: the runs of three to five equal blocks, the spots and kinds of the special blocks
// born, the births with the members flying into them, the plain deaths, the jewel tiles a run spreads,
// and the jewel-tile queries the blasts ask. A pass runs on every Matching frame: it reads the blocks
// through the live list's cell index and reuses its lists.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "game/rules/RulesState.h"

namespace {
constexpr int kSide = 9;
constexpr int kLastChangedKind = static_cast<int>(BlockType::Bomb01);  // kinds above are never changed

int Units(int code) {
    return code % 10;
}
int Tens(int code) {
    return code / 10 % 10;
}
int Hundreds(int code) {
    return code / 100 % 10;
}
int Thousands(int code) {
    return code / 1000 % 10;
}
// The thousands digit that marks a birth: VLine 1, HLine 2, Bomb 3, ColorBomb 5.
bool IsBirthDigit(int t) {
    return t == 1 || t == 2 || t == 3 || t == 5;
}

// Kinds that never line up: the colour bomb, the compass, the blockers, marbles, letters, the bubble
// growth and the ink can.
bool NeverMatches(BlockType type) {
    const int k = static_cast<int>(type);
    return k == 37 || k == 38 || (k >= 41 && k <= 44) || (k >= 51 && k <= 63) || k == 73;
}

bool IsLineOrBomb(SBlockType s) {
    return s == SBlockType::VLine || s == SBlockType::HLine || s == SBlockType::Bomb;
}

bool IsSpecial(SBlockType s) {
    return IsLineOrBomb(s) || s == SBlockType::ColorBomb;
}
}  // namespace

int RulesState::MatchKind(int x, int y) const {
    const GameManager& gm = Hub();
    const int idx = GameManager::GetIdx(x, y);
    const CellData* cell = gm.GetCellData(idx);
    if (!cell || cell->mFType == TileType::Bubble || cell->mFType == TileType::HangingScroll) return 0;
    const BlockData* b = gm.GetBlockData(idx);
    if (!b || b->mType == BlockType::Artifact || b->mType == BlockType::Artifact_B || gm.IsCastella(b) ||
        NeverMatches(b->mType))
        return 0;
    return static_cast<int>(b->mType);
}

bool RulesState::ReadMatchKinds() {
    // MatchKind over the board, with the map's cells looked up once, and the longest run of one kind
    // in each row and column as the kinds come in.
    const GameManager& gm = Hub();
    const CellDataDic* cells = gm.GetCellDataDic(gm.miCurFieldMapsIndex);
    std::array<int, kSide> columnLast{}, columnStreak{};
    mColumnRun.fill(0);
    for (int y = 0; y < kSide; ++y) {
        int rowLast = 0, rowStreak = 0, rowRun = 0;
        for (int x = 0; x < kSide; ++x) {
            const int idx = x + kSide * y;
            const CellData* cell = cells ? cells->Get(idx) : nullptr;
            int kind = 0;
            if (cell && cell->mFType != TileType::Bubble && cell->mFType != TileType::HangingScroll) {
                const BlockData* b = gm.GetBlockData(idx);
                if (b && b->mType != BlockType::Artifact && b->mType != BlockType::Artifact_B &&
                    !gm.IsCastella(b) && !NeverMatches(b->mType))
                    kind = static_cast<int>(b->mType);
            }
            mMatchKinds[x][y] = kind;
            const size_t cx = static_cast<size_t>(x);
            rowStreak = kind != 0 && kind == rowLast ? rowStreak + 1 : 1;
            rowLast = kind;
            columnStreak[cx] = kind != 0 && kind == columnLast[cx] ? columnStreak[cx] + 1 : 1;
            columnLast[cx] = kind;
            if (kind != 0) {
                rowRun = std::max(rowRun, rowStreak);
                mColumnRun[cx] = std::max(mColumnRun[cx], columnStreak[cx]);
            }
        }
        mRowRun[static_cast<size_t>(y)] = rowRun;
    }
    // Without three equal kinds in a row or column no pattern can match.
    for (int i = 0; i < kSide; ++i)
        if (mRowRun[static_cast<size_t>(i)] >= 3 || mColumnRun[static_cast<size_t>(i)] >= 3) return true;
    return false;
}

bool RulesState::IsRunAt(int x, int y, int dx, int dy, int count) const {
    const int kind = mMatchKinds[x][y];
    if (kind == 0) return false;
    for (int l = 1; l < count; ++l)
        if (mMatchKinds[x + l * dx][y + l * dy] != kind) return false;
    return true;
}

bool RulesState::IsSwappedCell(int x, int y) const {
    const int idx = GameManager::GetIdx(x, y);
    return idx == miMovedIdx1 || idx == miMovedIdx2;
}

// --- The pass ------------------------------------------------------------------------------------------

void RulesState::CheckMatch() {
    GameManager& gm = Hub();
    ++miCheckMatchCount;
    // The flag tells of this pass only: one set by a pass of an earlier settle counts no later swap.
    isTombChildZero = false;
    for (auto& column : maMatch) column.fill(0);
    mXMatchList.clear();
    mYMatchList.clear();
    mBirths.clear();
    mPlainDeaths.clear();
    // A board without three in a line marks nothing: no run, special, birth or death follows.
    if (!ReadMatchKinds()) return;

    for (int c : {5, 4, 3}) MatchLinePattern(SearchDir::X, c);
    for (int c : {5, 4, 3}) MatchLinePattern(SearchDir::Y, c);
    MatchLineInspection(SearchDir::X, mXMatchList);
    MatchLineInspection(SearchDir::Y, mYMatchList);
    MakeSpecialBlock();

    // Births, column by column.
    mBirths.clear();
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            const int code = maMatch[x][y];
            if (code < 1) continue;
            BlockData* b = gm.GetBlockData(GameManager::GetIdx(x, y));
            if (!b || static_cast<int>(b->mType) > kLastChangedKind) continue;
            b->miMatchNo = code;
            const int born = Thousands(code);
            if (!IsBirthDigit(born)) continue;
            // Spared by the hits of this pass from here on.
            b->miProtectCount = miCheckMatchCount;
            // A special standing where a new one is born goes off and then becomes the new kind; a
            // plain birth splashes its neighbours.
            if (IsSpecial(b->mSType))
                b->Death(true, true, false, false);
            else
                SplashCheck(b->miCellIdx, b);
            b->ChangeBlockSType(born);
            b->isMachingtrue = true;
            mBirths.push_back(b);
        }
    }

    // Members: up to four cells on each side, right, left, up, down, the nearest first.
    static constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    for (BlockData* birth : mBirths) {
        birth->isTombBlock = true;
        const int bx = birth->miCellIdx % kSide, by = birth->miCellIdx / kSide;
        const CellData* home = gm.GetCellData(birth->miCellIdx);
        const engine::Vector3 target =
            home ? home->GetGameObject()->LocalPosition() : birth->GetGameObject()->LocalPosition();
        for (const auto& side : kSides) {
            bool nearEmpty = false;  // the cell toward the birth holds no block
            for (int k = 1; k <= 4; ++k) {
                const int x = bx + k * side[0], y = by + k * side[1];
                if (!GameManager::IsValidCellIndex(x, y)) break;
                const int idx = GameManager::GetIdx(x, y);
                BlockData* m = gm.GetBlockData(idx);
                if (!m) {
                    nearEmpty = true;
                    continue;
                }
                if (m->mType != birth->mType) break;
                const bool behindGap = nearEmpty;
                nearEmpty = false;
                if (behindGap) continue;
                if (m->miMatchNo > 0 && !gm.IsExistFrontTile(gm.GetCellData(idx)) && !m->isMachingtrue &&
                    !m->isTombBlock) {
                    m->isTombBlock = true;
                    m->isMachingtrue = true;
                    m->NomalPang = true;
                    m->GoTomb(target);
                    birth->mTombChildList.push_back(m);
                }
            }
        }
        if (birth->mTombChildList.empty()) {
            birth->ChangeBlokkStypeZero();
            birth->UpdateData();
            isTombChildZero = true;
        }
    }

    // Plain deaths, in the same order.
    mPlainDeaths.clear();
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            const int code = maMatch[x][y];
            if (code < 1) continue;
            BlockData* b = gm.GetBlockData(GameManager::GetIdx(x, y));
            if (!b || static_cast<int>(b->mType) > kLastChangedKind) continue;
            b->miMatchNo = code;
            if (IsBirthDigit(Thousands(code)) || b->isTombBlock) continue;
            mPlainDeaths.push_back(b);
            b->NomalPang = true;
        }
    }
    for (BlockData* b : mPlainDeaths) {
        // The match sound plays on every third dying block.
        if (iNormalPangSoundCnt >= 2) {
            cellfx::PlayEffect("Effect_MatchingBlock_Normal");
            iNormalPangSoundCnt = 0;
        } else {
            ++iNormalPangSoundCnt;
        }
        b->Death(true, true, false, false);
    }
}

void RulesState::MatchLinePattern(SearchDir dir, int iCount) {
    const int c = iCount;
    // A line without c equal kinds in a row has no run of c to mark: it is passed over whole.
    const auto hasRun = [this, c](int line, bool row) {
        return (row ? mRowRun : mColumnRun)[static_cast<size_t>(line)] >= c;
    };
    if (dir == SearchDir::X) {
        for (int y = 0; y < kSide; ++y) {
            if (!hasRun(y, true)) continue;
            int x = 0;
            while (x + c <= kSide) {
                if (maMatch[x][y] >= 1 || !IsRunAt(x, y, 1, 0, c)) {
                    ++x;
                    continue;
                }
                MatchList& run = mXMatchList.emplace_back();
                for (int l = 0; l < c; ++l) {
                    if (IsSwappedCell(x + l, y)) {
                        maMatch[x + l][y] = 100 * c + 4;
                        if (c >= 4) run.iSBIndex = l;
                    } else {
                        maMatch[x + l][y] = 100 * c + 1;
                    }
                    run.iX[l] = x + l;
                    run.iY[l] = y;
                }
                run.iCount = c;
                x += c;
            }
        }
        return;
    }
    for (int x = 0; x < kSide; ++x) {
        if (!hasRun(x, false)) continue;
        int y = 0;
        while (y + c <= kSide) {
            const int u = Units(maMatch[x][y]);
            if (u == 2 || u == 3 || u == 5 || !IsRunAt(x, y, 0, 1, c)) {
                ++y;
                continue;
            }
            MatchList& run = mYMatchList.emplace_back();
            bool crossed = false, used = false;
            for (int l = 0; l < c; ++l) {
                int& code = maMatch[x][y + l];
                const int v = code;
                if (IsSwappedCell(x, y + l)) {
                    if (v != 0) {
                        if (CheckUseMatchList(SearchDir::X, x, y + l)) {
                            code = v + 10 * c - 1;
                            run.iSBIndex = l;
                        } else {
                            code = v + 10 * c - 2;
                        }
                        used = true;
                    } else {
                        code = 10 * c + 5;
                        if (c >= 4) run.iSBIndex = l;
                    }
                } else if (v != 0) {
                    if (crossed) {
                        code = v + 10 * c + 1;
                    } else if (CheckUseMatchList(SearchDir::X, x, y + l)) {
                        code = v + 10 * c + 2;
                        run.iSBIndex = l;
                    } else {
                        code = v + 10 * c + 1;
                    }
                    crossed = true;
                    used = true;
                } else {
                    code = 10 * c + 2;
                }
                run.iX[l] = x;
                run.iY[l] = y + l;
            }
            run.iCount = c;
            run.bUse = used;
            y += c;
        }
    }
}

bool RulesState::CheckUseMatchList(SearchDir dir, int iX, int iY) {
    for (MatchList& run : dir == SearchDir::X ? mXMatchList : mYMatchList) {
        for (int l = 0; l < run.iCount; ++l) {
            if (run.iX[l] != iX || run.iY[l] != iY) continue;
            if (run.bUse) return false;
            run.bUse = true;
            run.iSBIndex = l;
            return true;
        }
    }
    return false;
}

void RulesState::MatchLineInspection(SearchDir dir, std::vector<MatchList>& list) {
    GameManager& gm = Hub();
    const bool jewelMission = gm.GetMissionIndexByMissionType(MissionType::JewelTile) >= 0;
    for (MatchList& run : list) {
        const int first = maMatch[run.iX[0]][run.iY[0]];
        const int length = dir == SearchDir::X ? Hundreds(first) : Tens(first);
        bool hasSpot = false;
        for (int l = 0; l < run.iCount; ++l) hasSpot |= Units(maMatch[run.iX[l]][run.iY[l]]) > 3;
        if (!run.bUse && (length == 4 || length == 5) && !hasSpot) {
            // The first plain cell of the run (no front tile, a Normal back tile), else its first cell.
            int pick = 0;
            for (int l = 0; l < run.iCount; ++l) {
                const CellData* cell = gm.GetCellData(GameManager::GetIdx(run.iX[l], run.iY[l]));
                if (cell && cell->mFType == TileType::None && cell->mBType == TileType::Normal) {
                    pick = l;
                    break;
                }
            }
            int& code = maMatch[run.iX[pick]][run.iY[pick]];
            code = code - Units(code) + 6;
            run.iSBIndex = pick;
        }
        if (!jewelMission) continue;
        bool touchesJewel = false;
        for (int l = 0; l < run.iCount; ++l) {
            const CellData* cell = gm.GetCellData(GameManager::GetIdx(run.iX[l], run.iY[l]));
            touchesJewel |= cell && cell->mBType == TileType::JewelTile;
        }
        if (!touchesJewel) continue;
        for (int l = 0; l < run.iCount; ++l) {
            CellData* cell = gm.GetCellData(GameManager::GetIdx(run.iX[l], run.iY[l]));
            if (!cell || cell->mBType != TileType::Normal) continue;
            cell->mBType = TileType::JewelTile;
            cellfx::PlayEffect("Effect_Pang_JewelTile");
            gm.Effects().CheckMissionBlockEffect(MissionType::JewelTile, BlockType::None, TileType::None,
                                                 cell->WorldPos());
            cell->UpdateData();
        }
    }
}

void RulesState::MakeSpecialBlock() {
    GameManager& gm = Hub();
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            int& code = maMatch[x][y];
            if (code <= 0) continue;
            if (BlockData* b = gm.GetBlockData(GameManager::GetIdx(x, y))) b->miMatchNo = code;
            const int u = Units(code);
            if (u < 3 || u > 6) continue;
            const int h = Hundreds(code), v = Tens(code);
            if (h == 5 || v == 5)
                code += 5000;
            else if ((h == 3 || h == 4) && (v == 3 || v == 4))
                code += 3000;
            else if (h == 4 && v == 0)
                code += 1000;
            else if (h == 0 && v == 4)
                code += 2000;
        }
    }
}

// --- The jewel-tile queries ---------------------------------------------------------------------------

namespace {
// A jewel tile on the cell of some block of the map being played that counts: live (neither None nor
// Death) and on the board.
template <class Counts>
bool JewelUnderBlocks(const GameManager& gm, Counts counts) {
    for (const BlockData* b : gm.mBlockDataList) {
        if (b->miNo != gm.miCurFieldMapsIndex || b->miCellIdx < 0) continue;
        if (b->mState == BlockData::BlockState::None || b->mState == BlockData::BlockState::Death) continue;
        if (!counts(*b)) continue;
        if (gm.IsJewelTile(b->miCellIdx % kSide, b->miCellIdx / kSide)) return true;
    }
    return false;
}

bool JewelInColumn(const GameManager& gm, int x) {
    for (int y = 0; y < kSide; ++y)
        if (gm.IsJewelTile(x, y)) return true;
    return false;
}

bool JewelInRow(const GameManager& gm, int y) {
    for (int x = 0; x < kSide; ++x)
        if (gm.IsJewelTile(x, y)) return true;
    return false;
}

// The cells within the given distance sum (|dx| + |dy|) of (x, y).
bool JewelWithin(const GameManager& gm, int x, int y, int reach) {
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy)
            if (std::abs(dx) + std::abs(dy) <= reach && gm.IsJewelTile(x + dx, y + dy)) return true;
    return false;
}
}  // namespace

bool RulesState::IsExistJewelTileBlockInSBlockPang(const BlockData* block, SBlockType type) const {
    const GameManager& gm = Hub();
    if (!block || gm.GetMissionIndexByMissionType(MissionType::JewelTile) < 0) return false;
    const int x = block->miCellIdx % kSide, y = block->miCellIdx / kSide;
    const bool onBoard = block->miCellIdx >= 0 && block->miCellIdx < kSide * kSide;
    switch (type) {
        case SBlockType::VLine:
            return onBoard && JewelInColumn(gm, x);
        case SBlockType::HLine:
            return onBoard && JewelInRow(gm, y);
        case SBlockType::Bomb:
            return onBoard && JewelWithin(gm, x, y, 2);
        case SBlockType::ColorBomb:
            return JewelUnderBlocks(gm, [block](const BlockData& b) { return b.mType == block->mType; });
        default:
            return false;
    }
}

bool RulesState::IsExistbJewelTileBlockInSpecialPang(const BlockData* block, SPangType type) const {
    const GameManager& gm = Hub();
    if (!block || gm.GetMissionIndexByMissionType(MissionType::JewelTile) < 0) return false;
    const int x = block->miCellIdx % kSide, y = block->miCellIdx / kSide;
    const bool onBoard = block->miCellIdx >= 0 && block->miCellIdx < kSide * kSide;
    switch (type) {
        case SPangType::LineX2:
            return onBoard && (JewelInColumn(gm, x) || JewelInRow(gm, y));
        case SPangType::LineBomb:
            if (!onBoard) return false;
            for (int d = -1; d <= 1; ++d)
                if (JewelInColumn(gm, x + d) || JewelInRow(gm, y + d)) return true;
            return false;
        case SPangType::BombX2:
            if (!onBoard) return false;
            // The 5 by 5 square without its corners, and one cell beyond the middle of each side.
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    if ((std::abs(dx) != 2 || std::abs(dy) != 2) && gm.IsJewelTile(x + dx, y + dy))
                        return true;
            return gm.IsJewelTile(x, y - 3) || gm.IsJewelTile(x, y + 3) || gm.IsJewelTile(x - 3, y) ||
                   gm.IsJewelTile(x + 3, y);
        case SPangType::ColorBombX2:
            return JewelUnderBlocks(gm, [](const BlockData&) { return true; });
        case SPangType::LineColorBomb:
        case SPangType::BombColorBomb:
        case SPangType::ColorBomb:
            return JewelUnderBlocks(gm, [block](const BlockData& b) { return b.mType == block->mType; });
        default:
            return false;
    }
}
