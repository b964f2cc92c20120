// An enciphered text table (the built ones are the seeds) as a TextAsset through TextParse and every
// id-to-text table under the settings' key. The mutator works on the deciphered text. Checked: the lines
// are the text split at LF, CR and CR LF, fields at TAB with "|" a line feed; each table holds, in id
// order, the first row per id of the lines before the first short one, its count is its row count, a
// load fails exactly when the text does not decipher or a line is short, and the talk table's overlay
// of the same file gives each id the text of its last line.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FuzzSupport.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/DictionaryTable.h"
#include "game/data/EpisodeDescTable.h"
#include "game/data/EpisodeTitleTable.h"
#include "game/data/MessageTable.h"
#include "game/data/MissionDescTable.h"
#include "game/data/MissionTitleTable.h"
#include "game/data/TextParse.h"

namespace {

using fuzzsupport::Fail;

std::string gKey;

// The plain text under the table key, or nullopt when the input does not decipher.
std::optional<std::string> Decipher(const std::vector<uint8_t>& cipher) {
    std::vector<uint8_t> plain;
    if (!platform::Crypto::DesCbcDecrypt(gKey, gKey, cipher, plain)) return std::nullopt;
    return std::string(plain.begin(), plain.end());
}

// The plain text split into lines, each split into fields as the tables read them.
std::vector<std::vector<std::string>> ReferenceLines(std::string text) {
    std::vector<std::vector<std::string>> out;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::string normal;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            normal += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            normal += text[i];
        }
    }
    if (!normal.empty() && normal.back() != '\n') normal += '\n';
    std::vector<std::string> fields(1);
    for (char c : normal) {
        if (c == '\n') {
            out.push_back(std::move(fields));
            fields.assign(1, std::string());
        } else if (c == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += c == '|' ? '\n' : c;
        }
    }
    return out;
}

// What a table of `columns` columns keyed by its first field holds: the first row per id of the lines
// before the first short one; `complete` is false when there is such a line.
std::map<std::string, std::vector<std::string>> ExpectedRows(
    const std::vector<std::vector<std::string>>& lines, size_t columns, bool& complete) {
    std::map<std::string, std::vector<std::string>> rows;
    complete = true;
    for (const auto& line : lines) {
        if (line.size() < columns) {
            complete = false;
            break;
        }
        rows.try_emplace(line[0], line.begin(), line.begin() + static_cast<long>(columns));
    }
    return rows;
}

template <class Table, class Row>
void CheckTable(const char* name, const TextAsset& asset, bool parsed,
                const std::vector<std::vector<std::string>>& lines, size_t columns,
                std::function<std::vector<std::string>(const std::string&, const Row&)> fields) {
    Table table;
    const bool ok = table.LoadFile(asset);
    bool complete = false;
    std::map<std::string, std::vector<std::string>> expected;
    if (parsed) expected = ExpectedRows(lines, columns, complete);
    if (ok != (parsed && complete)) Fail(std::string(name) + ": load result does not match the lines");
    if (ok != table.LoadError().empty()) Fail(std::string(name) + ": load result and load error disagree");
    const auto& dic = table.GetDic();
    if (table.miCount != static_cast<int>(dic.size()) || dic.size() != expected.size())
        Fail(std::string(name) + ": row count " + std::to_string(table.miCount) + ", " +
             std::to_string(dic.size()) + " rows, " + std::to_string(expected.size()) + " expected");
    for (const auto& [id, row] : dic) {
        auto it = expected.find(id);
        if (it == expected.end() || fields(id, row) != it->second)
            Fail(std::string(name) + ": row \"" + id + "\" is not the first line of its id");
        if (table.Get(id) != &row) Fail(std::string(name) + ": Get does not find row \"" + id + "\"");
    }
}

template <class Row>
std::function<std::vector<std::string>(const std::string&, const Row&)> IdText(std::string Row::*text) {
    return [text](const std::string& key, const Row& row) {
        if (row.mId != key) Fail("a row is filed under another id");
        return std::vector<std::string>{row.mId, row.*text};
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gKey = fuzzsupport::LoadSettings();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzzsupport::MutateEnciphered(gKey, data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> cipher(data, data + size);
    const TextAsset asset = TextAsset::FromBytes("Table/Fuzz_Kor", cipher);
    // Deciphered once: the reference lines and the UTF-8 check both read it.
    const std::optional<std::string> plain = Decipher(cipher);
    const bool deciphers = plain.has_value();
    const std::vector<std::vector<std::string>> reference =
        deciphers ? ReferenceLines(*plain) : std::vector<std::vector<std::string>>{};

    // The lines as TextParse splits them.
    TextParse parse;
    TextLineList lines;
    const bool parsed = parse.MakeStringList2(asset, lines);
    const bool utf8 = !deciphers || TextParse::IsUtf8(*plain);
    if (parsed != (deciphers && utf8)) Fail("MakeStringList2 result does not match the text");
    if (parsed) {
        if (lines.size() != reference.size()) Fail("line count differs from the text's");
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].LineNo() != i + 1) Fail("line numbers do not count the lines");
            if (lines[i].All() != reference[i]) Fail("line " + std::to_string(i + 1) + " split differently");
        }
    } else if (!lines.empty() && !deciphers) {
        Fail("lines from a text that does not decipher");
    }

    CheckTable<MessageTable, MessageData>("MessageTable", asset, parsed, reference, 2,
                                          IdText(&MessageData::mMessage));
    CheckTable<MissionTitleTable, MissionTitleData>("MissionTitleTable", asset, parsed, reference, 2,
                                                    IdText(&MissionTitleData::mData));
    CheckTable<EpisodeTitleTable, EpisodeTitleData>("EpisodeTitleTable", asset, parsed, reference, 2,
                                                    IdText(&EpisodeTitleData::mData));
    CheckTable<MissionDescTable, MissionDescData>("MissionDescTable", asset, parsed, reference, 2,
                                                  IdText(&MissionDescData::mData));
    CheckTable<EpisodeDescTable, EpisodeDescData>("EpisodeDescTable", asset, parsed, reference, 2,
                                                  IdText(&EpisodeDescData::mData));
    CheckTable<DialogTalkTable, DialogData>("DialogTalkTable", asset, parsed, reference, 2,
                                            IdText(&DialogData::mDialog));
    CheckTable<DictionaryTable, DictionaryData>(
        "DictionaryTable", asset, parsed, reference, 3,
        [](const std::string& key, const DictionaryData& row) {
            if (row.mKorText != key) Fail("a dictionary row is filed under another text");
            return std::vector<std::string>{row.mKorText, row.maText[0], row.maText[1]};
        });

    // The talk table's overlay with the same file: every id is there, the last line of each id wins.
    DialogTalkTable talk;
    if (talk.LoadFile(asset)) {
        if (!talk.LoadLanguageFile(asset, "Eng")) Fail("the overlay of a table's own file fails");
        std::unordered_map<std::string, std::string> last;
        for (const auto& line : reference) last[line[0]] = line[1];
        if (talk.GetDic().size() != last.size()) Fail("the overlay changed the row count");
        for (const auto& [id, text] : last) {
            const DialogData* row = talk.Get(id);
            if (!row || row->mDialog != text) Fail("the overlay did not give \"" + id + "\" its last text");
        }
    }
    return 0;
}
