// The social login as the game uses it, against a real crumb_server and its
// demo profiles: the first-login coins, another account on a device with
// progress, the setting that keeps logins apart, and no server at all.
#include "online/FBController.h"

#include "ServerProcess.h"
#include "engine/HttpClient.h"
#include "engine/Preferences.h"
#include "model/Settings.h"
#include "online/LocalSocialSdk.h"
#include "online/RequestQueue.h"
#include "online/WWWServer.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"
#include "server/LevelRules.h"
#include "tests/support/LogLines.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

namespace crumb {
namespace {

using testing::ServerProcess;
using testing::TempDir;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Each test gets its own server process and save directory, and drives the controller over real
// HTTP from a single thread. LogIn starts a login and Settle pumps the client and the three
// request owners until nothing is in flight. Make can be called again within a test to change
// profile, port or configuration while the save, the preferences and the server stay, which is how
// a second account comes to meet the first one's device. Results are checked on both sides: in the
// local save and, through ServerScore, in what the server stored.
constexpr const char* kSalt = "ControllerTestSaltControllerTestSalt0";
// An empty profile name logs in as this account, so tests that leave the profile out expect this
// id.
constexpr const char* kAda = "900000000000001";
constexpr const char* kBruno = "900000000000002";

// Takes the score for one star from the level files in the source tree, so saved results follow
// the level data instead of repeating its numbers. The static is filled on the first call and
// reused afterwards.
int OneStar(int level) {
    static const server::LevelRules rules = [] {
        std::string error;
        return server::LevelRules::FromDirectory(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets" / "Levels", 100,
                                                 error);
    }();
    return rules.Stars(level).oneStar;
}

class FBControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server reads the same salt that Make gives to the client and ServerScore hashes
        // with. The temporary stream closes at the end of the statement, so the file is complete
        // before the server starts.
        std::ofstream(dir_.Path() / "salt") << kSalt << "\n";
        server_ = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--data-dir", (dir_.Path() / "db").string(), "--salt-file", (dir_.Path() / "salt").string(),
            "--rate-per-address", "0", "--rate-per-player", "0", "--log-level", "warn", "--access-log", "off"});
        // A fatal failure here also keeps the test body from running, and the message carries what
        // the server printed.
        ASSERT_TRUE(server_->Started()) << server_->Output();
        // Created once per test and not in Make, so progress and the stored account id survive a
        // change of controller.
        data_ = std::make_unique<GameData>(dir_.Path() / "save", Settings());
        Make(server_->Port(), "");
    }
    void TearDown() override {
        // The controller goes first because it was handed references to the other three, which in
        // turn were built on http_ and data_.
        social_.reset();
        sdk_.reset();
        www_.reset();
        pictures_.reset();
    }

    // A controller logging in as `profile` (empty: the first demo profile).
    void Make(int port, const std::string& profile, FBController::Config config = {false, 100}) {
        // Assigning the new objects straight away would destroy the old SDK and queues while the
        // old controller still referred to them, so the old set is taken down first, controller
        // before its parts.
        social_.reset();
        sdk_.reset();
        www_.reset();
        pictures_.reset();
        const std::string root = "http://127.0.0.1:" + std::to_string(port);
        WWWServer::Config score;
        score.baseUrl = root + "/face.php?";
        score.secretKey = kSalt;
        score.timeout = std::chrono::seconds(5);
        www_ = std::make_unique<WWWServer>(http_, *data_, score);
        sdk_ = std::make_unique<LocalSocialSdk>(http_, root, profile, std::chrono::seconds(5));
        pictures_ = std::make_unique<RequestQueue>(http_, std::chrono::seconds(5));
        social_ = std::make_unique<FBController>(*sdk_, *www_, *pictures_, prefs_, config, data_.get());
    }
    // Moves every request along until none is left; bounded to ten seconds.
    void Settle() {
        // A callback run by one of the updates may start another request, so the total is taken
        // afresh on each pass. Running out of passes is not reported here; the callers notice it
        // through their own checks, such as the one on called in LogIn.
        for (int i = 0; i < 10'000 && (www_->InFlight() + sdk_->InFlight() + pictures_->InFlight() > 0); ++i) {
            http_.Poll();
            www_->Update();
            sdk_->Update();
            pictures_->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    FBController::LoginOutcome LogIn(bool viaPanel = false) {
        FBController::LoginOutcome outcome;
        bool called = false;
        // The callback writes to locals of LogIn, so the answer has to arrive during Settle. The
        // flag tells a login that never answered from one that answered with a failure, since both
        // would leave loggedIn false.
        auto done = [&](const FBController::LoginOutcome& o) { outcome = o, called = true; };
        viaPanel ? social_->OnLoginClick(done) : social_->PromptForLogin(done);
        Settle();
        EXPECT_TRUE(called);
        return outcome;
    }
    // Asks the server directly, past the controller and WWWServer's requests, so it shows what was
    // really stored. The hash is the MD5 of the level's digits followed by the salt, so level 1
    // hashes "1" + kSalt. The tests expect "id,level,score,stars" as the body, and an empty one
    // where no result is stored.
    std::string ServerScore(const std::string& id, int level) {
        return server_->Get("/face.php?act=getMyScore&fbID=" + id + "&level=" + std::to_string(level) +
                            "&hash=" + WWWServer::Md5Sum(std::to_string(level) + kSalt))
            .body;
    }

    TempDir dir_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<GameData> data_;
    Preferences prefs_;
    HttpClient http_{[] {
        HttpSettings s;
        s.useSystemProxy = false;
        return s;
    }()};
    std::unique_ptr<WWWServer> www_;
    std::unique_ptr<LocalSocialSdk> sdk_;
    std::unique_ptr<RequestQueue> pictures_;
    std::unique_ptr<FBController> social_;
    testing::LogLines log_;
};

TEST_F(FBControllerTest, ALoginBringsTheNameTheFriendsAndTheDevicesResultsToTheServer) {
    // Saved before any login, so the server can know this result only if the login sends it.
    data_->SaveLevelStatistics(1, OneStar(1), 1);
    const auto outcome = LogIn();
    ASSERT_TRUE(outcome.loggedIn) << outcome.error;
    EXPECT_EQ(outcome.userId, kAda);
    EXPECT_EQ(data_->getFacebookID(), kAda);
    EXPECT_EQ(social_->playerName, "Ada");
    ASSERT_EQ(social_->friends.size(), 3u);
    EXPECT_EQ(social_->friends[0].firstName, "Bruno");
    EXPECT_EQ(ServerScore(kAda, 1), std::string(kAda) + ",1," + std::to_string(OneStar(1)) + ",1");
    // The session's token never reaches the log.
    EXPECT_THAT(log_.Lines(), Contains(HasSubstr("FBLOGIN:")));
    EXPECT_THAT(log_.Lines(), Contains(HasSubstr("\"access_token\":\"(hidden)\"")));
}

TEST_F(FBControllerTest, TheFirstLoginPaysItsCoinsOnce) {
    const int coins = data_->GetPlayerCoin();
    int told = 0;
    // Adds up the amounts instead of noting the last one, so a second announcement would show as
    // 200 even if the purse had not changed.
    social_->onCoinsPaid = [&](int paid) { told += paid; };
    ASSERT_TRUE(LogIn(/*viaPanel=*/true).loggedIn);
    EXPECT_EQ(data_->GetPlayerCoin(), coins + 100);
    // This key outlives LogOut, which clears the stored account id, so the second login below can
    // be told from a first one.
    EXPECT_TRUE(prefs_.HasKey(pref::first_time_fb_login));
    social_->LogOut();
    EXPECT_EQ(data_->getFacebookID(), "");
    EXPECT_FALSE(social_->IsLoggedIn());
    ASSERT_TRUE(LogIn(/*viaPanel=*/true).loggedIn);
    EXPECT_EQ(data_->GetPlayerCoin(), coins + 100);
    EXPECT_EQ(told, 100);
}

TEST_F(FBControllerTest, AnotherAccountOnADeviceWithProgressIsAskedAboutFirst) {
    ASSERT_TRUE(LogIn().loggedIn);  // Ada's device
    // Logging out empties the stored id, so the question asked later cannot depend on that id
    // still naming Ada.
    social_->LogOut();
    data_->SaveLevelStatistics(2, OneStar(2), 1);
    data_->SaveOpendedLevel(3);

    const struct {
        // The no has to come first: it expects the server to hold nothing for Bruno at level 2,
        // which no longer holds once a yes has merged the device's result.
        bool yes;
        bool loggedIn;
    } answers[] = {{false, false}, {true, true}};
    for (const auto& answer : answers) {
        Make(server_->Port(), kBruno);
        std::string asked;
        social_->askPlayer = [&](const std::string& question, std::function<void(bool)> reply) {
            asked = question;
            // Replies within the question itself. Settle counts only requests in flight, so it
            // would not wait for an answer given later.
            reply(answer.yes);
        };
        const auto outcome = LogIn();
        EXPECT_THAT(asked, HasSubstr("another account")) << answer.yes;
        EXPECT_EQ(outcome.loggedIn, answer.loggedIn);
        EXPECT_EQ(outcome.cancelled, !answer.loggedIn);
        EXPECT_EQ(social_->IsLoggedIn(), answer.loggedIn);
        EXPECT_EQ(data_->getFacebookID(), answer.loggedIn ? kBruno : "");
        // Only a yes merges Ada's device into Bruno's results.
        EXPECT_EQ(ServerScore(kBruno, 2).empty(), !answer.loggedIn) << ServerScore(kBruno, 2);
    }
    // Nobody to ask: another account is refused.
    social_->LogOut();
    // The yes above left the device with Bruno, so now Ada is the other account, and the new
    // controller has no askPlayer set.
    Make(server_->Port(), kAda);
    EXPECT_FALSE(LogIn().loggedIn);
    EXPECT_FALSE(social_->IsLoggedIn());
}

TEST_F(FBControllerTest, KeptApartLoginsShowNamesButNeitherStoreTheIdNorSynchronise) {
    // Gives the login something it could send; without it the empty server answer at the end would
    // prove nothing.
    data_->SaveLevelStatistics(1, OneStar(1), 1);
    Make(server_->Port(), "", {/*isSaveFaceID=*/true, 100});
    ASSERT_TRUE(LogIn().loggedIn);
    EXPECT_EQ(social_->playerName, "Ada");
    EXPECT_EQ(social_->friends.size(), 3u);
    EXPECT_EQ(data_->getFacebookID(), "");
    EXPECT_EQ(ServerScore(kAda, 1), "");
}

TEST_F(FBControllerTest, WithoutAServerTheLoginFailsAndASavedAccountStillCountsAsLoggedIn) {
    // Points the client at port 1, where no server is expected. The fixture's own server keeps
    // running but is not addressed.
    Make(1, "");
    const auto outcome = LogIn();
    EXPECT_FALSE(outcome.loggedIn);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_FALSE(social_->IsLoggedIn());
    // A save from an earlier run names its account: results are still sent
    // under it, and taking up the session fails quietly.
    data_->setFacebookID(kAda);
    social_->RestoreSession();
    Settle();
    EXPECT_TRUE(social_->IsLoggedIn());
    EXPECT_EQ(social_->UserId(), kAda);
    bool synced = false;
    // The callback has to come even when the server cannot be reached, or whoever waits for the
    // synchronisation would wait for good.
    social_->SynchronizeScore([&] { synced = true; });
    Settle();
    EXPECT_TRUE(synced);
}

TEST_F(FBControllerTest, ASavedAccountsSessionIsTakenUpAtStart) {
    // SetUp built the SDK with an empty profile, which by itself would log in as Ada. Ending up as
    // Bruno shows that the saved id decides whose session is taken up.
    data_->setFacebookID(kBruno);
    std::vector<FBController::Change> changes;
    social_->Listen([&](FBController::Change change) { changes.push_back(change); });
    social_->RestoreSession();
    Settle();
    // Asks the SDK because the controller already counts as logged in from the saved id alone,
    // session or not.
    EXPECT_TRUE(sdk_->IsLoggedIn());
    EXPECT_EQ(social_->playerName, "Bruno");
    EXPECT_THAT(changes, Contains(FBController::Change::Friends));
    EXPECT_EQ(prefs_.GetString(pref::fb_progress_account), kBruno);
}

}  // namespace
}  // namespace crumb
