/*
 * Builds a lookup from Korean text to its two translations.
 */
#include "game/data/DictionaryTable.h"

const DictionaryData* DictionaryTable::Get(const std::string& korText) const {
    return FindRow(mDictionaryDataDic, korText);
}

bool DictionaryTable::SetData() {
    return BuildRows<DictionaryData>(
        mDictionaryDataDic, miCount, 3,
        [](DictionaryData& data, TextFields& line) {
            // Each ReadText takes the front field, so these three reads must stay in column order
            // or the languages swap.
            data.mKorText = ReadText(line);
            data.maText[0] = ReadText(line);
            data.maText[1] = ReadText(line);
            return true;
        },
        &DictionaryData::mKorText);
}
