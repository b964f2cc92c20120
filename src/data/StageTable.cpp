/*
 * Builds the stage dictionary from parsed table rows, then refills the game manager's per-stage
 * lists from the stored profile. SetData drives the load: ReadRow takes a row's fields, CheckStage
 * judges the result and Refuse logs and records a rejection. FillStageLists comes last because it
 * needs the final count. The map table has to be filled beforehand, since a map name it does not
 * know refuses the stage.
 */
#include "data/StageTable.h"

#include "data/LevelCheck.h"
#include "engine/Log.h"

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
    // Each read takes the next field of the line, so the order here is the column order.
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
    // Checked first because the count bounds the loop below. Names and way points pair up by
    // position, and slots past the count go unchecked: with a count of 2 only the first two
    // matter.
    if (auto fault = LevelCheck::MapCount(stage.miMapCount); !fault.empty()) return fault;
    for (int i = 0; i < stage.miMapCount; ++i) {
        const std::string& name = stage.mMapName[i];
        if (auto fault = LevelCheck::MapName(name); !fault.empty())
            return "map " + std::to_string(i + 1) + ": " + fault;
        if (!mMaps.Get(name)) return "map \"" + name + "\" is not in the map table";
        if (auto fault = LevelCheck::WayPoint(stage.miWayPoint[i]); !fault.empty()) {
            return "map \"" + name + "\": " + fault;
        }
    }
    return {};
}

void StageTable::Refuse(const std::string& what) {
    engine::LogError(what);
    mRefused.push_back(what);
}

bool StageTable::SetData() {
    mStageDataDic.clear();
    miCount = 0;
    mRefused.clear();
    std::map<int, size_t> lineOf;
    for (TextFields& line : mStringArrayList) {
        // A row that fails here or in ReadRow ends the whole load, while a stage that fails
        // CheckStage is only skipped.
        if (!RequireFields(line, kStageColumns)) return false;
        StageData stage;
        if (!ReadRow(line, stage)) return false;
        const std::string where = SourcePath() + " line " + std::to_string(line.LineNo()) + ": stage " +
                                  std::to_string(stage.miIndex) + " refused: ";
        if (auto fault = CheckStage(stage); !fault.empty()) {
            Refuse(where + fault);
            continue;
        }
        // Copied before the stage is moved from. For a repeated number try_emplace keeps the first
        // row, and lineOf keeps that row's line.
        const int number = stage.miIndex;
        if (mStageDataDic.try_emplace(number, std::move(stage)).second) lineOf[number] = line.LineNo();
    }
    // The per-stage lists are indexed by stage number - 1: keep the unbroken run from stage 1.
    int expect = 1;
    // The map iterates in ascending order, so expect sticks at the first gap: with 1, 2, 4, 5 it
    // stays at 3 and both 4 and 5 are refused. A stage that CheckStage refused leaves such a gap
    // too.
    for (auto it = mStageDataDic.begin(); it != mStageDataDic.end();) {
        if (it->first == expect) {
            ++expect;
            ++it;
            continue;
        }
        const std::string why = it->first < 1 ? "stage numbers start at 1"
                                              : "stage " + std::to_string(expect) +
                                                    " is missing (stage numbers run from 1 without gaps)";
        Refuse(SourcePath() + " line " + std::to_string(lineOf[it->first]) + ": stage " +
               std::to_string(it->first) + " refused: " + why);
        it = mStageDataDic.erase(it);
    }
    miCount = static_cast<int>(mStageDataDic.size());
    FillStageLists();
    return true;
}

// Entry i - 1 of each list belongs to stage i. Cleared first, so a second load cannot double them.
void StageTable::FillStageLists() {
    mTargets.miMaxStageNo = miCount;
    mTargets.StageStarCount.clear();
    mTargets.StageClearBool.clear();
    for (int i = 1; i <= mTargets.miMaxStageNo; ++i) {
        const std::string starKey = "miStarNum_" + std::to_string(i);
        mTargets.StageStarCount.push_back(mTargets.mStore.HasKey(starKey)
                                              ? std::to_string(mTargets.mStore.GetInt(starKey))
                                              : std::string("-1"));
        const std::string clearKey = "miStageClear_" + std::to_string(i);
        // A missing star count is only listed as "-1", but a missing clear value is also written
        // to the store.
        if (mTargets.mStore.HasKey(clearKey)) {
            mTargets.StageClearBool.push_back(std::to_string(mTargets.mStore.GetInt(clearKey)));
        } else {
            mTargets.StageClearBool.push_back("1");
            mTargets.mStore.SetInt(clearKey, 1);
        }
    }
}
