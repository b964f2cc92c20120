#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// The records of the backend's protocol. Requests are written as compact JSON objects, keys in field
// order. Answers are read by field name: a missing field keeps its default, but an answer that is no
// object, has no int "result", or a field of the wrong kind is refused (nullopt, with the reason).

struct RequestConfig {
    std::string packageName;
    std::string ToJson() const;
};

struct RequestCsNameCreate {
    std::string packageName;
    std::string ToJson() const;
};

struct RequestCsReward {
    std::string packageName;
    std::string csName;
    std::string ToJson() const;
};

struct ResponseObject {
    int result = 0;
    static std::optional<ResponseObject> Read(const nlohmann::json& json, std::string* why);
};

struct ResponseConfig : ResponseObject {
    int percent = 0;
    int bannerUID = 0;
    std::string bannerName;
    std::string androidUrl;
    std::string iosUrl;
    std::string bannerImage;
    static std::optional<ResponseConfig> Read(const nlohmann::json& json, std::string* why);
};

struct ResponseCsNameCreate : ResponseObject {
    std::string csName;
    static std::optional<ResponseCsNameCreate> Read(const nlohmann::json& json, std::string* why);
};

struct TypeValueObj {
    std::string type;
    // Any whole number the answer holds, so one outside the int range is seen and refused, not cut.
    int64_t value = 0;
};

struct ResponseCsReward : ResponseObject {
    std::vector<TypeValueObj> rewards;
    static std::optional<ResponseCsReward> Read(const nlohmann::json& json, std::string* why);
};
