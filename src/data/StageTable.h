#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/MapTable.h"
#include "data/StageData.h"
#include "data/StageProgressStore.h"
#include "data/TextParse.h"

// The stage table ("Table/StageData_Kor"): per stage number the maps it is played on and their way
// points. Loading it also fills the per-stage lists of the game manager from the stored profile.
// A row that breaks the level rules (map count outside 1..6, a map name the map table lacks or that is
// not plain, a used way point outside 1..9) is refused with a logged error, as is every stage after a
// gap in the numbers, so stages 1..miMaxStageNo are exactly the ones kept.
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
    std::map<int, StageData>& GetDic() { return mStageDataDic; }

    const std::vector<std::string>& RefusedRows() const { return mRefused; }

  protected:
    bool SetData() override;

  private:
    bool ReadRow(TextFields& line, StageData& stage);
    std::string CheckStage(const StageData& stage) const;
    void Refuse(const std::string& what);
    void FillStageLists();

    const MapTable& mMaps;
    Targets mTargets;
    std::vector<std::string> mRefused;
};
