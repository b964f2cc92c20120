#pragma once
#include <string>
#include <unordered_map>

#include "game/data/EpisodeDescData.h"
#include "game/data/TextParse.h"

// Episode descriptions of one language (the game holds such tables but loads none). Two columns, id and text;
// the first row per id wins.
class EpisodeDescTable : public TextParse {
  public:
    using TextParse::TextParse;

    // The row with the id (compared exactly), or nullptr.
    const EpisodeDescData* Get(const std::string& id) const;
    const std::unordered_map<std::string, EpisodeDescData>& GetDic() const { return mEpDescDataDic; }
    // Takes the id, then the text, from the front of a line.
    static void ReadStringData(EpisodeDescData& data, TextFields& line);

    int miCount = 0;
    std::unordered_map<std::string, EpisodeDescData> mEpDescDataDic;

  protected:
    bool SetData() override;
};
