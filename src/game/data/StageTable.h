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
// not plain, a used way point outside 1..9, a later map whose mission slots differ from the first
// map's) is refused with a logged error; for a map the map table
// refused, the error gives the map's own refusal (its cell and code). The stages then run from 1
// to the last number before the first one that no row holds or whose row was refused: the stages past it
// are refused too (logged), so stages 1..miMaxStageNo all exist and the lists hold one entry for each.
// A faulty table (a short row, a field that is not an integer) stops the load at its line, and the
// rows read before it are sorted out by the same rule.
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
    // The kept stages 1..miMaxStageNo in number order (read-only: a lookup never adds a stage).
    const std::map<int, StageData>& GetDic() const { return mStageDataDic; }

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
