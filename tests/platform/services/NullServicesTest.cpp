// An engine's services before the app or a test gives any: each slot holds a
// null service that answers no and keeps nothing, and a slot given nullptr
// goes back to it, so no component has to ask whether a service is there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/Adverts.h"
#include "platform/services/Analytics.h"
#include "platform/services/Config.h"
#include "platform/services/DebugLog.h"
#include "platform/services/LocalAdverts.h"
#include "platform/services/OsServices.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"
#include "platform/services/WebRequest.h"

namespace {

using platform::Services;

TEST(NullServices, EveryEmptySlotHoldsItsNullService) {
  const Services s;
  EXPECT_TRUE(s.analytics.isNull());
  EXPECT_TRUE(s.adverts.isNull());
  EXPECT_TRUE(s.os.isNull());
  EXPECT_TRUE(s.web.isNull());
  EXPECT_TRUE(s.log.isNull());
  EXPECT_TRUE(s.config.isNull());
  for (const void* p : {static_cast<const void*>(s.analytics.get()), static_cast<const void*>(s.adverts.get()),
                        static_cast<const void*>(s.os.get()), static_cast<const void*>(s.web.get()),
                        static_cast<const void*>(s.log.get()), static_cast<const void*>(s.config.get())})
    EXPECT_NE(p, nullptr);
}

TEST(NullServices, ASlotGivenNullptrGoesBackToTheNullService) {
  Services s;
  platform::LocalAdverts adverts;
  s.adverts = &adverts;
  EXPECT_EQ(s.adverts.get(), &adverts);
  EXPECT_FALSE(s.adverts.isNull());
  s.adverts = nullptr;
  EXPECT_TRUE(s.adverts.isNull());
  EXPECT_NE(s.adverts.get(), nullptr);
}

TEST(NullServices, NullServicesAnswerNoAndKeepNothing) {
  Services s;
  s.analytics->customEvent("LevelStart", nlohmann::json{{"levelindex", 3}});

  s.adverts->initialize("banner", "interstitial");
  s.adverts->requestInterstitial();
  s.adverts->showBanner({});
  EXPECT_FALSE(s.adverts->interstitialReady());
  EXPECT_FALSE(s.adverts->videoReady());

  EXPECT_FALSE(s.os->openUrl("https://example.test/"));
  EXPECT_FALSE(s.os->isAppInstalled("test.app"));
  s.os->shareText("a link");

  EXPECT_FALSE(s.web->get("http://check.test/ping", 2000));
  EXPECT_TRUE(s.web->answersAtOnce());

  s.log->write("a line");
  EXPECT_TRUE(s.log->lines().empty());
  EXPECT_TRUE(s.log->drain().empty());

  EXPECT_EQ(s.config->text("internetCheck"), "");
  EXPECT_FALSE(s.config->has("adverts"));
  EXPECT_TRUE(s.config->list("installedApps").empty());
}

// The internet check on the null web is answered (offline) on the frame that
// asks, with no thread started.
TEST(NullServices, AWebRequestOnTheNullWebIsDoneAtOnceAndFails) {
  Services s;
  platform::WebRequest check(*s.web, "http://check.test/ping", 2000);
  EXPECT_TRUE(check.done());
  EXPECT_FALSE(check.succeeded());
}

}  // namespace
