/*
 * Checks the texts that the statistics calls build and where they go. A handler plugged in by
 * plugHost() collects kind and text in m_sent, while LogCapture collects the log lines. An event
 * is logged whether or not a host is plugged in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "shell/UMengStatist.h"

namespace {

using Event = std::pair<int, std::string>;

class AnalyticsTest : public ::testing::Test {
protected:
    // The handler captures this fixture, so it must be removed before the fixture is destroyed,
    // also after a failed assertion.
    void TearDown() override { UMengStatist::setHostHandler(nullptr); }

    void plugHost() {
        UMengStatist::setHostHandler([this](int kind, const std::string& text) { m_sent.emplace_back(kind, text); });
    }

    std::vector<Event> m_sent;
};

TEST_F(AnalyticsTest, EventTextsReachTheHost) {
    plugHost();
    struct Case {
        std::function<void()> send;
        Event expected;
    } cases[] = {
        {[] { UMengStatist::startChapter(3); }, {4, "S,ch3"}},
        {[] { UMengStatist::endChapter(3); }, {4, "E,ch3"}},
        {[] { UMengStatist::failChapter(12); }, {4, "F,ch12"}},
        {[] { UMengStatist::startChapter(0); }, {4, "S,ch0"}},
        {[] { UMengStatist::useToolById(0); }, {5, "tool0,1,1.000000"}},
        {[] { UMengStatist::useToolById(3); }, {5, "tool3,1,1.000000"}},
        {[] { UMengStatist::sendTool("gift", 2, 0.5); }, {5, "gift,2,0.500000"}},
    };
    for (const Case& c : cases) {
        m_sent.clear();
        LogCapture log;
        c.send();
        ASSERT_EQ(m_sent.size(), 1u) << c.expected.second;
        EXPECT_EQ(m_sent[0], c.expected);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.expected.second});
    }
}

TEST_F(AnalyticsTest, WithoutHostTheEventIsLoggedAndDropped) {
    // Plugging a host in and taking it out again shows that a null handler really replaces the
    // earlier one: m_sent stays empty, and an error line follows the event in the log.
    plugHost();
    UMengStatist::setHostHandler(nullptr);
    EXPECT_FALSE(UMengStatist::hasHostHandler());
    LogCapture log;
    UMengStatist::startChapter(5);
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"S,ch5", "SendStatistics JNI ERROR"}));
}

}  // namespace
