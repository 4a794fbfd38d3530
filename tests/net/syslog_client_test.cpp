/*
 * Checks which priority a log type gets in front of its line, and that a type without one is
 * refused. The fixture starts the client and fetches it through Ref, and the test collects what
 * the sender is given.
 */
#include "net/diagnostics/syslog_client.h"

#include <gtest/gtest.h>

#include "support/core/core_test.h"

namespace net {
namespace {

using framework::LogType;

class Syslog : public core::CoreTest {
protected:
    Syslog() {
        SyslogClient::ServerInit();
        Client = SyslogClient::Ref();
    }

    SyslogClient* Client = nullptr;
};

TEST_F(Syslog, GivesEachLogTypeItsSeverityAndRefusesAnUnknownOne) {
    ASSERT_NE(Client, nullptr);
    // Has to run before SetSender: with a sender in place a type without a priority throws, as
    // Trace does below.
    EXPECT_NO_THROW(Client->LogFormat(static_cast<LogType>(9), "nothing")) << "with no sender nothing is looked at";

    std::vector<std::string> sent;
    Client->SetSender([&](const std::string& message) { sent.push_back(message); });
    // The priority is the user facility (1) times 8 plus the severity.
    const std::pair<LogType, std::string> table[] = {
        {LogType::Error, "<11>"}, {LogType::Assert, "<9>"},     {LogType::Warning, "<12>"},
        {LogType::Log, "<14>"},   {LogType::Exception, "<11>"},
    };
    // For Error, 1 * 8 + 3 gives 11.
    for (const auto& [type, priority] : table) {
        sent.clear();
        Client->LogFormat(type, "line");
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent[0], priority + "[Local] [MT]line") << static_cast<int>(type);
    }
    sent.clear();
    EXPECT_THROW(Client->LogFormat(LogType::Trace, "line"), std::out_of_range);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace net
