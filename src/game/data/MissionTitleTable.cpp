/*
 * Fills the id-to-title map through the inherited row builder, with ReadStringData as line reader
 * taking the id before the text.
 */
#include "game/data/MissionTitleTable.h"

const MissionTitleData* MissionTitleTable::Get(const std::string& id) const {
    return FindRow(mMisTitleDataDic, id);
}

void MissionTitleTable::ReadStringData(MissionTitleData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mData = ReadText(line);
}

bool MissionTitleTable::SetData() {
    return BuildIdTextRows(mMisTitleDataDic, miCount, &ReadStringData);
}
