/*
 * Converts backend requests to JSON text and checked JSON answers to records. Each Read fills a
 * local record through the small field readers and returns it only if every check passed;
 * otherwise it returns nullopt, with the reason in why if the caller gave one. The shared "result"
 * field is checked first. Absent or null fields keep the record's defaults, so a missing optional
 * field doesn't refuse an answer.
 */
#include "game/backend/BackendRecords.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Returns false so that a reader can report and leave in one statement; why may be null.
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// An int field: absent keeps the default; a whole number outside the int range is refused.
bool ReadInt(const Json& j, const char* key, int& out, std::string* why) {
    // The contains test must come first, because operator[] on a const JSON object requires the
    // key to exist.
    if (!j.contains(key) || j[key].is_null()) return true;
    const Json& v = j[key];
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned, since a huge one could turn negative as
        // int64_t and pass. 2147483647 is accepted, 2147483648 refused.
        if (v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                   : (v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                      v.get<int64_t>() <= std::numeric_limits<int>::max())) {
            out = v.get<int>();
            return true;
        }
        return Fail(why, std::string("\"") + key + "\" is out of range");
    }
    return Fail(why, std::string("\"") + key + "\" is not a whole number");
}

bool ReadInt64(const Json& j, const char* key, int64_t& out, std::string* why) {
    if (!j.contains(key) || j[key].is_null()) return true;
    const Json& v = j[key];
    if (v.is_number_unsigned()) {
        // Unlike ReadInt, too large a value is capped, not refused: 9223372036854775808 becomes
        // 9223372036854775807.
        out = v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                  ? std::numeric_limits<int64_t>::max()
                  : v.get<int64_t>();
        return true;
    }
    if (v.is_number_integer()) {
        out = v.get<int64_t>();
        return true;
    }
    return Fail(why, std::string("\"") + key + "\" is not a whole number");
}

bool ReadText(const Json& j, const char* key, std::string& out, std::string* why) {
    if (!j.contains(key) || j[key].is_null()) return true;
    if (!j[key].is_string()) return Fail(why, std::string("\"") + key + "\" is not text");
    out = j[key].get<std::string>();
    return true;
}

bool ReadBase(const Json& j, ResponseObject& out, std::string* why) {
    if (!j.is_object()) return Fail(why, "the answer is not a JSON object");
    // The key has to be there, but a null "result" passes and leaves the default.
    if (!j.contains("result")) return Fail(why, "the answer has no \"result\"");
    return ReadInt(j, "result", out.result, why);
}

}  // namespace

std::string RequestConfig::ToJson() const {
    return nlohmann::ordered_json{{"packageName", packageName}}.dump();
}

std::string RequestCsNameCreate::ToJson() const {
    return nlohmann::ordered_json{{"packageName", packageName}}.dump();
}

std::string RequestCsReward::ToJson() const {
    // ordered_json keeps packageName before csName; the plain json type would sort csName first.
    return nlohmann::ordered_json{{"packageName", packageName}, {"csName", csName}}.dump();
}

std::optional<ResponseObject> ResponseObject::Read(const nlohmann::json& json, std::string* why) {
    ResponseObject r;
    if (!ReadBase(json, r, why)) return std::nullopt;
    return r;
}

std::optional<ResponseConfig> ResponseConfig::Read(const nlohmann::json& json, std::string* why) {
    ResponseConfig r;
    // The chain stops at the first failure, so why describes that field and later ones are not
    // read.
    if (!ReadBase(json, r, why) || !ReadInt(json, "percent", r.percent, why) ||
        !ReadInt(json, "bannerUID", r.bannerUID, why) || !ReadText(json, "bannerName", r.bannerName, why) ||
        !ReadText(json, "androidUrl", r.androidUrl, why) || !ReadText(json, "iosUrl", r.iosUrl, why) ||
        !ReadText(json, "bannerImage", r.bannerImage, why))
        return std::nullopt;
    return r;
}

std::optional<ResponseCsNameCreate> ResponseCsNameCreate::Read(const nlohmann::json& json, std::string* why) {
    ResponseCsNameCreate r;
    if (!ReadBase(json, r, why) || !ReadText(json, "csName", r.csName, why)) return std::nullopt;
    return r;
}

std::optional<ResponseCsReward> ResponseCsReward::Read(const nlohmann::json& json, std::string* why) {
    ResponseCsReward r;
    if (!ReadBase(json, r, why)) return std::nullopt;
    // No list is a valid answer without rewards, unlike a value of another type, which is refused
    // below.
    if (!json.contains("rewards") || json["rewards"].is_null()) return r;
    if (!json["rewards"].is_array()) {
        Fail(why, "\"rewards\" is not a list");
        return std::nullopt;
    }
    for (const Json& entry : json["rewards"]) {
        if (!entry.is_object()) {
            Fail(why, "a reward is not an object");
            return std::nullopt;
        }
        TypeValueObj reward;
        // One malformed reward refuses the whole answer, including rewards already read. An entry
        // lacking "type" or "value" is still added, with the default in that place.
        if (!ReadText(entry, "type", reward.type, why) || !ReadInt64(entry, "value", reward.value, why))
            return std::nullopt;
        r.rewards.push_back(std::move(reward));
    }
    return r;
}
