/*
 * Fills the id-to-description map through the inherited row builder, with ReadStringData as line
 * reader taking the id before the text.
 */
#include "game/data/MissionDescTable.h"

const MissionDescData* MissionDescTable::Get(const std::string& id) const {
    return FindRow(mMisDescDataDic, id);
}

void MissionDescTable::ReadStringData(MissionDescData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mData = ReadText(line);
}

bool MissionDescTable::SetData() {
    return BuildIdTextRows(mMisDescDataDic, miCount, &ReadStringData);
}
