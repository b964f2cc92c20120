/*
 * Fills the id-to-message map through the inherited row builder, with ReadStringData as line
 * reader taking the id before the text.
 */
#include "game/data/MessageTable.h"

const MessageData* MessageTable::Get(const std::string& id) const {
    return FindRow(mMessageDataDic, id);
}

void MessageTable::ReadStringData(MessageData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mMessage = ReadText(line);
}

bool MessageTable::SetData() {
    return BuildIdTextRows(mMessageDataDic, miCount, &ReadStringData);
}
