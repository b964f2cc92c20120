#pragma once
#include <string>
#include <unordered_map>

#include "game/data/MissionDescData.h"
#include "game/data/TextParse.h"

// Mission descriptions of one language (the game holds such tables but loads none). Two columns, id and text;
// the first row per id wins.
class MissionDescTable : public TextParse {
  public:
    using TextParse::TextParse;

    // The row with the id (compared exactly), or nullptr.
    const MissionDescData* Get(const std::string& id) const;
    const std::unordered_map<std::string, MissionDescData>& GetDic() const { return mMisDescDataDic; }
    // Takes the id, then the text, from the front of a line.
    static void ReadStringData(MissionDescData& data, TextFields& line);

    int miCount = 0;
    std::unordered_map<std::string, MissionDescData> mMisDescDataDic;

  protected:
    bool SetData() override;
};
