/*
 * Checks that Base64 encoding matches known vectors, that decoding reverses it, and that bad
 * padding or foreign characters give no value.
 */
#include <gtest/gtest.h>

#include "platform/Base64.h"

using platform::Base64;

// RFC 4648, section 10.
TEST(Base64, PublishedVectorsBothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, coded] : vectors) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), coded);
        auto back = Base64::Decode(coded);
        ASSERT_TRUE(back.has_value()) << coded;
        EXPECT_EQ(std::string(back->begin(), back->end()), plain);
    }
}

TEST(Base64, AllByteValuesRoundTripAndLineBreaksAreSkipped) {
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    std::string coded = Base64::Encode(all);
    EXPECT_EQ(Base64::Decode(coded), all);
    // The later position goes first, so the insertion at 10 does not shift it.
    coded.insert(76, "\r\n");
    coded.insert(10, " ");
    EXPECT_EQ(Base64::Decode(coded), all);
}

TEST(Base64, MalformedTextIsRejected) {
    // Covers missing or excess padding, data after padding, and foreign characters; \x80 is
    // negative where char is signed, which matters for table lookups.
    for (const char* bad :
         {"Zg", "Zg=", "Z===", "Zm9", "Zg==Zg==", "Zm9v!", "Zg=a", "Zm=v", "====", "Zm9v\x80"}) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}
