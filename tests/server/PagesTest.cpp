// What the stand-ins need from the server: the demo social profiles, the
// share page, the more-games feed.
#include "ServerFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace crumb::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using nlohmann::json;

class Pages : public SqliteServerTest {};

TEST_F(Pages, ADemoProfileLogsInAndSeesItselfItsFriendsAndTheirPictures) {
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    // Logging in takes only a profile id and returns the token that the /graph/me requests below
    // must carry.
    const auto login = server->Get("/graph/login?id=900000000000002");
    ASSERT_EQ(login.status, 200);
    const std::string token = json::parse(login.body)["access_token"];
    ASSERT_EQ(token.size(), 32u);

    const json me = json::parse(server->Get("/graph/me?fields=id,first_name&access_token=" + token).body);
    EXPECT_EQ(me["id"], "900000000000002");
    EXPECT_EQ(me["first_name"], "Bruno");
    // The picture address must carry the port this server really listens on, so it cannot be a
    // fixed text in the profile data.
    const std::string picture = me["picture"]["data"]["url"];
    EXPECT_THAT(picture, StartsWith("http://127.0.0.1:" + std::to_string(server->Port()) + "/graph/900000000000002/"));

    // Friendship goes both ways: Ada named Bruno, Bruno named Chiara.
    const json friends = json::parse(server->Get("/graph/me/friends?limit=100&access_token=" + token).body);
    std::vector<std::string> names;
    for (const auto& f : friends["data"]) names.push_back(f["first_name"]);
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Ada", "Chiara"));

    // No token is sent here, so pictures are open to anyone. The bare g has no value, which the
    // query reader of face.php would refuse but this page must accept.
    const auto png = server->Get("/graph/900000000000003/picture?g&width=100&height=100");
    EXPECT_EQ(png.status, 200);
    // These four bytes open every PNG file. The hex escape ends at P, which is not a hex digit.
    EXPECT_THAT(png.body, StartsWith("\x89PNG"));

    EXPECT_EQ(server->Get("/graph/logout?access_token=" + token).status, 200);
    // The same token worked above, so the 401 shows that logout ended it. A token that was never
    // issued gets 401 too, while an unknown profile gets 404.
    EXPECT_EQ(server->Get("/graph/me?access_token=" + token).status, 401);
    EXPECT_EQ(server->Get("/graph/me?access_token=forged").status, 401);
    EXPECT_EQ(server->Get("/graph/login?id=123").status, 404);
    EXPECT_EQ(server->Get("/graph/123/picture").status, 404);
}

TEST_F(Pages, TheSharePageShowsOnlyTheNumbers) {
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    const auto page = server->Get("/share.php?level=12&scored=45600&stars=2");
    ASSERT_EQ(page.status, 200);
    EXPECT_THAT(page.body, HasSubstr("Level 12"));
    EXPECT_THAT(page.body, HasSubstr("45600 points"));
    EXPECT_THAT(page.body, HasSubstr("2 of 3 stars"));
    // One case each for markup in a number, a missing field, four stars out of three, a repeated
    // field and a leading zero. The empty body means that nothing from the query is echoed.
    for (const char* target : {"/share.php?level=%3Cscript%3E&scored=1&stars=1", "/share.php?level=1&scored=1",
                               "/share.php?level=1&scored=1&stars=4", "/share.php?level=1&level=2&scored=1&stars=1",
                               "/share.php?level=01&scored=1&stars=1"}) {
        const auto refused = server->Get(target);
        EXPECT_EQ(refused.status, 404) << target;
        EXPECT_EQ(refused.body, "") << target;
    }
}

TEST_F(Pages, TheMoreGamesFeedNamesTheServersOwnAddressForIcons) {
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    const auto feed = server->Get("/moregames.xml");
    ASSERT_EQ(feed.status, 200);
    EXPECT_THAT(feed.body, HasSubstr("<moregames>"));
    // The port is known only once the server runs, so the expected address is built here. Fetching
    // the same path afterwards shows that the link in the feed leads to a real image.
    const std::string icon = "http://127.0.0.1:" + std::to_string(server->Port()) + "/moregames/icon/2.png";
    EXPECT_THAT(feed.body, HasSubstr("<icon>" + icon + "</icon>"));
    EXPECT_THAT(server->Get("/moregames/icon/2.png").body, StartsWith("\x89PNG"));
}

}  // namespace
}  // namespace crumb::testing
