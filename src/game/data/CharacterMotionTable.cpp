/*
 * Keeps one character's motion codes by name: SetData builds the rows through ReadStringData, Get
 * finds them, and SetLanguageData lays a second file's codes over them.
 */
#include "game/data/CharacterMotionTable.h"

const MotionData* CharacterMotionTable::Get(const std::string& id) const {
    return FindRow(mMotionDataDic, id);
}

void CharacterMotionTable::ReadStringData(MotionData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mMotion = ReadText(line);
}

bool CharacterMotionTable::SetData() {
    return BuildIdTextRowsSkippingShort(mMotionDataDic, miCount, &ReadStringData);
}

bool CharacterMotionTable::SetLanguageData(const std::string&) {
    return OverlayIdText(mMotionDataDic, &MotionData::mMotion);
}
