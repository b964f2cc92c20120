/*
 * Turns two-column rows into a map from id to text by handing its row reader to the shared
 * builder.
 */
#include "game/data/EpisodeDescTable.h"

const EpisodeDescData* EpisodeDescTable::Get(const std::string& id) const {
    return FindRow(mEpDescDataDic, id);
}

void EpisodeDescTable::ReadStringData(EpisodeDescData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mData = ReadText(line);
}

bool EpisodeDescTable::SetData() {
    return BuildIdTextRows(mEpDescDataDic, miCount, &ReadStringData);
}
