#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PreferenceStore.h"

// The tamper-checked layer over the preference store that every saved profile value goes through. A key K
// is kept as three entries: K with the value in the clear, K + "_encryption_check" with the MD5 (32
// lowercase hex digits) of "<type>_<privateKey>_<keys[i]>_<value text>", and K + "_used_key" with i. A
// read whose check does not pass (a value, check or index edited by hand or removed, an index that is not
// a whole number or lies outside the list) answers the caller's default, silently. The three entries of a
// write are committed in one transaction, so a crash cannot leave a value without its check.
//
// The private key (22 letters and digits) and the 143 words are the settings "playerPrefs.privateKey" and
// "playerPrefs.keys" (never logged; their order is part of every stored profile). Each write draws the
// word index from the engine's shared random generator. Main thread only.
class EncryptedPlayerPrefs {
  public:
    EncryptedPlayerPrefs() = delete;

    static constexpr int kKeyCount = 143;
    static constexpr size_t kPrivateKeyLength = 22;
    static constexpr const char* kCheckSuffix = "_encryption_check";
    static constexpr const char* kIndexSuffix = "_used_key";

    // false (logged) when nothing was stored: the store refused the write, or the settings lack the
    // private key or the word list.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    // Several ints with their checks in one commit: all are stored or none.
    static bool SetInts(const std::vector<std::pair<std::string, int>>& values);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // Every write made while one lives (SetInt, SetFloat, SetString, SetInts, DeleteKey) is held and
    // committed in one transaction when the outermost one ends, so a kill keeps all of them or none.
    // Reads in the meantime see the held writes. A step that credits a reward and marks it taken
    // stores through one.
    class OneCommit {
      public:
        OneCommit();
        ~OneCommit();
        OneCommit(const OneCommit&) = delete;
        OneCommit& operator=(const OneCommit&) = delete;
    };

    // The settings hold a usable private key and word list, so writes can be stored (false is logged
    // once, without the values).
    static bool CanStore();

    // The plain entry is there (its check is not consulted).
    static bool HasKey(const std::string& key);
    // Removes K and its two companions together.
    static bool DeleteKey(const std::string& key);
    // Clears the whole preference store, plain keys of other code included.
    static bool DeleteAll();

    // 32 lowercase hex digits of the UTF-8 text's MD5.
    static std::string Md5(std::string_view text);
    // floor(value * 1000) as the general decimal text ("500", "1234", "-1").
    static std::string FloatText(float value);

  private:
    // Adds the check entries of the value text to the batch holding the value and commits them together.
    static bool SaveEncryption(const std::string& key, const char* type, const std::string& valueText,
                               platform::PreferenceStore::Batch& batch);
    // The check entries of one value added to a batch (secrets: the loaded key material).
    static void AddCheck(const std::string& key, const char* type, const std::string& valueText,
                         const void* secrets, platform::PreferenceStore::Batch& batch);
    // Commits a batch now, or holds it while a OneCommit lives.
    static bool Commit(platform::PreferenceStore::Batch& batch);
    static bool CheckEncryption(const std::string& key, const char* type, const std::string& valueText);
};
