// A mutated database file opened as the preference store, read and written through it, then opened
// again: every write the store acknowledged must read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/Log.h"
#include "platform/PreferenceStore.h"

namespace {

using fuzzsupport::Fail;

// Set once at start-up and cleared before every input, so that one input's database does not carry
// over into the next run.
std::filesystem::path gDir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    // Every run writes and syncs a database.
    gDir = fuzzsupport::ScratchFolder("tq-fuzz-prefs");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::ClearFolder(gDir);
    const auto file = gDir / platform::PreferenceStore::kFileName;
    fuzzsupport::WriteFile(file, data, size);

    // Each flag keeps what its write returned and outlives the first store. A write that returned
    // false promises nothing, so its values are not compared later.
    bool intStored = false, batchStored = false, deleted = false;
    std::string deletedKey;
    {
        // The inner block destroys this store before the second one opens the same file, so the
        // checks compare against a fresh open.
        platform::PreferenceStore store;
        store.SetBusyTimeout(0);
        if (!store.Open(file)) return 0;
        size_t read = 0;
        for (const auto& key : store.Keys()) {
            // Every key goes through all three getters, whatever type it was stored as. An int of
            // 7, a string "abc" and a float of 0.5 would add 1, 3 and 1.
            read += static_cast<size_t>(store.GetInt(key) & 1) + store.GetString(key).size();
            read += store.GetFloat(key) > 0.0f;
        }
        if (read == 42) std::fprintf(stderr, " ");  // keeps the reads
        const auto keys = store.Keys();
        if (!keys.empty()) {
            // The delete comes before the writes, so a later write may bring the same key back.
            deletedKey = keys.front();
            deleted = store.DeleteKey(deletedKey);
        }
        intStored = store.SetInt("iCoin", 777);
        batchStored = store.Commit(platform::PreferenceStore::Batch()
                                       .SetInt("miStarNum_33", 3)
                                       .SetString("miStarNum_33_encryption_check", "abc")
                                       .SetFloat("fVolume", 0.5f));
        store.Save();
    }
    platform::PreferenceStore again;
    again.SetBusyTimeout(0);
    if (!again.Open(file)) {
        // Failing to open is a fault only if some write returned true.
        if (intStored || batchStored || deleted) Fail("acknowledged writes, then the store does not open");
        return 0;
    }
    if (intStored && again.GetInt("iCoin") != 777) Fail("acknowledged iCoin does not read back");
    if (batchStored &&
        (again.GetInt("miStarNum_33") != 3 || again.GetString("miStarNum_33_encryption_check") != "abc" ||
         again.GetFloat("fVolume") != 0.5f))
        Fail("acknowledged batch does not read back");
    // The four names written after the delete are exempt: if the first key was "fVolume", the
    // batch stored it again and finding it is right.
    if (deleted && deletedKey != "iCoin" && deletedKey != "miStarNum_33" &&
        deletedKey != "miStarNum_33_encryption_check" && deletedKey != "fVolume" && again.HasKey(deletedKey))
        Fail("acknowledged delete of " + deletedKey + " does not hold");
    return 0;
}
