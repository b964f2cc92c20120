/*
 * Builds the episode description rows, keyed by mId, and finds them by id.
 */
#include "data/EpisodeDescTable.h"

const EpisodeDescData* EpisodeDescTable::Get(const std::string& id) const {
    return FindRow(mEpDescDataDic, id);
}

// Reads consume the line in order: the id first, then the text.
void EpisodeDescTable::ReadStringData(EpisodeDescData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mData = ReadText(line);
}

bool EpisodeDescTable::SetData() {
    return BuildRows<EpisodeDescData>(
        mEpDescDataDic, miCount, 2,
        [](auto& data, TextFields& line) {
            ReadStringData(data, line);
            return true;
        },
        &EpisodeDescData::mId);
}
