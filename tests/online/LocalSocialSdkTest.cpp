// The desktop social stand-in against the server's demo profile service.
#include "online/GraphUtil.h"
#include "online/LocalSocialSdk.h"

#include "ServerProcess.h"
#include "engine/HttpClient.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

namespace crumb {
namespace {

using testing::ServerProcess;
using testing::TempDir;

// Follows one session from login through profile, friends and picture to logout, then checks that
// the server refuses a request made afterwards. Answers come through callbacks, so each step
// raises pending before it asks, the callback lowers it, and settle pumps the client, the SDK and
// the picture queue until it is back at zero. The second test needs no server and checks which ids
// and addresses the picture helpers accept.
TEST(LocalSocialSdk, LogsInAsADemoProfileAndReadsItselfFriendsAndPicture) {
    TempDir dir;
    std::ofstream(dir.Path() / "salt") << "SocialTestSalt\n";
    ServerProcess server({"--data-dir", (dir.Path() / "db").string(), "--salt-file", (dir.Path() / "salt").string(),
                          "--rate-per-address", "0", "--log-level", "warn", "--access-log", "off"});
    ASSERT_TRUE(server.Started()) << server.Output();
    HttpSettings settings;
    settings.useSystemProxy = false;
    HttpClient http(settings);
    // The empty profile name leaves the choice to the service, which gives its first demo profile.
    LocalSocialSdk sdk(http, "http://127.0.0.1:" + std::to_string(server.Port()), "");
    RequestQueue pictures(http, std::chrono::seconds(5));
    int pending = 0;
    const auto settle = [&] {
        for (int i = 0; i < 5000 && pending > 0; ++i) {
            http.Poll();
            sdk.Update();
            pictures.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this lambda, not the test around it, though the test is
        // still marked as failed.
        ASSERT_EQ(pending, 0);
    };

    SocialSdk::LoginResult login;
    ++pending;
    sdk.LogIn([&](const SocialSdk::LoginResult& r) { login = r, --pending; });
    settle();
    ASSERT_TRUE(login.loggedIn) << login.error;
    EXPECT_TRUE(sdk.IsLoggedIn());
    EXPECT_EQ(sdk.UserId(), "900000000000001");  // the first demo profile

    std::string me, friends;
    ++pending;
    sdk.Graph("/me?fields=id,first_name,name,picture.width(128).height(128)",
              [&](const SocialSdk::GraphResult& r) { me = r.body, --pending; });
    // Both requests are under way together, and settle returns only once each has answered.
    ++pending;
    sdk.Graph("/me/friends?fields=id,first_name&limit=100", [&](const SocialSdk::GraphResult& r) { friends = r.body, --pending; });
    settle();
    EXPECT_EQ(nlohmann::json::parse(me)["first_name"], "Ada");
    EXPECT_EQ(nlohmann::json::parse(friends)["data"].size(), 3u);

    // The address comes from the picture field asked for in the /me request. It is plain http,
    // which is accepted here because the host is this machine.
    const auto url = graph_util::DeserializePictureURL(me);
    ASSERT_TRUE(url);
    std::optional<std::string> picture;
    ++pending;
    graph_util::LoadImgFromURL(pictures, *url, [&](std::optional<std::string> p) { picture = p, --pending; });
    settle();
    ASSERT_TRUE(picture);
    // A PNG file opens with one byte that is not a letter, so its name starts at offset 1.
    EXPECT_EQ(picture->substr(1, 3), "PNG");

    sdk.LogOut();
    EXPECT_FALSE(sdk.IsLoggedIn());
    SocialSdk::GraphResult after;
    ++pending;
    // A request without a session still gets its callback, with the server's refusal as the error,
    // so pending returns to zero here too.
    sdk.Graph("/me", [&](const SocialSdk::GraphResult& r) { after = r, --pending; });
    settle();
    EXPECT_EQ(after.error, "HTTP status 401");
}

TEST(GraphUtil, PicturesComeOnlyFromDigitIdsAndSafeAddresses) {
    EXPECT_EQ(graph_util::GetPictureQuery("123", 100, 100), "/123/picture?g&width=100&height=100");
    EXPECT_EQ(graph_util::GetPictureQuery("123"), "/123/picture");
    // An id with anything but digits gives an empty query, so it cannot change the path or add
    // parameters of its own.
    EXPECT_EQ(graph_util::GetPictureQuery("../me"), "");
    EXPECT_EQ(graph_util::GetPictureQuery("12?x=1"), "");
    EXPECT_TRUE(graph_util::IsAllowedPictureUrl("https://cdn.example/p.png"));
    EXPECT_TRUE(graph_util::IsAllowedPictureUrl("http://127.0.0.1:8080/graph/1/picture"));
    EXPECT_FALSE(graph_util::IsAllowedPictureUrl("http://cdn.example/p.png"));
    // Begins with the loopback address but names a different host, so the whole host has to be
    // compared and not just its beginning.
    EXPECT_FALSE(graph_util::IsAllowedPictureUrl("http://127.0.0.1.evil.example/p.png"));
    EXPECT_FALSE(graph_util::IsAllowedPictureUrl("file:///etc/passwd"));
    // An address of the wrong JSON type gives no result instead of an exception.
    EXPECT_FALSE(graph_util::DeserializePictureURL(R"({"picture":{"data":{"url":5}}})"));
}

}  // namespace
}  // namespace crumb
