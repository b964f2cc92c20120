#pragma once
#include <string>
#include <unordered_map>

#include "game/data/DialogData.h"
#include "game/data/TextParse.h"

// The characters' talk lines of one language: talk id -> line. Two columns, id and text; the first row per id
// wins.
class DialogTalkTable : public TextParse {
  public:
    using TextParse::TextParse;

    // The row with the id (compared exactly), or nullptr.
    const DialogData* Get(const std::string& id) const;
    const std::unordered_map<std::string, DialogData>& GetDic() const { return mDialogDataDic; }
    // Takes the id, then the text, from the front of a line.
    static void ReadStringData(DialogData& data, TextFields& line);

    int miCount = 0;
    std::unordered_map<std::string, DialogData> mDialogDataDic;

  protected:
    bool SetData() override;
    // Overlay of a second file: each line's id must already be a row, whose text becomes the line's.
    bool SetLanguageData(const std::string& language) override;
};
