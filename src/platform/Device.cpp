/*
 * Answers locale, network and identity questions from settings, the environment and the data
 * folder. Culture picks the locale, and both FormatDateTime and CompareStrings ask it afresh on
 * each call, so a changed setting takes effect at the next call. DeviceId goes through Files for
 * its stored value and keeps a copy in memory, tied to the data folder it belongs to.
 */
#include "platform/Device.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <locale>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "platform/Files.h"

namespace platform {

namespace {

// Uppercase digits fail too: only the exact form DeviceId writes is accepted.
bool IsDeviceId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::locale Device::Culture() {
    const std::string name = engine::Settings::GetString("device.culture");
    // A locale is costly to make: the last one is kept while its name, and for the environment's one
    // the variables it reads, stay the same.
    std::string key = name;
    if (name.empty())
        for (const char* var : {"LC_ALL", "LC_COLLATE", "LC_CTYPE", "LC_MONETARY", "LC_NUMERIC", "LC_TIME",
                                "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(var);
            // The '\0' parts one variable from the next, and "\x01" marks an unset one, so LANG
            // unset and LANG set to nothing give different keys.
            key += '\0';
            key += value ? value : "\x01";
        }
    static std::string cachedKey;
    static std::locale cached = std::locale::classic();
    static bool have = false;
    if (have && key == cachedKey) return cached;
    std::locale made = std::locale::classic();
    try {
        made = name.empty() ? std::locale("") : std::locale(name);
    } catch (const std::exception&) {
        static bool warned = false;
        if (!warned) engine::LogWarning("device: unknown culture \"" + name + "\", using the classic one");
        warned = true;
    }
    // The classic fallback is kept under the failing name as well, so an unknown culture costs one
    // failed construction, not one per call.
    cached = made;
    cachedKey = std::move(key);
    have = true;
    return made;
}

std::string Device::FormatDateTime(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    const std::locale culture = Culture();
    // The classic locale writes a two-digit year; the invariant form keeps all four.
    const std::string name = culture.name();
    // The prefix test takes in names such as "C.UTF-8".
    const bool classic = name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
    if (classic) {
        char text[64];
        // tm_mon counts from 0 and tm_year from 1900: 5 March 2024 is held as 2 and 124 and comes
        // out as 03/05/2024.
        std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
        return text;
    }
    std::ostringstream out;
    out.imbue(culture);
    out << std::put_time(&tm, "%x %X");
    return out.str();
}

int Device::CompareStrings(std::string_view a, std::string_view b) {
    const std::locale culture = Culture();  // the facet lives as long as its locale
    const auto& collate = std::use_facet<std::collate<char>>(culture);
    return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

bool Device::IsNetworkReachable() {
    return engine::Settings::GetBool("device.networkReachable", true);
}

std::string Device::DeviceId() {
    constexpr const char* kFile = "device-id";
    static std::string cached;
    static std::filesystem::path cachedFor;
    if (!cached.empty() && cachedFor == engine::Paths::DataDir()) return cached;
    std::string id = Files::Read(kFile).value_or("");
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
    // A missing or blank file gets a new id silently; only text that is present but malformed is
    // logged.
    if (!IsDeviceId(id)) {
        if (!id.empty()) engine::LogWarning("device: the stored device id is malformed; making a new one");
        std::random_device rd;
        std::ostringstream hex;
        // setw holds for one output only, so it is set again for each number. Padding keeps the
        // length fixed: 0x1a2b gives 00001a2b, and four such groups make the 32 digits IsDeviceId
        // wants.
        for (int i = 0; i < 4; ++i) hex << std::hex << std::setw(8) << std::setfill('0') << rd();
        id = hex.str();
        engine::Paths::EnsureDataDir();
        if (!Files::WriteAtomic(kFile, id)) engine::LogError("device: cannot keep the device id");
    }
    // Kept even when the write failed, so the id stays the same for this run while the data folder
    // does.
    cached = id;
    cachedFor = engine::Paths::DataDir();
    return id;
}

}  // namespace platform
