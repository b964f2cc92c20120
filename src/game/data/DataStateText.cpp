// The game manager's text lookups, which LM forwards to, and the life of the data tables it holds.
#include "engine/Log.h"
#include "game/data/CharacterMotionTable.h"
#include "game/data/DataState.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/DictionaryTable.h"
#include "game/data/EpisodeDescTable.h"
#include "game/data/EpisodeTitleTable.h"
#include "game/data/LM.h"
#include "game/data/MapTable.h"
#include "game/data/MessageTable.h"
#include "game/data/MissionDescTable.h"
#include "game/data/MissionTitleTable.h"
#include "game/data/StageTable.h"
#include "game/data/TalkMotionTable.h"

namespace {

const std::string kDictionaryNone = "[ff0000]none[-]";

// Every "[n]" becomes a line feed (the marker is matched exactly, letter case included).
std::string ReplaceLineMarks(const std::string& text) {
    size_t pos = text.find("[n]");
    if (pos == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (pos != std::string::npos) {
        out.append(text, start, pos - start);
        out.push_back('\n');
        start = pos + 3;
        pos = text.find("[n]", start);
    }
    out.append(text, start, std::string::npos);
    return out;
}

// The table of the country code: "Kr", "En", "Jp"; nullptr for any other code.
template <class Table>
const Table* PickTable(const std::string& country, const std::unique_ptr<Table>& kor,
                       const std::unique_ptr<Table>& eng, const std::unique_ptr<Table>& jpn, bool& known) {
    known = true;
    if (country == "Kr") return kor.get();
    if (country == "En") return eng.get();
    if (country == "Jp") return jpn.get();
    known = false;
    return nullptr;
}

// Steps of every id lookup: no or unknown country code gives "" silently; a found row its text with
// the line marks replaced; a missing one (also when its table is not loaded) "" and the log line.
template <class Table, class Text>
std::string Lookup(const std::string& country, const std::unique_ptr<Table>& kor,
                   const std::unique_ptr<Table>& eng, const std::unique_ptr<Table>& jpn,
                   const std::string& id, Text text, engine::LogLevel level, const char* missing) {
    bool known = false;
    const Table* table = PickTable(country, kor, eng, jpn, known);
    if (!known) return "";
    if (table) {
        if (const auto* row = table->Get(id)) return ReplaceLineMarks(std::invoke(text, *row));
    }
    engine::Log::Write(level, missing + id);
    return "";
}

// The dictionary's text of a Korean text in a language other than Korean, or the red "none".
std::string Translation(const DictionaryTable* dictionary, const std::string& korText, LanguageType type) {
    const int column = static_cast<int>(type) - 1;
    const DictionaryData* entry = dictionary ? dictionary->Get(korText) : nullptr;
    if (!entry || column < 0 || column >= static_cast<int>(entry->maText.size())) return kDictionaryNone;
    return entry->maText[column];
}

}  // namespace

DataState::DataState() = default;
DataState::~DataState() = default;

void DataState::SetLanguage(LanguageType type) {
    meCurLanguageType = type;
    mCountryStr = LM::GetLanguageTypeStr(type);
}

void DataState::LoadMessageTables() {
    auto load = [](const char* path) {
        auto table = std::make_unique<MessageTable>();
        table->LoadFile(TextAsset::Load(path));
        return table;
    };
    mMessageTable_Kor = load("Table/Message_Kor");
    mMessageTable_Eng = load("Table/Message_Eng");
    mMessageTable_Jpn = load("Table/Message_Jpn");
}

std::string DataState::GetMessageStr(const std::string& id) const {
    return Lookup(mCountryStr, mMessageTable_Kor, mMessageTable_Eng, mMessageTable_Jpn, id,
                  &MessageData::mMessage, engine::LogLevel::Error, "Missing Message String : ");
}

std::string DataState::GetDialogTalkStr(const std::string& id) const {
    return Lookup(mCountryStr, mDialogTalkTable_Kor, mDialogTalkTable_Eng, mDialogTalkTable_Jpn, id,
                  &DialogData::mDialog, engine::LogLevel::Debug, "Missing Dialog String : ");
}

std::string DataState::GetMissionTitleStr(const std::string& id) const {
    return Lookup(mCountryStr, mMissionTitleTable_Kor, mMissionTitleTable_Eng, mMissionTitleTable_Jpn, id,
                  &MissionTitleData::mData, engine::LogLevel::Debug, "Missing Dialog String : ");
}

std::string DataState::GetEpisodeTitleStr(const std::string& id) const {
    return Lookup(mCountryStr, mEpisodeTitleTable_Kor, mEpisodeTitleTable_Eng, mEpisodeTitleTable_Jpn, id,
                  &EpisodeTitleData::mData, engine::LogLevel::Debug, "Missing Dialog String : ");
}

std::string DataState::GetDictionaryStr(const std::string& korText) const {
    if (meCurLanguageType == LanguageType::Korean) return ReplaceLineMarks(korText);
    return ReplaceLineMarks(Translation(mDictionaryTable.get(), korText, meCurLanguageType));
}

std::string DataState::GetDictionaryStrByCountry(const std::string& korText) const {
    // With a Korean language type there is no dictionary column to read: the Korean text stands.
    if (mCountryStr == "Kr" || meCurLanguageType == LanguageType::Korean) return korText;
    return Translation(mDictionaryTable.get(), korText, meCurLanguageType);
}
