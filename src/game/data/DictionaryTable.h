#pragma once
#include <string>
#include <unordered_map>

#include "game/data/DictionaryData.h"
#include "game/data/TextParse.h"

// Translations keyed by the Korean text: three columns, Korean, English, Japanese; the first row per
// Korean text wins. The game holds such a table but loads none.
class DictionaryTable : public TextParse {
  public:
    using TextParse::TextParse;

    // The entry for a Korean text, or nullptr.
    const DictionaryData* Get(const std::string& korText) const;
    const std::unordered_map<std::string, DictionaryData>& GetDic() const { return mDictionaryDataDic; }

    int miCount = 0;
    std::unordered_map<std::string, DictionaryData> mDictionaryDataDic;

  protected:
    bool SetData() override;
};
