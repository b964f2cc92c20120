/*
 * Reads a script of speakers and the lines they say, checking each entry as it comes. Parse goes
 * through the text once: a speaker line adds to mSpeakers, any other line that is not blank or a
 * comment is taken as KEY SPEAKER LANGUAGE TEXT, and a speaker must be defined before a line uses
 * it. A faulty entry adds to mErrors and is left out while the rest is still read. Speakers and
 * lines stay across calls, so a later text can use earlier speakers. Canonical joins a line with
 * its speaker's settings again.
 */
#include "VoiceLines.h"

#include <cctype>
#include <charconv>
#include <map>

namespace {

// Also drops the '\r' of a Windows line end. The result is a view into the caller's text, not a
// copy.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The next word of s (moved past it and the blanks after it).
std::string_view NextWord(std::string_view& s) {
    // Expects no blanks in front, or the word would be empty. At the end of the text both the word
    // and the rest are empty, which is how callers notice a missing part.
    size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
    std::string_view word = s.substr(0, end);
    s = Trim(s.substr(end));
    return word;
}

// An empty word is not plain, so a missing name or key fails here as well.
bool Plain(std::string_view s, bool allowDash) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (allowDash && c == '-')))
            return false;
    return true;
}

}  // namespace

void VoiceLines::Fault(const std::string& file, int line, const std::string& what) {
    mErrors.push_back(file + ":" + std::to_string(line) + ": " + what);
}

// The pointer goes into mLines and may dangle once a later Parse adds a line.
const VoiceLines::Line* VoiceLines::Find(std::string_view key) const {
    for (const auto& l : mLines)
        if (l.key == key) return &l;
    return nullptr;
}

const VoiceLines::Speaker* VoiceLines::FindSpeaker(std::string_view name) const {
    for (const auto& s : mSpeakers)
        if (s.name == name) return &s;
    return nullptr;
}

void VoiceLines::Parse(const std::string& file, std::string_view text) {
    // Maps each accepted key to its line number, starting with the lines kept by earlier calls.
    std::map<std::string, int, std::less<>> keys;
    for (const auto& l : mLines) keys.emplace(l.key, l.line);
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view rest = Trim(text.substr(pos, eol - pos));
        pos = eol + 1;
        ++lineNo;
        // A '#' counts as a comment only at the start of the line; further on it belongs to the
        // spoken text.
        if (rest.empty() || rest.front() == '#') continue;
        for (char c : rest)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                // Emptying rest makes the test after the loop skip the line, so it gets one fault
                // however many control characters it holds. Bytes of UTF-8 text pass, because the
                // cast makes them 128 or more.
                Fault(file, lineNo, "a control character in the line");
                rest = {};
                break;
            }
        if (rest.empty()) continue;
        // The word speaker is reserved: it cannot be the key of a line.
        const std::string_view head = NextWord(rest);
        if (head == "speaker") {
            Speaker s;
            s.line = lineNo;
            s.name = std::string(NextWord(rest));
            bool ok = Plain(s.name, false);
            if (!ok) Fault(file, lineNo, "speaker needs a plain name");
            // Settings come in pairs of name and value. The first fault ends the loop and the
            // speaker is not kept; settings not named keep the defaults of Speaker.
            while (ok && !rest.empty()) {
                const std::string_view name = NextWord(rest);
                const std::string_view value = NextWord(rest);
                // A name at the very end of the line has no partner, so its value comes back
                // empty.
                if (value.empty()) {
                    Fault(file, lineNo, std::string(name) + " needs a value");
                    ok = false;
                } else if (name == "variant") {
                    s.variant = std::string(value);
                    if (!Plain(value, false)) {
                        Fault(file, lineNo, "variant is an espeak-ng variant name such as m3 or f2");
                        ok = false;
                    }
                } else if (name == "pitch" || name == "speed") {
                    int v = -1;
                    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
                    const bool pitch = name == "pitch";
                    const int low = pitch ? 0 : 80, high = pitch ? 99 : 400;
                    // The end test refuses trailing characters, so "50x" and "50.5" fail although
                    // both begin with a number.
                    if (ec != std::errc() || end != value.data() + value.size() || v < low || v > high) {
                        Fault(file, lineNo,
                              std::string(name) + " is a whole number " + std::to_string(low) + ".." +
                                  std::to_string(high));
                        ok = false;
                    } else {
                        (pitch ? s.pitch : s.speed) = v;
                    }
                } else {
                    Fault(file, lineNo,
                          "unknown speaker setting '" + std::string(name) + "' (variant, pitch, speed)");
                    ok = false;
                }
            }
            // Searches the speakers of earlier calls too. It runs before the push, or the speaker
            // would find itself.
            if (ok && FindSpeaker(s.name)) {
                Fault(file, lineNo,
                      "speaker " + s.name + " is already given at line " +
                          std::to_string(FindSpeaker(s.name)->line));
                ok = false;
            }
            if (ok) mSpeakers.push_back(s);
            continue;
        }
        Line l;
        l.line = lineNo;
        l.key = std::string(head);
        l.speaker = std::string(NextWord(rest));
        l.language = std::string(NextWord(rest));
        // What is left after three words is the text, with its inner spacing kept: "Greet guide en
        // Well met" gives key Greet, speaker guide, language en and text "Well met".
        l.text = std::string(rest);
        // The tests form one chain, so a line gets at most one of these faults. The empty text is
        // tested before the speaker, so a line that is too short is told its form instead of being
        // blamed for a missing name.
        if (!Plain(l.key, false)) {
            Fault(file, lineNo, "a line starts with its key (letters, digits, _)");
        } else if (l.text.empty()) {
            Fault(file, lineNo, "a line is: KEY SPEAKER LANGUAGE TEXT");
        } else if (!FindSpeaker(l.speaker)) {
            Fault(file, lineNo, "unknown speaker '" + l.speaker + "' (define it with a speaker line above)");
        } else if (!Plain(l.language, true) || l.language.size() > 12) {
            // The dash is allowed here for names such as en-us.
            Fault(file, lineNo, "'" + l.language + "' is not a language name such as en, ko or ja");
        } else if (l.text.size() > 300) {
            // Counts bytes, not letters: a Korean syllable takes 3 bytes in UTF-8, so 100 of them
            // fill the limit.
            Fault(file, lineNo, "the text is longer than 300 bytes: a voice line is short");
        } else if (auto it = keys.find(l.key); it != keys.end()) {
            Fault(file, lineNo, l.key + " is already given at line " + std::to_string(it->second));
        } else {
            // The key is taken only when the line is accepted, so a faulty line does not block a
            // corrected one below it.
            keys.emplace(l.key, lineNo);
            mLines.push_back(l);
        }
    }
}

// The speaker's settings are part of the text, so a new pitch changes the result for all lines of
// that speaker. Line numbers are left out, so moving a line changes nothing.
std::string VoiceLines::Canonical(const Line& line) const {
    const Speaker* s = FindSpeaker(line.speaker);
    std::string out = "voice " + line.key + "\nlanguage " + line.language + "\ntext " + line.text + "\n";
    if (s)
        out += "speaker " + s->name + " " + s->variant + " " + std::to_string(s->pitch) + " " +
               std::to_string(s->speed) + "\n";
    return out;
}
