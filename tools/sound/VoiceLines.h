#pragma once
// Reads our voice lines: who the speakers are and what each voice key says.
//
//   # a comment line
//   speaker tavrin variant m3 pitch 30 speed 135
//   speaker nerel variant f4 pitch 75 speed 190
//   Voice_FirstAccess nerel en Oh, hello! You found our little workshop!
//
// A line is its key, a speaker defined above it, the language of the text (an espeak-ng voice name
// such as en, ko or ja) and the text, the rest of the line. Every fault names its file and line.
#include <string>
#include <string_view>
#include <vector>

class VoiceLines {
  public:
    struct Speaker {
        std::string name;
        std::string variant;  // espeak-ng voice variant (m1..m7, f1..f5, ...)
        int pitch = 50;       // 0..99
        int speed = 160;      // words a minute, 80..400
        int line = 0;
    };
    struct Line {
        std::string key;
        std::string speaker;
        std::string language;
        std::string text;
        int line = 0;
    };

    void Parse(const std::string& file, std::string_view text);
    bool Ok() const { return mErrors.empty(); }
    const std::vector<std::string>& Errors() const { return mErrors; }
    const std::vector<Line>& Lines() const { return mLines; }
    const Line* Find(std::string_view key) const;
    const Speaker* FindSpeaker(std::string_view name) const;
    // A text that changes exactly when the line's clip does: its words, language and speaker.
    std::string Canonical(const Line& line) const;

  private:
    void Fault(const std::string& file, int line, const std::string& what);

    std::vector<Speaker> mSpeakers;
    std::vector<Line> mLines;
    std::vector<std::string> mErrors;
};
