/*
 * Checks the device id, the reachability setting, and culture-dependent dates and string order.
 * Each test depends on process-wide state (data folder, settings or time zone), so it replaces
 * that state for a scope and restores it afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "support/ScopedSettings.h"
#include "support/TempDir.h"

using platform::Device;

TEST(Device, IdIsStablePerDataFolderAndRemadeWhenMalformed) {
    std::string first;
    {
        testsupport::ScopedDataDir data;
        first = Device::DeviceId();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
        // The second call must return the id that the first one stored, not make another.
        EXPECT_EQ(Device::DeviceId(), first);
        EXPECT_EQ(platform::Files::Read("device-id").value_or(""), first);
    }
    testsupport::ScopedDataDir other;
    const std::string second = Device::DeviceId();
    EXPECT_NE(second, first);
    // A tampered file is replaced, not trusted.
    testsupport::ScopedDataDir third;
    ASSERT_TRUE(platform::Files::WriteAtomic("device-id", "not an id"));
    engine::LogCapture log;
    const std::string remade = Device::DeviceId();
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_TRUE(log.Contains("malformed"));
    EXPECT_EQ(platform::Files::Read("device-id").value_or(""), remade);
}

TEST(Device, NetworkReachabilityFollowsTheSetting) {
    {
        testsupport::ScopedSettings s(nlohmann::json{{"device", {{"networkReachable", false}}}});
        EXPECT_FALSE(Device::IsNetworkReachable());
    }
    testsupport::ScopedSettings s(nlohmann::json{{"device", {{"networkReachable", true}}}});
    EXPECT_TRUE(Device::IsNetworkReachable());
}

TEST(Device, DateTimeAndComparisonFollowTheCulture) {
    const char* oldTz = getenv("TZ");
    // Copied because the pointer from getenv may become invalid once setenv changes the variable.
    std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    {
        testsupport::ScopedSettings s(nlohmann::json{{"device", {{"culture", "C"}}}});
        // 365 days lead to 1 January 1971, and 3723 s are 1 h, 2 min and 3 s.
        EXPECT_EQ(Device::FormatDateTime(86400 * 365 + 3723), "01/01/1971 01:02:03");
        // Year one stays apart from 2001.
        std::tm first{};
        // tm_year counts from 1900, so year one is -1899.
        first.tm_year = 1 - 1900;
        first.tm_mday = 1;
        EXPECT_EQ(Device::FormatDateTime(timegm(&first)), "01/01/0001 00:00:00");
        // The C culture compares byte values: 'B' is 66 and 'a' is 97, so capitals come first.
        EXPECT_LT(Device::CompareStrings("B", "a"), 0);
        EXPECT_GT(Device::CompareStrings("b", "a"), 0);
        EXPECT_EQ(Device::CompareStrings("same", "same"), 0);
    }
    {
        testsupport::ScopedSettings s(nlohmann::json{{"device", {{"culture", "xx_NOWHERE"}}}});
        engine::LogCapture log;
        EXPECT_EQ(Device::FormatDateTime(0), "01/01/1970 00:00:00");
    }
    // An unset TZ means the system's local zone while an empty one means UTC, so the two cases are
    // restored differently.
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
