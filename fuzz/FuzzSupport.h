#pragma once
// Helpers the fuzz targets share: failing loudly, the settings' table key, enciphering, and a scratch
// folder in memory where there is one.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Crypto.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzzsupport {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Quiet log, the shipped settings; the table key they hold.
inline std::string LoadSettings() {
    engine::Log::SetStderr(false);
    std::string error;
    if (!engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json", &error)) Fail(error);
    return engine::Settings::GetString("textTableKey");
}

inline std::vector<uint8_t> Encipher(const std::string& key, std::string_view plain) {
    std::vector<uint8_t> out;
    if (!platform::Crypto::DesCbcEncrypt(key, key, std::vector<uint8_t>(plain.begin(), plain.end()), out))
        Fail("cannot encipher under the table key");
    return out;
}

// A fresh folder (removed at exit), under /dev/shm when there is one: every run writes files.
inline std::filesystem::path ScratchFolder(const char* name) {
    std::error_code ec;
    const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                    : std::filesystem::temp_directory_path();
    std::string tmpl = (base / (std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(tmpl.data())) Fail("no temp folder");
    static std::vector<std::filesystem::path> folders;
    if (folders.empty()) {
        std::atexit([] {
            std::error_code ec;
            for (const auto& f : folders) std::filesystem::remove_all(f, ec);
        });
    }
    folders.push_back(tmpl);
    return tmpl;
}

inline void ClearFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(e.path(), ec);
}

inline void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A mutator for enciphered inputs: mostly deciphers, mutates the plain text and enciphers it again, so
// the fuzzer reaches past the cipher; now and then mutates the enciphered bytes themselves.
inline size_t MutateEnciphered(const std::string& key, uint8_t* data, size_t size, size_t maxSize,
                               unsigned seed) {
    std::minstd_rand rng(seed);
    std::vector<uint8_t> plain;
    if (rng() % 8 != 0 &&
        platform::Crypto::DesCbcDecrypt(key, key, std::vector<uint8_t>(data, data + size), plain)) {
        // The padding adds 1 to 8 bytes.
        const size_t room = maxSize > 8 ? maxSize - 8 : 0;
        if (plain.size() <= room) {
            const size_t used = plain.size();
            plain.resize(room);
            plain.resize(LLVMFuzzerMutate(plain.data(), used, room));
            std::vector<uint8_t> cipher;
            if (platform::Crypto::DesCbcEncrypt(key, key, plain, cipher) && cipher.size() <= maxSize) {
                std::copy(cipher.begin(), cipher.end(), data);
                return cipher.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace fuzzsupport
