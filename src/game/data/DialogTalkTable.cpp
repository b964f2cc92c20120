/*
 * Fills a map from talk id to line out of two-column rows, then lets a second file replace the
 * texts of ids already there.
 */
#include "game/data/DialogTalkTable.h"

const DialogData* DialogTalkTable::Get(const std::string& id) const {
    return FindRow(mDialogDataDic, id);
}

void DialogTalkTable::ReadStringData(DialogData& data, TextFields& line) {
    data.mId = ReadText(line);
    data.mDialog = ReadText(line);
}

bool DialogTalkTable::SetData() {
    return BuildIdTextRows(mDialogDataDic, miCount, &ReadStringData);
}

bool DialogTalkTable::SetLanguageData(const std::string&) {
    for (TextFields& line : mStringArrayList) {
        if (!RequireFields(line, 2)) return false;
        const std::string id = ReadText(line);
        auto it = mDialogDataDic.find(id);
        if (it == mDialogDataDic.end())
            return Fail(line.LineNo(), "the id \"" + id + "\" is not in the table");
        // Rows changed before a line fails keep their new text, since this loop undoes nothing.
        it->second.mDialog = ReadText(line);
    }
    return true;
}
