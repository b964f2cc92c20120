#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/data/MapTable.h"
#include "game/data/StageData.h"
#include "game/data/StageProgressStore.h"
#include "game/data/TextParse.h"

// The stage table ("Table/StageData_Kor"): per stage number the maps it is played on and their way
// points. Loading it also fills the per-stage lists of the game manager from the stored profile.
// A row that breaks the level rules (map count outside 1..6, a map name the map table lacks or that is
// not plain, a used way point outside 1..9) is refused with a logged error and the other stages still
// load: the refused number stays a hole (Get answers nothing for it) inside 1..miMaxStageNo, and its
// entries in the lists still come from the stored values of that number. Past a number that no row
// holds at all, the stages are refused, so the numbers cannot run off.
class StageTable : public TextParse {
  public:
    // The side effects of the row builder: the stored values it reads and completes, and the game
    // manager's fields it fills.
    struct Targets {
        StageProgressStore& mStore;
        int& miMaxStageNo;
        std::vector<std::string>& StageStarCount;
        std::vector<std::string>& StageClearBool;
    };

    StageTable(const MapTable& maps, Targets targets);
    StageTable(std::string desKey, const MapTable& maps, Targets targets);

    int miCount = 0;
    std::map<int, StageData> mStageDataDic;

    // nullptr when there is no such stage.
    const StageData* Get(int stageNo) const;
    StageData* Get(int stageNo);
    // The kept stages in number order. A refused stage is missing from it, so whatever is indexed by
    // stage number (the stored lists, the saved copies of them) walks 1..miMaxStageNo, not this map.
    std::map<int, StageData>& GetDic() { return mStageDataDic; }

    const std::vector<std::string>& RefusedRows() const { return mRefused; }

  protected:
    bool SetData() override;

  private:
    bool ReadRow(TextFields& line, StageData& stage);
    std::string CheckStage(const StageData& stage) const;
    void Refuse(size_t lineNo, int number, const std::string& why);
    void FillStageLists(int lastStage);

    const MapTable& mMaps;
    Targets mTargets;
    std::vector<std::string> mRefused;
};
