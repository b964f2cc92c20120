/*
 * Checks MD5 and DES-CBC against published vectors, then padding, refusals and random bytes. The
 * hex helpers turn the printed vectors into raw bytes, as strings for keys and IVs and as byte
 * vectors for data. Encryption results are fed back into decryption, so each round trip covers
 * both directions.
 */
#include "platform/Crypto.h"

#include <gtest/gtest.h>

namespace {
using Bytes = platform::Crypto::Bytes;

Bytes FromHex(const std::string& hex) {
    Bytes out;
    // Takes two digits at a time; an odd last digit is dropped, and a pair that does not start
    // with a hex digit makes stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}
std::string Raw(const std::string& hex) {
    Bytes b = FromHex(hex);
    return std::string(b.begin(), b.end());
}
Bytes FromText(const std::string& s) { return Bytes(s.begin(), s.end()); }
}  // namespace

TEST(Md5, Rfc1321Vectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto& [in, want] : cases) EXPECT_EQ(platform::Crypto::Md5Hex(in), want) << in;
}

TEST(DesCbc, Fips81Vector) {
    // FIPS 81 CBC example; PKCS #7 adds one full block of 0x08 after the three blocks.
    const std::string key = Raw("0123456789abcdef"), iv = Raw("1234567890abcdef");
    // 24 characters are exactly three 8-byte blocks, so the padding block brings the cipher text
    // to 32 bytes. Only the first 24 are compared with the published result.
    const Bytes plain = FromText("Now is the time for all ");
    Bytes cipher;
    ASSERT_TRUE(platform::Crypto::DesCbcEncrypt(key, iv, plain, cipher));
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 24), FromHex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"));
    Bytes back;
    ASSERT_TRUE(platform::Crypto::DesCbcDecrypt(key, iv, cipher, back));
    EXPECT_EQ(back, plain);
}

TEST(DesCbc, RoundTripsEveryPaddingLength) {
    const std::string key = "Qu1llTbl";
    // The range crosses two block boundaries: 7 bytes give 8, 8 give 16 and 17 give 24. The fill
    // byte is 'a' or higher, so it cannot be mistaken for a padding value of 1 to 8.
    for (size_t n = 0; n <= 17; ++n) {
        Bytes plain(n, static_cast<uint8_t>('a' + n)), cipher, back;
        ASSERT_TRUE(platform::Crypto::DesCbcEncrypt(key, key, plain, cipher));
        EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8);
        ASSERT_TRUE(platform::Crypto::DesCbcDecrypt(key, key, cipher, back));
        EXPECT_EQ(back, plain);
    }
}

TEST(DesCbc, RefusesBadInput) {
    const std::string key = "Qu1llTbl";
    Bytes cipher, out;
    std::string error;
    EXPECT_FALSE(platform::Crypto::DesCbcDecrypt(key, key, Bytes(7, 1), out, &error));
    EXPECT_NE(error.find("multiple of 8"), std::string::npos);
    EXPECT_FALSE(platform::Crypto::DesCbcDecrypt(key, key, Bytes(), out, &error));
    EXPECT_FALSE(platform::Crypto::DesCbcEncrypt("short", key, Bytes(3, 1), cipher, &error));

    ASSERT_TRUE(platform::Crypto::DesCbcEncrypt(key, key, FromText("hello"), cipher));
    // CBC carries no integrity check, so a wrong key shows up only when the decrypted end is not
    // valid padding.
    EXPECT_FALSE(platform::Crypto::DesCbcDecrypt("Wr0ngKey", "Wr0ngKey", cipher, out, &error));
    EXPECT_NE(error.find("padding"), std::string::npos);
}

TEST(RandomBytes, GivesTheCountAskedForAndDiffersEachTime) {
    platform::Crypto::Bytes a, b, none;
    ASSERT_TRUE(platform::Crypto::RandomBytes(32, a));
    ASSERT_TRUE(platform::Crypto::RandomBytes(32, b));
    EXPECT_EQ(a.size(), 32u);
    // Two equal 32-byte draws are too unlikely to make this check flaky.
    EXPECT_NE(a, b);
    ASSERT_TRUE(platform::Crypto::RandomBytes(0, none));
    EXPECT_TRUE(none.empty());
    // A large request is filled completely (getrandom may return short reads).
    platform::Crypto::Bytes big;
    ASSERT_TRUE(platform::Crypto::RandomBytes(1 << 20, big));
    size_t zeros = 0;
    for (uint8_t v : big) zeros += v == 0;
    // Random data has about 1 zero in 256 bytes, 4096 in this megabyte. The limit of 16384 leaves
    // ample room for chance but catches a large stretch left at zero.
    EXPECT_LT(zeros, big.size() / 64);
}
