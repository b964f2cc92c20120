/*
 * Feeds small voice-line texts to the parser and checks the records, the stamp text and the faults
 * that come back. A good text is read through the lookups by key and by speaker name, while a bad
 * one must give a single fault that starts with the file name and the line it stems from. The
 * speaker lines shared by the cases come first in a text because a voice line may name only a
 * speaker given above it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoiceLines.h"

namespace {
const std::string kSpeakers = "speaker low variant m3 pitch 30 speed 140\nspeaker high pitch 70\n";
}

TEST(VoiceLines, ReadsSpeakersAndLines) {
    VoiceLines v;
    v.Parse("lines.txt",
            "# voices\n" + kSpeakers + "\nVoice_A low en Hello there, friend!  \r\nVoice_B high ko 안녕\n");
    ASSERT_TRUE(v.Ok()) << v.Errors()[0];
    ASSERT_EQ(v.Lines().size(), 2u);
    const auto* a = v.Find("Voice_A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->speaker, "low");
    EXPECT_EQ(a->language, "en");
    EXPECT_EQ(a->text, "Hello there, friend!");
    EXPECT_EQ(a->line, 5);
    EXPECT_EQ(v.FindSpeaker("low")->variant, "m3");
    // No speed was given for high, so 160 is the default.
    EXPECT_EQ(v.FindSpeaker("high")->speed, 160);
    EXPECT_EQ(v.Find("Voice_B")->text, "안녕");
    // The stamp follows the words, the language and the speaker's voice.
    VoiceLines w;
    w.Parse("lines.txt",
            "speaker low variant m3 pitch 31 speed 140\nspeaker high pitch 70\nVoice_A low en Hello there, "
            "friend!\n");
    EXPECT_NE(v.Canonical(*a), w.Canonical(*w.Find("Voice_A")));
    EXPECT_NE(v.Canonical(*a), v.Canonical(*v.Find("Voice_B")));
}

TEST(VoiceLines, RefusesBadLinesNamingFileAndLine) {
    struct Case {
        std::string text;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"Voice_A nobody en Hi\n", "lines.txt:1: unknown speaker 'nobody'"},
        {"Voice_A low en Hi\n" + kSpeakers, "lines.txt:1: unknown speaker 'low'"},
        {kSpeakers + "Voice_A low en\n", "lines.txt:3: a line is: KEY SPEAKER LANGUAGE TEXT"},
        {kSpeakers + "Voice_A low e/n Hi\n", "lines.txt:3: 'e/n' is not a language name"},
        {kSpeakers + "Voice-A low en Hi\n", "lines.txt:3: a line starts with its key"},
        {kSpeakers + "Voice_A low en Hi\nVoice_A high en Ho\n",
         "lines.txt:4: Voice_A is already given at line 3"},
        {kSpeakers + "Voice_A low en " + std::string(301, 'a') + "\n",
         "lines.txt:3: the text is longer than 300 bytes"},
        {kSpeakers + "Voice_A low en Hi\x01there\n", "lines.txt:3: a control character"},
        {"speaker low pitch 100\n", "lines.txt:1: pitch is a whole number 0..99"},
        {"speaker low speed fast\n", "lines.txt:1: speed is a whole number 80..400"},
        {"speaker low variant m3;rm\n", "lines.txt:1: variant is an espeak-ng variant name"},
        {"speaker low volume 3\n", "lines.txt:1: unknown speaker setting 'volume'"},
        {"speaker low pitch\n", "lines.txt:1: pitch needs a value"},
        {"speaker\n", "lines.txt:1: speaker needs a plain name"},
        {kSpeakers + "speaker low pitch 20\n", "lines.txt:3: speaker low is already given at line 1"},
    };
    for (const auto& c : cases) {
        VoiceLines v;
        v.Parse("lines.txt", c.text);
        SCOPED_TRACE(c.text);
        // Asserted rather than expected because the next line indexes the first fault. It also
        // shows that a text with speakers but no voice line is no fault in itself.
        ASSERT_EQ(v.Errors().size(), 1u);
        EXPECT_NE(v.Errors()[0].find(c.fault), std::string::npos) << v.Errors()[0];
    }
}
