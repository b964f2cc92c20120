/*
 * Formats a time as local text; a result too long for the buffer comes back empty.
 */
#include "engine/LocalTime.h"

namespace engine {

std::string LocalTimeText(std::time_t when, const char* pattern) {
    std::tm tm{};
    localtime_r(&when, &tm);
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, pattern, &tm);
    return std::string(text, n);
}

}  // namespace engine
