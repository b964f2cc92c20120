/*
 * Turns the two-column lines that TextParse leaves in mStringArrayList into a map by id, then lets
 * a language file replace the motions of rows already there.
 */
#include "game/data/TalkMotionTable.h"

const TalkMotionData* TalkMotionTable::Get(const std::string& id) const {
    return FindRow(mTalkMotionDic, id);
}

void TalkMotionTable::ReadStringData(TalkMotionData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mData = ReadText(line);
}

bool TalkMotionTable::SetData() {
    return BuildIdTextRowsSkippingShort(mTalkMotionDic, miCount, &ReadStringData);
}

bool TalkMotionTable::SetLanguageData(const std::string&) {
    return OverlayIdText(mTalkMotionDic, &TalkMotionData::mData);
}
