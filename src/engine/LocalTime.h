#pragma once
#include <ctime>
#include <string>

namespace engine {

// `when` in the local time zone, written with a strftime pattern (at most 63 characters out).
std::string LocalTimeText(std::time_t when, const char* pattern);

}  // namespace engine
