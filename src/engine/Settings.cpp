/*
 * Holds one process-wide JSON tree and looks values up in it by dotted key. Load and Set replace
 * the whole tree and advance the generation; the typed getters go through Find and return the
 * fallback when a key is missing or its value has another type.
 */
#include "engine/Settings.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace {
// Created on first use, so static initialisers elsewhere can call it. Until something is loaded it
// is an empty object and lookups give their fallbacks.
nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}
std::string& LoadedPath() {
    static std::string path;
    return path;
}
uint64_t gGeneration = 1;
}  // namespace

bool Settings::Load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        const std::string msg = "settings file " + path + ": " + why;
        LogError(msg);
        if (error) *error = msg;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    std::stringstream ss;
    ss << in.rdbuf();
    // The false turns off exceptions: bad input comes back as a discarded value. Parsing into a
    // local leaves the previous settings, path and generation untouched on failure.
    nlohmann::json parsed = nlohmann::json::parse(ss.str(), nullptr, false);
    if (parsed.is_discarded()) return fail("is not valid JSON");
    if (!parsed.is_object()) return fail("must hold a JSON object");
    Values() = std::move(parsed);
    LoadedPath() = path;
    ++gGeneration;
    return true;
}

void Settings::Set(nlohmann::json values) {
    Values() = std::move(values);
    LoadedPath() = "<memory>";
    ++gGeneration;
}

uint64_t Settings::Generation() {
    return gGeneration;
}

const nlohmann::json& Settings::Json() {
    return Values();
}
const std::string& Settings::Path() {
    return LoadedPath();
}

// For "gamesService.leaderboardId" the first dot is at 12, so the first part is "gamesService" and
// the next starts at 13; with no further dot, that node is the result. A member whose own name
// contains a dot cannot be reached. The pointer leads into the shared tree, so it must not be kept
// across a Load or Set.
const nlohmann::json* Settings::Find(const std::string& key) {
    const nlohmann::json* node = &Values();
    size_t start = 0;
    while (true) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

bool Settings::Has(const std::string& key) {
    return Find(key) != nullptr;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) {
    auto* v = Find(key);
    if (!v || !v->is_number_integer()) return fallback;
    // Unsigned values are compared as unsigned, because a huge one read as int64_t could turn
    // negative and seem to fit. 3000000000 exceeds 2147483647, so it gives the fallback.
    const bool fits = v->is_number_unsigned()
                          ? v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : v->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                v->get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        LogError("settings: \"" + key + "\" is a number outside the 32-bit whole numbers; " +
                 std::to_string(fallback) + " is used instead");
        return fallback;
    }
    return v->get<int>();
}

// Whole numbers are accepted too: 3 reads as 3.0, whereas GetInt refuses 3.0.
double Settings::GetDouble(const std::string& key, double fallback) {
    auto* v = Find(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    auto* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace engine
