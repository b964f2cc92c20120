/*
 * Builds the mission title rows, keyed by mId, and finds them by id.
 */
#include "data/MissionTitleTable.h"

const MissionTitleData* MissionTitleTable::Get(const std::string& id) const {
    return FindRow(mMisTitleDataDic, id);
}

// The id has to be read first, as it is the line's first field.
void MissionTitleTable::ReadStringData(MissionTitleData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mData = ReadText(line);
}

bool MissionTitleTable::SetData() {
    return BuildRows<MissionTitleData>(
        mMisTitleDataDic, miCount, 2,
        [](auto& data, TextFields& line) {
            ReadStringData(data, line);
            return true;
        },
        &MissionTitleData::mId);
}
