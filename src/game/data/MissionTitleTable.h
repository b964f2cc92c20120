#pragma once
#include <string>
#include <unordered_map>

#include "game/data/MissionTitleData.h"
#include "game/data/TextParse.h"

// Mission titles of one language: "MissionTitle" + stage -> title. Two columns, id and text; the first row
// per id wins.
class MissionTitleTable : public TextParse {
  public:
    using TextParse::TextParse;

    // The row with the id (compared exactly), or nullptr.
    const MissionTitleData* Get(const std::string& id) const;
    const std::unordered_map<std::string, MissionTitleData>& GetDic() const { return mMisTitleDataDic; }
    // Takes the id, then the text, from the front of a line.
    static void ReadStringData(MissionTitleData& data, TextFields& line);

    int miCount = 0;
    std::unordered_map<std::string, MissionTitleData> mMisTitleDataDic;

  protected:
    bool SetData() override;
};
