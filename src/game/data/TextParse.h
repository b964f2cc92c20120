#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/data/TextAsset.h"
#include "game/data/TextFields.h"

// Base of every enciphered text table. A table resource is DES-CBC ciphertext (PKCS #7 padding; key
// and IV both the 8 ASCII bytes of the key) of UTF-8 text (a leading BOM skipped): lines end with LF,
// CR or CR LF, fields are split at every TAB, and "|" in a field is a line feed. There is no header,
// comment, quoting or other escape. The concrete table's row builder (SetData) turns the lines into
// records; the first row per id wins.
class TextParse {
  public:
    // The key is the setting "textTableKey".
    TextParse();
    explicit TextParse(std::string desKey);
    virtual ~TextParse() = default;
    TextParse(const TextParse&) = delete;
    TextParse& operator=(const TextParse&) = delete;

    // MakeStringList, then SetData. false when the data is faulty: the load stops there, rows built
    // before stay, and LoadError() names the resource and line (also logged at error level).
    bool LoadFile(const TextAsset& asset);
    // MakeStringList, then SetLanguageData with the language.
    bool LoadLanguageFile(const TextAsset& asset, const std::string& language);

    // Deciphers and parses the resource into a new mStringArrayList.
    bool MakeStringList(const TextAsset& asset);
    // Appends one line's fields to mStringArrayList.
    void ParseString(std::string_view line, size_t lineNo);
    // The same deciphering and parsing into `out`, leaving mStringArrayList alone (a row builder reads
    // other files with it while it walks its own lines).
    bool MakeStringList2(const TextAsset& asset, TextLineList& out);
    static void ParseString2(TextLineList& list, std::string_view line, size_t lineNo);

    // Calls f(line, lineNo) for each line of plain text (a leading BOM skipped; LF, CR or CR LF end a
    // line; a final line end adds no line). Stops and returns false when f does.
    static bool ForEachLine(std::string_view text, const std::function<bool(std::string_view, size_t)>& f);
    // Splits deciphered text into lines and fields (no deciphering). false with the reason and line
    // for text that is not UTF-8.
    static bool ParseText(std::string_view text, TextLineList& out, size_t* badLine = nullptr);
    static bool IsUtf8(std::string_view text);
    // A key is 8 ASCII characters (no NUL).
    static bool IsValidKey(std::string_view key);
    // A decimal integer: optional white space, optional sign, digits, optional white space, in range.
    static bool ParseInt(std::string_view text, int& out);

    // Empty after a good load; else "<path> line <n>: <what>" or "<path>: <what>".
    const std::string& LoadError() const { return mLoadError; }
    const std::string& SourcePath() const { return mSourcePath; }

  protected:
    // The row builder; the base builds nothing. false stops the load (after Fail has said why).
    virtual bool SetData();
    // Language overlay of LoadLanguageFile; the base does nothing.
    virtual bool SetLanguageData(const std::string& language);

    // Row-builder helpers. Each false return has recorded the error with the line's number.
    bool RequireFields(const TextFields& line, size_t columns);
    bool ReadInt(TextFields& line, int& out);
    static std::string ReadText(TextFields& line) { return line.Empty() ? std::string() : line.Pop(); }
    bool Fail(size_t lineNo, const std::string& what);
    // The record with the id in a table's map, or nullptr (const when the map is).
    template <class Map, class Id>
    static auto FindRow(Map& map, const Id& id) -> decltype(&map.find(id)->second) {
        auto it = map.find(id);
        return it == map.end() ? nullptr : &it->second;
    }
    // The row hand-over every table follows: empties the map and the count, then for each line in file
    // order checks it has `columns` fields, lets read(record, line) take them, and keeps the record
    // unless its key(record) is already in the map (the first row per id wins; no message).
    template <class Record, class Map, class Read, class Key>
    bool BuildRows(Map& map, int& count, size_t columns, Read read, Key key) {
        map.clear();
        count = 0;
        for (TextFields& line : mStringArrayList) {
            if (!RequireFields(line, columns)) return false;
            Record record;
            if (!read(record, line)) return false;
            auto id = std::invoke(key, record);
            if (map.try_emplace(std::move(id), std::move(record)).second) ++count;
        }
        return true;
    }
    // The hand-over of the two-column tables: id, then text, taken by the table's ReadStringData.
    template <class Record, class Map>
    bool BuildIdTextRows(Map& map, int& count, void (*read)(Record&, TextFields&)) {
        return BuildRows<Record>(
            map, count, 2,
            [read](Record& record, TextFields& line) {
                read(record, line);
                return true;
            },
            &Record::mId);
    }
    // The same hand-over for tables whose short lines are data faults of their own: a line with fewer
    // than two fields is left out with a logged error ("<path> line <n>: ... left out") and the rest is
    // read.
    template <class Record, class Map>
    bool BuildIdTextRowsSkippingShort(Map& map, int& count, void (*read)(Record&, TextFields&)) {
        map.clear();
        count = 0;
        for (TextFields& line : mStringArrayList) {
            if (line.Count() < 2) {
                LogShortLine(line);
                continue;
            }
            Record record;
            read(record, line);
            auto id = record.mId;
            if (map.try_emplace(std::move(id), std::move(record)).second) ++count;
        }
        return true;
    }
    void LogShortLine(const TextFields& line) const;
    // The language overlay of the two-column tables: each line's id must already be a row, whose text
    // field becomes the line's second field.
    template <class Map, class Text>
    bool OverlayIdText(Map& map, Text text) {
        for (TextFields& line : mStringArrayList) {
            if (!RequireFields(line, 2)) return false;
            const std::string id = ReadText(line);
            auto it = map.find(id);
            if (it == map.end()) return Fail(line.LineNo(), "the id \"" + id + "\" is not in the table");
            std::invoke(text, it->second) = ReadText(line);
        }
        return true;
    }
    bool FailAt(const std::string& path, size_t lineNo, const std::string& what);

    TextLineList mStringArrayList;
    std::string mDESKey;

  private:
    bool Decipher(const TextAsset& asset, TextLineList& out);

    std::string mSourcePath;
    std::string mLoadError;
};
