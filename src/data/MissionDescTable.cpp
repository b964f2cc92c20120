/*
 * Builds the mission description rows, keyed by mId, and finds them by id.
 */
#include "data/MissionDescTable.h"

const MissionDescData* MissionDescTable::Get(const std::string& id) const {
    return FindRow(mMisDescDataDic, id);
}

// Swapping these reads would key the rows by their text.
void MissionDescTable::ReadStringData(MissionDescData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mData = ReadText(line);
}

bool MissionDescTable::SetData() {
    return BuildRows<MissionDescData>(
        mMisDescDataDic, miCount, 2,
        [](auto& data, TextFields& line) {
            ReadStringData(data, line);
            return true;
        },
        &MissionDescData::mId);
}
