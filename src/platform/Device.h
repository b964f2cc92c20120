#pragma once
#include <ctime>
#include <locale>
#include <string>
#include <string_view>

namespace platform {

// Facts about the device the game asks for.
class Device {
  public:
    // The current culture's locale: the environment's, or the one the settings key "device.culture"
    // names; the classic locale (warned once) for a name the system does not know.
    static std::locale Culture();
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
