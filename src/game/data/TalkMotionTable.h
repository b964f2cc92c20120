#pragma once
#include <string>
#include <unordered_map>

#include "game/data/TalkMotionData.h"
#include "game/data/TextParse.h"

// The motion of each talk line: talk id -> motion name. Two columns, id and motion name; the first row
// per id wins; a line with one field is left out with a logged error.
class TalkMotionTable : public TextParse {
  public:
    using TextParse::TextParse;

    // The row with the id (compared exactly), or nullptr.
    const TalkMotionData* Get(const std::string& id) const;
    const std::unordered_map<std::string, TalkMotionData>& GetDic() const { return mTalkMotionDic; }
    // Takes the id, then the motion name, from the front of a line.
    static void ReadStringData(TalkMotionData& data, TextFields& line);

    int miCount = 0;
    std::unordered_map<std::string, TalkMotionData> mTalkMotionDic;

  protected:
    bool SetData() override;
    // Overlay of a second file: each line's id must already be a row, whose motion becomes the line's.
    bool SetLanguageData(const std::string& language) override;
};
