/*
 * Turns a tab-separated source into the enciphered bytes of a text table, and back again. Build
 * walks the source line by line, collects its faults in a list and gathers the rows into one plain
 * string, which is fit for Encipher only when that list is empty. Encipher and Decipher mirror
 * each other under one key. ReadKey fetches that key from the settings and puts it to the same
 * test as they do.
 */
#include "TextTableSource.h"

#include <map>

#include "engine/Settings.h"
#include "game/data/TextParse.h"
#include "platform/Crypto.h"

std::vector<std::string> TextTableSource::Build(const std::string& fileName, std::string_view source,
                                                const Options& options, std::string& plain) {
    std::vector<std::string> faults;
    plain.clear();
    const auto fault = [&](size_t lineNo, const std::string& what) {
        faults.push_back(fileName + ":" + std::to_string(lineNo) + ": " + what);
    };
    size_t columns = options.mColumns;
    bool headerPending = options.mHeader;
    std::map<std::string, size_t, std::less<>> firstLine;
    size_t lastLine = 0;
    TextParse::ForEachLine(source, [&](std::string_view line, size_t lineNo) {
        lastLine = lineNo;
        if (!TextParse::IsUtf8(line)) {
            fault(lineNo, "not valid UTF-8");
            return true;
        }
        if (line.empty()) {
            fault(lineNo, "empty line");
            return true;
        }
        TextLineList parsed;
        TextParse::ParseString2(parsed, line, lineNo);
        const std::vector<std::string>& fields = parsed.front().All();
        if (headerPending) {
            headerPending = false;
            // A header of three names sets the count to 3 when no count was given; a later row of
            // four fields is then reported as a stray TAB, one of two fields as a wrong count.
            if (columns == 0) {
                columns = fields.size();
            } else if (fields.size() != columns) {
                fault(lineNo, "the header names " + std::to_string(fields.size()) +
                                  " columns, the table has " + std::to_string(columns));
            }
            return true;
        }
        if (columns == 0) {
            fault(lineNo, "no column count: give a header line or --columns");
            return false;
        }
        if (fields.size() > columns) {
            fault(lineNo, "a TAB inside a field: " + std::to_string(fields.size()) +
                              " fields, the table has " + std::to_string(columns) + " columns");
        } else if (fields.size() < columns) {
            fault(lineNo, "wrong column count: " + std::to_string(fields.size()) + " fields, the table has " +
                              std::to_string(columns) + " columns");
        }
        // This runs even for a row with a wrong field count, so one line can yield two faults.
        if (options.mIds) {
            const std::string& id = fields.front();
            if (id.empty()) {
                fault(lineNo, "empty id");
            } else if (id.find('\n') != std::string::npos) {
                // The id comes from a single source line, so a line feed inside it can only be
                // what the parser made of a "|".
                fault(lineNo, "the id holds a \"|\"");
            } else if (auto [it, added] = firstLine.emplace(id, lineNo); !added) {
                fault(lineNo,
                      "duplicate id \"" + id + "\" (first on line " + std::to_string(it->second) + ")");
            }
        }
        // The raw line is kept rather than the parsed fields, so the game's parser meets the same
        // text as the source has. Rows with count or id faults are appended too.
        plain.append(line);
        plain.push_back('\n');
        return true;
    });
    // Still pending here means that no line got as far as the header step, as with an empty
    // source.
    if (headerPending) fault(lastLine, "no header line");
    return faults;
}

// Equal text and key give equal bytes, since the key also serves as IV. Padding always adds 1 to 8
// bytes: 16 bytes of text become 24.
bool TextTableSource::Encipher(std::string_view plain, std::string_view key, std::vector<uint8_t>& out,
                               std::string* error) {
    if (!TextParse::IsValidKey(key)) {
        if (error) *error = "the key is not 8 ASCII characters";
        return false;
    }
    const platform::Crypto::Bytes bytes(plain.begin(), plain.end());
    return platform::Crypto::DesCbcEncrypt(key, key, bytes, out, error);
}

bool TextTableSource::Decipher(const std::vector<uint8_t>& cipher, std::string_view key, std::string& plain,
                               std::string* error) {
    if (!TextParse::IsValidKey(key)) {
        if (error) *error = "the key is not 8 ASCII characters";
        return false;
    }
    platform::Crypto::Bytes bytes;
    if (!platform::Crypto::DesCbcDecrypt(key, key, cipher, bytes, error)) return false;
    // Assigned last, so the caller's string is unchanged on failure.
    plain.assign(bytes.begin(), bytes.end());
    return true;
}

// The file must be loaded first, because Has and GetString ask the shared engine::Settings and not
// the path. On a malformed value key has already been overwritten, so go by the result.
bool TextTableSource::ReadKey(const std::string& settingsPath, std::string& key, std::string* error) {
    if (!engine::Settings::Load(settingsPath, error)) return false;
    if (!engine::Settings::Has("textTableKey")) {
        if (error) *error = settingsPath + ": no setting textTableKey";
        return false;
    }
    key = engine::Settings::GetString("textTableKey");
    if (!TextParse::IsValidKey(key)) {
        if (error) *error = settingsPath + ": the setting textTableKey is not 8 ASCII characters";
        return false;
    }
    return true;
}
