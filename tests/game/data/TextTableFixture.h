#pragma once
// Text tables made in memory for tests: plain text enciphered under a test key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/TextAsset.h"
#include "platform/Crypto.h"

namespace texttest {

inline const std::string kKey = "T3stK3y!";

inline TextAsset Asset(const std::string& plain, const std::string& path = "Table/Test") {
    engine::Bytes out;
    platform::Crypto::DesCbcEncrypt(kKey, kKey, engine::Bytes(plain.begin(), plain.end()), out);
    return TextAsset::FromBytes(path, std::move(out));
}

// A table of type T loaded from plain text; the test fails when it does not load.
template <class T>
std::unique_ptr<T> Table(const std::string& plain) {
    auto table = std::make_unique<T>(kKey);
    if (!table->LoadFile(Asset(plain))) ADD_FAILURE() << table->LoadError();
    return table;
}

}  // namespace texttest
