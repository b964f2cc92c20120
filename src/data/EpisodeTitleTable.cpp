/*
 * Builds the episode title rows, keyed by mId, and finds them by id.
 */
#include "data/EpisodeTitleTable.h"

const EpisodeTitleData* EpisodeTitleTable::Get(const std::string& id) const {
    return FindRow(mEpTitleDataDic, id);
}

// The order of the two reads is the file's column order, id then text.
void EpisodeTitleTable::ReadStringData(EpisodeTitleData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mData = ReadText(line);
}

bool EpisodeTitleTable::SetData() {
    return BuildRows<EpisodeTitleData>(
        mEpTitleDataDic, miCount, 2,
        [](auto& data, TextFields& line) {
            ReadStringData(data, line);
            return true;
        },
        &EpisodeTitleData::mId);
}
