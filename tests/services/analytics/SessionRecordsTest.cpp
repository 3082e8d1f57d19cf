#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "services/analytics/SessionRecords.h"

namespace hh::services {
namespace {

// A device or an SDK may hand over any bytes; the post goes out with them replaced instead of failing.
TEST(SessionRecords, StringsThatAreNotUtf8ArePostedWithTheBadBytesReplaced) {
    AppData app;
    app.device_model = std::string("Phone \xff\xfe");
    app.session = SessionData{};
    AdData ad;
    ad.revenue = 0.5f;
    ad.network_name = std::string("Net\xc3");
    app.session->ads_rewarded.push_back(ad);
    const nlohmann::json posted = nlohmann::json::parse(PostedText(app));
    EXPECT_EQ(posted["device_model"], "Phone \xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(posted["session"]["ads_rewarded"][0]["network_name"], "Net\xef\xbf\xbd");
    EXPECT_EQ(posted["session"]["ads_rewarded"][0]["revenue"], 0.5);
}

} // namespace
} // namespace hh::services
