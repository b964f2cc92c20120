#pragma once
#include <ctime>
#include <string>
#include <string_view>

namespace platform {

// Facts about the device the game asks for.
class Device {
  public:
    // Local date and time in the current culture's usual form (the environment's LC_TIME; the
    // settings key "device.culture" names another locale, e.g. "ko_KR.UTF-8"). The classic "C"
    // locale gives the invariant form "MM/dd/yyyy HH:mm:ss".
    static std::string FormatDateTime(std::time_t when);
    // <0, 0, >0 as a sorts before, with or after b in the current culture's collation.
    static int CompareStrings(std::string_view a, std::string_view b);
    // The stand-in answers from the settings key "device.networkReachable" (true when absent).
    static bool IsNetworkReachable();
    // 32 lowercase hex digits, made once per data folder and kept in the file "device-id".
    static std::string DeviceId();
};

}  // namespace platform
