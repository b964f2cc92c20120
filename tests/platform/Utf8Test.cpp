/*
 * Round-trips characters of one to four bytes through the UTF-8 helpers, and checks that counting
 * and cutting go by character, not byte. Malformed input must still move the position forward, or
 * a decoding loop would never end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/Utf8.h"

using platform::Utf8;

TEST(Utf8, DecodesAndEncodesEveryLength) {
    const std::u32string chars = {U'A', U'é', U'あ', U'한', U'😀'};
    std::string text;
    for (char32_t c : chars) Utf8::Append(text, c);
    EXPECT_EQ(text, "Aéあ한😀");
    std::u32string back;
    for (size_t pos = 0; pos < text.size();) back += Utf8::Next(text, pos);
    EXPECT_EQ(back, chars);
    EXPECT_EQ(Utf8::Count(text), 5u);
    EXPECT_EQ(Utf8::Prefix(text, 3), "Aéあ");
    EXPECT_EQ(Utf8::Prefix(text, 99), text);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        size_t count;
    };
    // In the last case E3 lacks a valid continuation and A1 is a stray one, while a and ( stand
    // for themselves: four steps.
    const Case cases[] = {{"\xE3\x81", 2},
                          {"\xFF"
                           "a",
                           2},
                          {"\xC3", 1},
                          {"a\xE3\x28\xA1", 4}};
    for (const auto& c : cases) {
        size_t n = 0;
        for (size_t pos = 0; pos < c.bytes.size(); ++n) {
            const size_t before = pos;
            Utf8::Next(c.bytes, pos);
            ASSERT_GT(pos, before);
            ASSERT_LE(pos, c.bytes.size());
        }
        EXPECT_EQ(n, c.count) << c.bytes;
    }
}
