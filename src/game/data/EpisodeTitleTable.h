#pragma once
#include <string>
#include <unordered_map>

#include "game/data/EpisodeTitleData.h"
#include "game/data/TextParse.h"

// Episode titles of one language: "EpisodeTitle" + episode -> title. Two columns, id and text; the first row
// per id wins.
class EpisodeTitleTable : public TextParse {
  public:
    using TextParse::TextParse;

    // The row with the id (compared exactly), or nullptr.
    const EpisodeTitleData* Get(const std::string& id) const;
    const std::unordered_map<std::string, EpisodeTitleData>& GetDic() const { return mEpTitleDataDic; }
    // Takes the id, then the text, from the front of a line.
    static void ReadStringData(EpisodeTitleData& data, TextFields& line);

    int miCount = 0;
    std::unordered_map<std::string, EpisodeTitleData> mEpTitleDataDic;

  protected:
    bool SetData() override;
};
