/*
 * Turns an enciphered resource into lines of fields and hands them to a table's own row builder.
 * LoadFile and LoadLanguageFile both run MakeStringList first, which copies the lines from a
 * process-wide memo or has Decipher decrypt, check and split the bytes; the virtual SetData or
 * SetLanguageData then consumes mStringArrayList, which is emptied afterwards. Failures go through
 * FailAt, which keeps the first message until the next load clears it. The memo is shared by all
 * tables, so it is only touched under gDecipheredLock.
 */
#include "game/data/TextParse.h"

#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Crypto.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence starting at s[i], 0 when it is not a well-formed one.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    // Bytes are read as unsigned, since a plain char may be negative and would spoil the mask and
    // range tests.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; this also keeps the loop below
    // inside s.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts with cp 0x02, then 0x82, then
        // 0x20AC, and 3 is returned.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms (C0 80 gives cp 0, below min 0x80), values past the Unicode range and
    // UTF-16 surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// The lines of each table deciphered before, by path: the same bytes under the same key give the
// same lines, so a table loaded again (every run of an in-process playtest) is only copied. Only good
// loads are kept, so a faulty table logs again every load.
struct Deciphered {
    std::string key;
    // Held, not just pointed at, so the address cannot be reused by other bytes and the pointer
    // test in SameBytes stays reliable.
    std::shared_ptr<const engine::Bytes> bytes;
    TextLineList lines;
};
std::mutex gDecipheredLock;
std::unordered_map<std::string, std::shared_ptr<const Deciphered>> gDeciphered;

// The pointer test comes first because TextAsset::Load returns the same object for an unchanged
// file; the full comparison runs only for distinct buffers.
bool SameBytes(const std::shared_ptr<const engine::Bytes>& a, const std::shared_ptr<const engine::Bytes>& b) {
    return a == b || (a && b && *a == *b);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

TextParse::TextParse() : mDESKey(engine::Settings::GetString("textTableKey")) {}

TextParse::TextParse(std::string desKey) : mDESKey(std::move(desKey)) {}

bool TextParse::LoadFile(const TextAsset& asset) {
    // FailAt keeps an earlier message, so without this a reused table would report the error of
    // its previous load.
    mLoadError.clear();
    bool ok = MakeStringList(asset);
    if (ok) ok = SetData();
    // Covers a row builder that returned false without calling Fail, so a failed load still has a
    // message.
    if (!ok && mLoadError.empty()) mLoadError = asset.mPath + ": the rows could not be built";
    // The lines live only while the rows are built.
    TextLineList().swap(mStringArrayList);
    if (!ok) engine::LogError("Text table not loaded: " + mLoadError);
    return ok;
}

bool TextParse::LoadLanguageFile(const TextAsset& asset, const std::string& language) {
    mLoadError.clear();
    bool ok = MakeStringList(asset);
    if (ok) ok = SetLanguageData(language);
    if (!ok && mLoadError.empty()) mLoadError = asset.mPath + ": the language rows could not be applied";
    // Swapping with an empty list releases the memory as well, which clear() would not.
    TextLineList().swap(mStringArrayList);
    if (!ok) engine::LogError("Text table not loaded: " + mLoadError);
    return ok;
}

bool TextParse::MakeStringList(const TextAsset& asset) {
    mSourcePath = asset.mPath;
    // Without bytes or a valid key the memo is passed over, so that Decipher reports the reason.
    if (asset.mBytes && IsValidKey(mDESKey)) {
        std::shared_ptr<const Deciphered> known;
        {
            // The lock covers only the copy of the pointer. The entry stays alive through known
            // even if another thread replaces it while the lines are compared and copied.
            const std::lock_guard lock(gDecipheredLock);
            if (auto it = gDeciphered.find(asset.mPath); it != gDeciphered.end()) known = it->second;
        }
        if (known && known->key == mDESKey && SameBytes(known->bytes, asset.mBytes)) {
            // A copy, because row builders move the fields out with Pop and the memo must stay
            // whole for the next load.
            mStringArrayList = known->lines;
            return true;
        }
    }
    TextLineList lines;
    const bool ok = Decipher(asset, lines);
    if (ok) {
        // The memo takes its own copy of the lines before they are moved into mStringArrayList
        // below.
        auto memo = std::make_shared<Deciphered>(Deciphered{mDESKey, asset.mBytes, lines});
        const std::lock_guard lock(gDecipheredLock);
        gDeciphered.insert_or_assign(asset.mPath, std::move(memo));
    }
    // Stored on failure too: after a bad line this holds the lines before it, so callers must look
    // at the result first.
    mStringArrayList = std::move(lines);
    return ok;
}

void TextParse::ParseString(std::string_view line, size_t lineNo) {
    ParseString2(mStringArrayList, line, lineNo);
}

// Goes past the memo and leaves mSourcePath alone, so later Fail calls still name the table being
// built, while errors in this resource carry its own path.
bool TextParse::MakeStringList2(const TextAsset& asset, TextLineList& out) {
    out.clear();
    return Decipher(asset, out);
}

// An empty field still counts: "a", TAB, TAB, "b|c" gives "a", "" and "b", line feed, "c". An
// empty line gives one empty field, so a new line never has zero fields.
void TextParse::ParseString2(TextLineList& list, std::string_view line, size_t lineNo) {
    TextFields fields(lineNo);
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        std::string field(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        for (char& c : field) {
            if (c == '|') c = '\n';
        }
        fields.Push(std::move(field));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    list.push_back(std::move(fields));
}

// Empty lines are passed on and numbered: "a", CR LF, CR LF, "b" calls f with "a" as 1, "" as 2
// and "b" as 3.
bool TextParse::ForEachLine(std::string_view text, const std::function<bool(std::string_view, size_t)>& f) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    size_t lineNo = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        if (end == text.size()) end = std::string_view::npos;
        if (!f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
               ++lineNo))
            return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
        // Skips the LF of a CR LF pair, which would otherwise count as an extra empty line and
        // shift every later number.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return true;
}

bool TextParse::IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        // A run of plain ASCII needs no sequence read.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = Utf8SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool TextParse::IsValidKey(std::string_view key) {
    if (key.size() != 8) return false;
    for (char c : key) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') return false;
    }
    return true;
}

// Checking line by line is enough, as CR and LF bytes never occur inside a multi-byte sequence,
// and it gives the number of the bad line. Lines before it stay in out.
bool TextParse::ParseText(std::string_view text, TextLineList& out, size_t* badLine) {
    return ForEachLine(text, [&](std::string_view line, size_t lineNo) {
        if (!IsUtf8(line)) {
            if (badLine) *badLine = lineNo;
            return false;
        }
        ParseString2(out, line, lineNo);
        return true;
    });
}

bool TextParse::Decipher(const TextAsset& asset, TextLineList& out) {
    if (!asset.mBytes) return FailAt(asset.mPath, 0, "no such resource");
    if (!IsValidKey(mDESKey))
        return FailAt(asset.mPath, 0, "the setting textTableKey is not 8 ASCII characters");
    platform::Crypto::Bytes plain;
    std::string reason;
    // The key is passed twice because it also serves as the IV.
    if (!platform::Crypto::DesCbcDecrypt(mDESKey, mDESKey, *asset.mBytes, plain, &reason))
        return FailAt(asset.mPath, 0, "not a text table under the key (" + reason + ")");
    size_t badLine = 0;
    const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    if (!ParseText(text, out, &badLine)) return FailAt(asset.mPath, badLine, "not valid UTF-8");
    return true;
}

bool TextParse::ParseInt(std::string_view text, int& out) {
    // Most fields are a few plain digits: read at once, with no trim, sign or range to mind.
    if (!text.empty() && text.size() <= 9) {
        int value = 0;
        size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
        if (i == text.size()) {
            out = value;
            return true;
        }
    }
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign alone is no number; white space after the sign is refused by the digit loop.
    if (text.empty()) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value cannot overflow long long however long the text is.
        // The extra 1 lets 2147483648 through for "-2147483648"; the range test below refuses it
        // without the minus.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool TextParse::SetData() {
    return true;
}

bool TextParse::SetLanguageData(const std::string&) {
    return true;
}

// Counts only fields not yet taken, so call it before reading any. Extra fields are accepted.
bool TextParse::RequireFields(const TextFields& line, size_t columns) {
    if (line.Count() >= columns) return true;
    return Fail(line.LineNo(), std::to_string(line.Count()) + (line.Count() == 1 ? " field" : " fields") +
                                   ", the table has " + std::to_string(columns) + " columns");
}

bool TextParse::ReadInt(TextFields& line, int& out) {
    if (line.Empty()) return Fail(line.LineNo(), "a field is missing");
    // Worked out before Pop changes the count: with 5 fields and 3 left, the next is column 3.
    const size_t column = line.All().size() - line.Count() + 1;
    const std::string field = line.Pop();
    if (ParseInt(field, out)) return true;
    return Fail(line.LineNo(), "column " + std::to_string(column) + " \"" + field + "\" is not an integer");
}

// Logs directly instead of calling Fail, so mLoadError stays empty and the load can still succeed.
void TextParse::LogShortLine(const TextFields& line) const {
    engine::LogError(mSourcePath + " line " + std::to_string(line.LineNo()) + ": " +
                     std::to_string(line.Count()) + (line.Count() == 1 ? " field" : " fields") +
                     ", the table has 2 columns; the line is left out");
}

bool TextParse::Fail(size_t lineNo, const std::string& what) {
    return FailAt(mSourcePath, lineNo, what);
}

// Returns false so that callers can report and stop in one statement. Line number 0 means the
// whole resource, and the message then names no line.
bool TextParse::FailAt(const std::string& path, size_t lineNo, const std::string& what) {
    if (mLoadError.empty())
        mLoadError = lineNo > 0 ? path + " line " + std::to_string(lineNo) + ": " + what : path + ": " + what;
    return false;
}
