/*
 * Checks which addresses may be opened and what happens to them afterwards. An accepted address is
 * recorded and, if an opener is installed, handed to it; a refused one is logged and goes no
 * further. Both the opener and the record are process-wide, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/Browser.h"

namespace {

struct Browser : ::testing::Test {
    void SetUp() override { platform::ClearOpenedUrls(); }
    // The opener is removed here because a test may install a lambda holding references to its own
    // locals, which are gone by now.
    void TearDown() override {
        platform::SetUrlOpener(nullptr);
        platform::ClearOpenedUrls();
    }
};

TEST_F(Browser, OnlyPlainHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme must be lowercase https and a host must follow it. User info, spaces and control
    // characters are refused as well.
    const Case cases[] = {
        {"https://www.tarselquillon.example/", true},
        {"https://www.tarselquillon.example/faq", true},
        {"https://host.example?x=1#top", true},
        {"http://www.tarselquillon.example/", false},
        {"HTTPS://host.example/", false},
        {"ftp://host.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///faq", false},
        {"https://user@host.example/", false},
        {"https://host.example/a b", false},
        {"https://host.example/\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Starting from an empty record makes the expected count exactly 1 or 0 for each case.
        platform::ClearOpenedUrls();
        engine::LogCapture log;
        std::string why;
        EXPECT_EQ(platform::IsOpenableUrl(c.url, &why), c.ok) << why;
        EXPECT_EQ(platform::OpenUrl(c.url), c.ok);
        EXPECT_EQ(platform::OpenedUrls().size(), c.ok ? 1u : 0u);
        EXPECT_EQ(log.Contains("refused to open"), !c.ok);
    }
}

TEST_F(Browser, WithoutAnOpenerTheAddressIsRecordedAndWithOneItIsHandedOn) {
    EXPECT_TRUE(platform::OpenUrl("https://a.example/"));
    std::vector<std::string> handed;
    bool answer = true;
    platform::SetUrlOpener([&](const std::string& url) {
        handed.push_back(url);
        return answer;
    });
    EXPECT_TRUE(platform::OpenUrl("https://b.example/"));
    answer = false;
    engine::LogCapture log;
    EXPECT_FALSE(platform::OpenUrl("https://c.example/"));
    EXPECT_TRUE(log.Contains("could not open"));
    EXPECT_FALSE(platform::OpenUrl("http://d.example/"));
    // The opener's false answer makes OpenUrl fail, yet c.example stays recorded; d.example was
    // refused earlier and appears in neither list.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://b.example/", "https://c.example/"}));
    EXPECT_EQ(platform::OpenedUrls(),
              (std::vector<std::string>{"https://a.example/", "https://b.example/", "https://c.example/"}));
}

TEST_F(Browser, KeepsTheLast32Addresses) {
    for (int i = 0; i < 40; ++i) platform::OpenUrl("https://h.example/" + std::to_string(i));
    const auto opened = platform::OpenedUrls();
    ASSERT_EQ(opened.size(), 32u);
    // Of the addresses 0 to 39 the oldest 8 are dropped, so 8 is now the first.
    EXPECT_EQ(opened.front(), "https://h.example/8");
    EXPECT_EQ(opened.back(), "https://h.example/39");
}

}  // namespace
