#include "game/data/StageTable.h"

#include <set>

#include "engine/Log.h"
#include "game/data/LevelCheck.h"

namespace {
constexpr size_t kStageColumns = 19;
}  // namespace

StageTable::StageTable(const MapTable& maps, Targets targets) : mMaps(maps), mTargets(targets) {}

StageTable::StageTable(std::string desKey, const MapTable& maps, Targets targets)
    : TextParse(std::move(desKey)), mMaps(maps), mTargets(targets) {}

const StageData* StageTable::Get(int stageNo) const {
    return FindRow(mStageDataDic, stageNo);
}

StageData* StageTable::Get(int stageNo) {
    return FindRow(mStageDataDic, stageNo);
}

bool StageTable::ReadRow(TextFields& line, StageData& stage) {
    if (!ReadInt(line, stage.miIndex) || !ReadInt(line, stage.miX) || !ReadInt(line, stage.miY) ||
        !ReadInt(line, stage.miMapCount)) {
        return false;
    }
    for (std::string& name : stage.mMapName) name = ReadText(line);
    for (int& wayPoint : stage.miWayPoint) {
        if (!ReadInt(line, wayPoint)) return false;
    }
    return true;
}

std::string StageTable::CheckStage(const StageData& stage) const {
    if (auto fault = LevelCheck::MapCount(stage.miMapCount); !fault.empty()) return fault;
    for (int i = 0; i < stage.miMapCount; ++i) {
        const std::string& name = stage.mMapName[i];
        if (auto fault = LevelCheck::MapName(name); !fault.empty())
            return "map " + std::to_string(i + 1) + ": " + fault;
        if (!mMaps.Get(name)) {
            // A refused map's reason names its cell, so the stage's error names stage, map and cell.
            if (mMaps.WasRefused(name))
                return "map \"" + name + "\" was refused by the map table (" + mMaps.RefusalOf(name) + ")";
            return "map \"" + name + "\" is not in the map table";
        }
        if (auto fault = LevelCheck::WayPoint(stage.miWayPoint[i]); !fault.empty()) {
            return "map \"" + name + "\": " + fault;
        }
        if (i > 0) {
            const MapData* first = mMaps.Get(stage.mMapName[0]);
            if (auto fault =
                    LevelCheck::SlotLayout(first->m_ListMissionType, mMaps.Get(name)->m_ListMissionType);
                !fault.empty())
                return "map \"" + name + "\": " + fault;
        }
    }
    return {};
}

void StageTable::Refuse(size_t lineNo, int number, const std::string& why) {
    const std::string text = SourcePath() + " line " + std::to_string(lineNo) + ": stage " +
                             std::to_string(number) + " refused: " + why;
    engine::LogError(text);
    mRefused.push_back(text);
}

bool StageTable::SetData() {
    mStageDataDic.clear();
    miCount = 0;
    mRefused.clear();
    // Line of the first row of each number, kept or refused: that row holds the number, and a later
    // row with it is dropped (the first row per number wins).
    std::map<int, size_t> lineOf;
    std::set<int> refusedNumbers;
    bool whole = true;
    for (TextFields& line : mStringArrayList) {
        StageData stage;
        if (!RequireFields(line, kStageColumns) || !ReadRow(line, stage)) {
            whole = false;  // the rows read so far are still sorted out below
            break;
        }
        const int number = stage.miIndex;
        if (!lineOf.try_emplace(number, line.LineNo()).second) continue;
        const std::string fault = number < 1 ? "stage numbers start at 1" : CheckStage(stage);
        if (!fault.empty()) {
            Refuse(line.LineNo(), number, fault);
            refusedNumbers.insert(number);
            continue;
        }
        mStageDataDic.emplace(number, std::move(stage));
    }
    // Whatever is indexed by stage number (the per-stage lists, the stage list, the start popup, the
    // cloud restore) walks 1..miMaxStageNo, so the stages end before the first number that no row holds
    // or whose row was refused: the stages past it are refused too.
    int run = 0;
    while (mStageDataDic.count(run + 1)) ++run;
    const std::string stop = std::to_string(run + 1);
    const std::string why = refusedNumbers.count(run + 1)
                                ? "stage " + stop + " was refused (stages run from 1 without holes)"
                                : "stage " + stop + " is missing (stage numbers run from 1 without gaps)";
    for (auto it = mStageDataDic.upper_bound(run); it != mStageDataDic.end();) {
        Refuse(lineOf[it->first], it->first, why);
        it = mStageDataDic.erase(it);
    }
    miCount = static_cast<int>(mStageDataDic.size());
    FillStageLists(run);
    return whole;
}

// Entry i - 1 of each list belongs to stage i. Cleared first, so a second load cannot double them.
void StageTable::FillStageLists(int lastStage) {
    mTargets.miMaxStageNo = lastStage;
    mTargets.StageStarCount.clear();
    mTargets.StageClearBool.clear();
    for (int i = 1; i <= mTargets.miMaxStageNo; ++i) {
        const std::optional<int> stars = mTargets.mStore.StoredStars(i);
        mTargets.StageStarCount.push_back(stars ? std::to_string(*stars) : std::string("-1"));
        if (const std::optional<int> clear = mTargets.mStore.StoredClearFlag(i)) {
            mTargets.StageClearBool.push_back(std::to_string(*clear));
        } else {
            mTargets.StageClearBool.push_back("1");
            mTargets.mStore.SetClearFlag(i, 1);
        }
    }
}
