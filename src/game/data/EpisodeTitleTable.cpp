/*
 * Reads id and title rows through the shared two-column builder, so that a title is found by exact
 * id.
 */
#include "game/data/EpisodeTitleTable.h"

const EpisodeTitleData* EpisodeTitleTable::Get(const std::string& id) const {
    return FindRow(mEpTitleDataDic, id);
}

void EpisodeTitleTable::ReadStringData(EpisodeTitleData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mData = ReadText(line);
}

bool EpisodeTitleTable::SetData() {
    return BuildIdTextRows(mEpTitleDataDic, miCount, &ReadStringData);
}
