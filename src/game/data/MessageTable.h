#pragma once
#include <string>
#include <unordered_map>

#include "game/data/MessageData.h"
#include "game/data/TextParse.h"

// Interface messages of one language: id -> text. Two columns, id and text; the first row per id wins.
class MessageTable : public TextParse {
  public:
    using TextParse::TextParse;

    // The row with the id (compared exactly), or nullptr.
    const MessageData* Get(const std::string& id) const;
    const std::unordered_map<std::string, MessageData>& GetDic() const { return mMessageDataDic; }
    // Takes the id, then the text, from the front of a line.
    static void ReadStringData(MessageData& data, TextFields& line);

    int miCount = 0;
    std::unordered_map<std::string, MessageData> mMessageDataDic;

  protected:
    bool SetData() override;
};
