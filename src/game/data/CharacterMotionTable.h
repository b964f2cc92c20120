#pragma once
#include <string>
#include <unordered_map>

#include "game/data/MotionData.h"
#include "game/data/TextParse.h"

// One character's motions: motion name -> motion code. Two columns, name and code; the first row per
// name wins; a line with one field is left out with a logged error.
class CharacterMotionTable : public TextParse {
  public:
    using TextParse::TextParse;

    // The row with the name (compared exactly), or nullptr.
    const MotionData* Get(const std::string& id) const;
    const std::unordered_map<std::string, MotionData>& GetDic() const { return mMotionDataDic; }
    // Takes the name, then the code, from the front of a line.
    static void ReadStringData(MotionData& data, TextFields& line);

    int miCount = 0;
    std::unordered_map<std::string, MotionData> mMotionDataDic;

  protected:
    bool SetData() override;
    // Overlay of a second file: each line's name must already be a row, whose code becomes the line's.
    bool SetLanguageData(const std::string& language) override;
};
