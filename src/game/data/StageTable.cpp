#include "game/data/StageTable.h"

#include "engine/Log.h"
#include "game/data/LevelCheck.h"

namespace {
constexpr size_t kStageColumns = 19;
}  // namespace

StageTable::StageTable(const MapTable& maps, Targets targets) : mMaps(maps), mTargets(targets) {}

StageTable::StageTable(std::string desKey, const MapTable& maps, Targets targets)
    : TextParse(std::move(desKey)), mMaps(maps), mTargets(targets) {}

const StageData* StageTable::Get(int stageNo) const {
    auto it = mStageDataDic.find(stageNo);
    return it == mStageDataDic.end() ? nullptr : &it->second;
}

StageData* StageTable::Get(int stageNo) {
    auto it = mStageDataDic.find(stageNo);
    return it == mStageDataDic.end() ? nullptr : &it->second;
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
            return "map \"" + name + "\" " +
                   (mMaps.WasRefused(name) ? "was refused by the map table" : "is not in the map table");
        }
        if (auto fault = LevelCheck::WayPoint(stage.miWayPoint[i]); !fault.empty()) {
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
    for (TextFields& line : mStringArrayList) {
        if (!RequireFields(line, kStageColumns)) return false;
        StageData stage;
        if (!ReadRow(line, stage)) return false;
        const int number = stage.miIndex;
        if (!lineOf.try_emplace(number, line.LineNo()).second) continue;
        const std::string fault = number < 1 ? "stage numbers start at 1" : CheckStage(stage);
        if (!fault.empty()) {
            Refuse(line.LineNo(), number, fault);
            continue;
        }
        mStageDataDic.emplace(number, std::move(stage));
    }
    // The per-stage lists are indexed by stage number - 1 up to the last stage. A refused row leaves a
    // hole that the stages after it bridge, but past a number no row holds at all, nothing bounds the
    // numbers: the stages there are refused.
    int run = 0;
    while (lineOf.count(run + 1)) ++run;
    for (auto it = mStageDataDic.upper_bound(run); it != mStageDataDic.end();) {
        Refuse(lineOf[it->first], it->first,
               "stage " + std::to_string(run + 1) + " is missing (stage numbers run from 1 without gaps)");
        it = mStageDataDic.erase(it);
    }
    miCount = static_cast<int>(mStageDataDic.size());
    FillStageLists(mStageDataDic.empty() ? 0 : mStageDataDic.rbegin()->first);
    return true;
}

// Entry i - 1 of each list belongs to stage i. Cleared first, so a second load cannot double them.
void StageTable::FillStageLists(int lastStage) {
    mTargets.miMaxStageNo = lastStage;
    mTargets.StageStarCount.clear();
    mTargets.StageClearBool.clear();
    for (int i = 1; i <= mTargets.miMaxStageNo; ++i) {
        const std::string starKey = "miStarNum_" + std::to_string(i);
        mTargets.StageStarCount.push_back(mTargets.mStore.HasKey(starKey)
                                              ? std::to_string(mTargets.mStore.GetInt(starKey))
                                              : std::string("-1"));
        const std::string clearKey = "miStageClear_" + std::to_string(i);
        if (mTargets.mStore.HasKey(clearKey)) {
            mTargets.StageClearBool.push_back(std::to_string(mTargets.mStore.GetInt(clearKey)));
        } else {
            mTargets.StageClearBool.push_back("1");
            mTargets.mStore.SetInt(clearKey, 1);
        }
    }
}
