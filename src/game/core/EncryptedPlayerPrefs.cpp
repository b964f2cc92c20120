/*
 * Stores each value next to a hash of it and hands back the caller's default when the two disagree
 * on reading. A setter puts the plain value in a batch, SaveEncryption adds the check entries, and
 * Commit passes the batch to the store or parks it in the shared Held state while a OneCommit is
 * open. Getters ask Held first, then the store followed by CheckEncryption. Without usable
 * settings the setters fail and reads of stored values give defaults, but deleting still works.
 */
#include "game/core/EncryptedPlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "platform/Crypto.h"

namespace {

using platform::PreferenceStore;

// The private key and the word list of the settings; null when either is missing or malformed (logged
// once, without the values).
struct Secrets {
    // Both point into the settings' JSON and own nothing, so LoadSecrets fetches them anew when
    // the settings' generation changes.
    const std::string* privateKey = nullptr;
    const nlohmann::json* keys = nullptr;
    // Does no range check of its own: AddCheck reduces the index modulo kKeyCount, and
    // CheckEncryption refuses one outside 0..142 first.
    const std::string& Word(int i) const {
        return (*keys)[static_cast<size_t>(i)].get_ref<const std::string&>();
    }
};

// The length is counted in bytes, so a character outside ASCII weighs more than one.
bool IsWord(const nlohmann::json& w) {
    if (!w.is_string()) return false;
    const auto& s = w.get_ref<const std::string&>();
    return s.size() >= 5 && s.size() <= 20;
}

// Fills the result only after every check has passed; on failure it is left as it was. One bad
// word rejects the whole list, since stored indexes refer to positions in it.
bool ReadSecrets(Secrets& out) {
    const nlohmann::json& all = engine::Settings::Json();
    const nlohmann::json* prefs = nullptr;
    if (all.is_object()) {
        auto it = all.find("playerPrefs");
        if (it != all.end() && it->is_object()) prefs = &*it;
    }
    const char* fault = nullptr;
    if (!prefs) {
        fault = "the settings have no \"playerPrefs\"";
    } else {
        auto key = prefs->find("privateKey");
        auto keys = prefs->find("keys");
        if (key == prefs->end() || !key->is_string() ||
            key->get_ref<const std::string&>().size() != EncryptedPlayerPrefs::kPrivateKeyLength) {
            fault = "\"playerPrefs.privateKey\" is not a text of 22 characters";
        } else if (keys == prefs->end() || !keys->is_array() ||
                   keys->size() != static_cast<size_t>(EncryptedPlayerPrefs::kKeyCount)) {
            fault = "\"playerPrefs.keys\" is not a list of 143 words";
        } else {
            for (const auto& w : *keys) {
                if (!IsWord(w)) {
                    fault = "a word of \"playerPrefs.keys\" is not a text of 5 to 20 characters";
                    break;
                }
            }
        }
        if (!fault) {
            out.privateKey = &key->get_ref<const std::string&>();
            out.keys = &*keys;
            return true;
        }
    }
    // Lasts for the whole run, so a different fault found after a later settings change is not
    // logged either.
    static bool told = false;
    if (!told) {
        told = true;
        engine::LogError(std::string("player prefs: ") + fault +
                         "; nothing is stored and every value reads as its default");
    }
    return false;
}

// The settings are read and checked again only after they changed (every write and read asks).
bool LoadSecrets(Secrets& out) {
    static uint64_t generation = 0;
    static Secrets read;
    static bool usable = false;
    if (generation != engine::Settings::Generation()) {
        // Cleared first, so a failed read cannot leave pointers into the former settings behind.
        read = Secrets();
        usable = ReadSecrets(read);
        generation = engine::Settings::Generation();
    }
    if (usable) out = read;
    return usable;
}

// Writing and checking both build their text here, so a change to the order or the separators
// would make the checks already stored fail. The type keeps equal value texts apart: the int 500
// and the float 0.5 both have the text "500" but start with "int_" and "float_".
std::string CheckText(const char* type, const Secrets& secrets, int index, const std::string& valueText) {
    std::string text = type;
    text += '_';
    text += *secrets.privateKey;
    text += '_';
    text += secrets.Word(index);
    text += '_';
    text += valueText;
    return text;
}

// The writes held by the open OneCommit scopes: the batch to commit and, per key, the value a read
// sees meanwhile (empty for a deleted key).
struct Held {
    // Number of OneCommit objects alive; 0 means that writes go straight to the store.
    int depth = 0;
    PreferenceStore::Batch batch;
    std::unordered_map<std::string, std::optional<PreferenceStore::Value>> values;
};
Held& Holding() {
    static Held held;
    return held;
}
// Has three answers: null when the key is not held and the store must be asked, a pointer to an
// empty optional when its deletion is held, or a pointer to the held value. The pointer must not
// be kept past the end of the outermost scope, which clears the map.
const std::optional<PreferenceStore::Value>* HeldValue(const std::string& key) {
    const Held& held = Holding();
    if (held.depth == 0) return nullptr;
    auto it = held.values.find(key);
    return it == held.values.end() ? nullptr : &it->second;
}

}  // namespace

EncryptedPlayerPrefs::OneCommit::OneCommit() {
    ++Holding().depth;
}

EncryptedPlayerPrefs::OneCommit::~OneCommit() {
    Held& held = Holding();
    // An inner scope only lowers the count; its writes wait for the outermost one.
    if (--held.depth > 0) return;
    // The held state is emptied before the store is called, so it is ready for the next scope
    // whether or not the commit succeeds.
    PreferenceStore::Batch batch = std::move(held.batch);
    held.batch = PreferenceStore::Batch();
    held.values.clear();
    // The setters have already returned true by now and a destructor returns nothing, so the log
    // is the one place where a failure shows.
    if (!batch.Empty() && !PreferenceStore::Shared().Commit(batch))
        engine::LogError("preferences: a held commit of " + std::to_string(batch.Size()) +
                         " entries was not stored");
}

std::string EncryptedPlayerPrefs::Md5(std::string_view text) {
    return platform::Crypto::Md5Hex(text);
}

// Rounds down, not towards zero: 1.2345 gives "1234", and -0.0005 gives "-1". Saving and checking
// both use this text, so a change here would invalidate stored floats whose text comes out
// differently.
std::string EncryptedPlayerPrefs::FloatText(float value) {
    const float f = std::floor(value * 1000.0f);
    // Answered by name before to_chars is reached, which would spell these values "nan" and "inf".
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    if (std::fabs(f) < 1e7f) {
        char text[16];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(f) + 0.0);  // no "-0"
        return text;
    }
    // Past seven digits the general format switches to the shortest exponent form ("1E+07").
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    std::string out(text, ec == std::errc() ? end : text);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

void EncryptedPlayerPrefs::AddCheck(const std::string& key, const char* type, const std::string& valueText,
                                    const void* secretsIn, PreferenceStore::Batch& batch) {
    // The parameter is untyped because Secrets exists only in this source file; callers must pass
    // the address of a loaded one.
    const Secrets& secrets = *static_cast<const Secrets*>(secretsIn);
    // A draw of 0.5 gives 71; the remainder brings a draw of exactly 1 from 143 back to 0.
    const int index = static_cast<int>(std::floor(engine::Random::Value() * kKeyCount)) % kKeyCount;
    batch.SetString(key + kCheckSuffix, Md5(CheckText(type, secrets, index, valueText)));
    batch.SetInt(key + kIndexSuffix, index);
}

bool EncryptedPlayerPrefs::SaveEncryption(const std::string& key, const char* type,
                                          const std::string& valueText, PreferenceStore::Batch& batch) {
    Secrets secrets;
    // Returns before anything is committed, so the value in the batch is dropped and the entries
    // already stored stay as they were.
    if (!LoadSecrets(secrets)) return false;
    AddCheck(key, type, valueText, &secrets, batch);
    return Commit(batch);
}

bool EncryptedPlayerPrefs::Commit(PreferenceStore::Batch& batch) {
    Held& held = Holding();
    if (held.depth == 0) return PreferenceStore::Shared().Commit(batch);
    // Must come before the append, which moves the batch away. A later write to the same key
    // replaces the value that reads see, and the check entries are recorded as well.
    for (const auto& op : batch.Ops()) held.values.insert_or_assign(op.key, op.value);
    held.batch.Append(std::move(batch));
    // Means held, not yet stored.
    return true;
}

bool EncryptedPlayerPrefs::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    Secrets secrets;
    if (!LoadSecrets(secrets)) return false;
    PreferenceStore::Batch batch;
    // Each value draws a word of its own, just as a single SetInt does.
    for (const auto& [key, value] : values) {
        batch.SetInt(key, value);
        AddCheck(key, "int", std::to_string(value), &secrets, batch);
    }
    return Commit(batch);
}

bool EncryptedPlayerPrefs::CheckEncryption(const std::string& key, const char* type,
                                           const std::string& valueText) {
    Secrets secrets;
    if (!LoadSecrets(secrets)) return false;
    const PreferenceStore& store = PreferenceStore::Shared();
    auto check = store.Get(key + kCheckSuffix);
    // The held type is tested first because std::get throws on a mismatch.
    if (!check || !std::holds_alternative<std::string>(*check)) return false;
    // A missing index, or one that is not a whole number, is refused as one outside the list is.
    auto stored = store.Get(key + kIndexSuffix);
    if (!stored || !std::holds_alternative<int>(*stored)) return false;
    const int index = std::get<int>(*stored);
    if (index < 0 || index >= kKeyCount) return false;
    return std::get<std::string>(*check) == Md5(CheckText(type, secrets, index, valueText));
}

// The type name and the value text must be the same as those GetInt passes to the check; the float
// and string pairs follow the same rule.
bool EncryptedPlayerPrefs::SetInt(const std::string& key, int value) {
    PreferenceStore::Batch batch;
    batch.SetInt(key, value);
    return SaveEncryption(key, "int", std::to_string(value), batch);
}

bool EncryptedPlayerPrefs::SetFloat(const std::string& key, float value) {
    PreferenceStore::Batch batch;
    batch.SetFloat(key, value);
    return SaveEncryption(key, "float", FloatText(value), batch);
}

bool EncryptedPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    PreferenceStore::Batch batch;
    batch.SetString(key, value);
    return SaveEncryption(key, "string", value, batch);
}

int EncryptedPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    // A held value was set in this run and is returned without a check. A held deletion, or a
    // value held under another type, gives the default.
    if (const auto* held = HeldValue(key))
        return *held && std::holds_alternative<int>(**held) ? std::get<int>(**held) : defaultValue;
    // An absent key yields the default here, and the result is the default again whether or not
    // the check passes.
    const int value = PreferenceStore::Shared().GetInt(key, defaultValue);
    return CheckEncryption(key, "int", std::to_string(value)) ? value : defaultValue;
}

float EncryptedPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    if (const auto* held = HeldValue(key))
        return *held && std::holds_alternative<float>(**held) ? std::get<float>(**held) : defaultValue;
    const float value = PreferenceStore::Shared().GetFloat(key, defaultValue);
    return CheckEncryption(key, "float", FloatText(value)) ? value : defaultValue;
}

std::string EncryptedPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    if (const auto* held = HeldValue(key))
        return *held && std::holds_alternative<std::string>(**held) ? std::get<std::string>(**held)
                                                                    : defaultValue;
    std::string value = PreferenceStore::Shared().GetString(key, defaultValue);
    return CheckEncryption(key, "string", value) ? value : defaultValue;
}

bool EncryptedPlayerPrefs::CanStore() {
    Secrets secrets;
    return LoadSecrets(secrets);
}

bool EncryptedPlayerPrefs::HasKey(const std::string& key) {
    if (const auto* held = HeldValue(key)) return held->has_value();
    return PreferenceStore::Shared().HasKey(key);
}

// Needs no key material, so entries can be removed even when CanStore is false.
bool EncryptedPlayerPrefs::DeleteKey(const std::string& key) {
    PreferenceStore::Batch batch;
    batch.DeleteKey(key).DeleteKey(key + kCheckSuffix).DeleteKey(key + kIndexSuffix);
    return Commit(batch);
}

// Acts on the store at once, even inside a OneCommit; writes already held stay held and are
// committed when the scope ends.
bool EncryptedPlayerPrefs::DeleteAll() {
    return PreferenceStore::Shared().DeleteAll();
}
