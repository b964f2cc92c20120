/*
 * Wraps nettle's DES-CBC and MD5 and the kernel's random source. Both DES directions go through
 * SetUp, which checks the lengths, schedules the key and copies the IV; they then add or strip
 * PKCS #7 padding around the cipher call. Failures return false and fill error when the caller
 * passed one.
 */
#include "platform/Crypto.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

bool SetUp(std::string_view key, std::string_view iv, des_ctx& ctx, uint8_t ivBuf[DES_BLOCK_SIZE],
           std::string* error) {
    if (key.size() != DES_KEY_SIZE || iv.size() != DES_BLOCK_SIZE) {
        if (error) *error = "DES key and IV must be 8 bytes";
        return false;
    }
    // des_set_key reports weak keys but still schedules them; parity bits play no part in the cipher.
    des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data()));
    // nettle's CBC calls overwrite the IV with the last ciphertext block, so they work on this
    // copy and the caller's stays as it was.
    for (size_t i = 0; i < DES_BLOCK_SIZE; ++i) ivBuf[i] = static_cast<uint8_t>(iv[i]);
    return true;
}

}  // namespace

bool Crypto::DesCbcEncrypt(std::string_view key, std::string_view iv, const Bytes& plain, Bytes& out,
                           std::string* error) {
    des_ctx ctx;
    uint8_t ivBuf[DES_BLOCK_SIZE];
    if (!SetUp(key, iv, ctx, ivBuf, error)) return false;
    // Between 1 and 8, never 0: 5 bytes get three bytes of value 3, and 8 bytes get a whole extra
    // block of 8s. Decryption relies on there being a pad to read.
    const size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    // Copied before out is written, so plain and out may be the same buffer.
    Bytes padded(plain);
    padded.insert(padded.end(), pad, static_cast<uint8_t>(pad));
    out.assign(padded.size(), 0);
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, ivBuf, padded.size(),
                out.data(), padded.data());
    return true;
}

bool Crypto::DesCbcDecrypt(std::string_view key, std::string_view iv, const Bytes& cipher, Bytes& out,
                           std::string* error) {
    des_ctx ctx;
    uint8_t ivBuf[DES_BLOCK_SIZE];
    if (!SetUp(key, iv, ctx, ivBuf, error)) return false;
    // CBC works on whole blocks, and the padding check needs a last byte to read.
    if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) {
        if (error) *error = "ciphertext length " + std::to_string(cipher.size()) + " is not a positive multiple of 8";
        return false;
    }
    Bytes plain(cipher.size());
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, ivBuf, cipher.size(),
                plain.data(), cipher.data());
    const uint8_t pad = plain.back();
    // The range test comes first: it keeps the loop inside the last block. An ending of 3, 3, 3
    // drops three bytes; 2, 3, 3 is refused.
    bool ok = pad >= 1 && pad <= DES_BLOCK_SIZE;
    for (size_t i = 0; ok && i < pad; ++i) ok = plain[plain.size() - 1 - i] == pad;
    if (!ok) {
        if (error) *error = "bad PKCS #7 padding";
        return false;
    }
    plain.resize(plain.size() - pad);
    // Assigned only after the padding has passed, so a failed call leaves out unchanged.
    out = std::move(plain);
    return true;
}

std::string Crypto::Md5Hex(std::string_view data) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, data.size(), reinterpret_cast<const uint8_t*>(data.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(2 * MD5_DIGEST_SIZE);
    for (uint8_t b : digest) {
        // High half first and always two digits, so 10 becomes "0a" and the result is 32
        // characters long.
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

bool Crypto::RandomBytes(size_t count, Bytes& out, std::string* error) {
    out.assign(count, 0);
    size_t filled = 0;
    while (filled < count) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from what is already filled.
        const ssize_t got = getrandom(out.data() + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            if (error) *error = std::string("no random bytes: ") + std::strerror(errno);
            // Emptied so that a partly filled buffer is not taken for a key or IV.
            out.clear();
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace platform
