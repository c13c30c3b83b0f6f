/*
 * Runs the creation of an online account from the entered fields to the stored result, against a
 * fake web service and a local FTP server. A successful run asks qv_pn about the configuration,
 * creates the account with qv_au, fetches its details with qv_gd and logs in to the hosting space
 * before it stores anything. The tests make one of these stages fail and then check the prompt,
 * the requests that were sent and what was saved. The flow advances only when it is ticked, so
 * Start is followed by Run.
 */
#include "online/account_creation_flow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "online/account_validation.h"
#include "online/stored_account.h"
#include "platform/profile.h"
#include "tests/online/online_test_support.h"
#include "tests/support/fake_online_service.h"
#include "tests/support/local_ftp_server.h"
#include "tests/support/memory_server_config.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr char kCreationUser[] = "new_user";
constexpr char kCreationPassword[] = "Fresh_Pass9";

class AccountCreationFlowTest : public test::EnvironmentTest {
protected:
    // Sets up the start of a run that works: qv_pn answers 0 and the configuration names the fake
    // service as main server. Tests override single answers from there. The home folder has to
    // exist before an FTP server is pointed at it.
    AccountCreationFlowTest() {
        service_.UseInSettings();
        service_.Answer("qv_pn", "0");
        config_.serial = 4;
        config_.mainServer = service_.Host();
        fs::create_directories(home_);
    }

    // Both password fields get the same value, so a test that wants a refusal changes the email
    // address instead.
    NewAccount Account(const std::string& email = "new@example.org", int32_t year = 1975) const {
        return {kCreationUser, kCreationPassword, kCreationPassword, email, year};
    }

    // Ticks the flow until it leaves Working and returns that last step. The predicate stores the
    // step as it tests it, and between ticks the helper waits for network activity instead of
    // spinning.
    AccountCreationFlow::Step Run() {
        AccountCreationFlow::Step step = AccountCreationFlow::Step::Working;
        test::StepUntil(
            [&] { return (step = flow_.Tick()) != AccountCreationFlow::Step::Working; },
            [&](std::chrono::milliseconds limit) { flow_.WaitForActivity(limit); });
        return step;
    }

    // The hosted space of the account, on pyftpdlib, and the replies that point there.
    std::unique_ptr<test::LocalFtpServer> StartHosting(const std::string& ftpPassword) {
        test::FtpTestServerOptions options;
        options.users = {{kCreationUser, ftpPassword, home_}};
        // The caller has to keep the returned server: destroying it would end the hosting before
        // the flow's login check. The service's answers need its address, so the server is created
        // first.
        auto server = std::make_unique<test::LocalFtpServer>(options);
        service_.Answer("qv_au", "0 " + server->Site());
        service_.Answer("qv_gd", "0 5 0 0 " + server->Site());
        return server;
    }

    // Joins the contents of the files below the configuration folder into one string. Comparing
    // two such strings shows whether a run changed anything on disk, and searching one shows
    // whether a text was stored readably.
    std::string ConfigBytes() const {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(environment_.ConfigFolder())) {
            if (entry.is_regular_file()) {
                std::ifstream file(entry.path(), std::ios::binary);
                all.append(std::istreambuf_iterator<char>(file), {});
            }
        }
        return all;
    }

    // Returns an empty string when nothing was shown, so a comparison fails cleanly instead of
    // reading from an empty list.
    std::string LastPrompt() {
        const std::vector<std::string> texts = environment_.Prompts().Texts();
        return texts.empty() ? std::string() : texts.back();
    }

    // The order of these members matters, since they are initialized from top to bottom: home_ is
    // built from folder_, and flow_ is given config_.
    test::TempFolder folder_;
    fs::path home_ = folder_.Path() / "home";
    test::FakeOnlineService service_;
    test::MemoryServerConfig config_;
    AccountCreationFlow flow_{config_, test::FastOnlineOptions()};
};

TEST_F(AccountCreationFlowTest, ARefusedFieldSendsNothing) {
    // The address has a character before the @ that validation rejects. Start then returns false,
    // leaves the flow idle and contacts nobody.
    EXPECT_FALSE(flow_.Start(Account("a!b@c")));
    EXPECT_EQ(LastPrompt(), "Your email address is not valid!");
    EXPECT_FALSE(flow_.IsBusy());
    EXPECT_TRUE(service_.Requests().empty());
}

TEST_F(AccountCreationFlowTest, RequestCarriesTheFieldsWithTheYearClamped) {
    // A refusal from qv_au ends the run right after the request of interest, so no FTP server is
    // needed.
    service_.Answer("qv_au", "-220");
    ASSERT_TRUE(flow_.Start(Account("new@example.org", 3000)));
    EXPECT_EQ(Run(), AccountCreationFlow::Step::Idle);
    ASSERT_EQ(service_.RequestsOf("qv_pn").size(), 1u);
    // The 4 is the configuration serial set by the fixture.
    EXPECT_EQ(service_.RequestsOf("qv_pn")[0].fields, std::vector<std::string>{"4"});
    ASSERT_EQ(service_.RequestsOf("qv_au").size(), 1u);
    EXPECT_EQ(service_.RequestsOf("qv_au")[0].fields,
              (std::vector<std::string>{kCreationUser, kCreationPassword, "new@example.org",
                                        "2100"}));
}

TEST_F(AccountCreationFlowTest, CreationRepliesGiveTheirMessages) {
    // The refusals -220 and -219 have texts of their own, and -4 falls back to the general one
    // with its number. The last reply starts with the success number 0, but its host contains a
    // slash and is not accepted, so the message carries Info:0.
    const std::pair<std::string, std::string> cases[] = {
        {"-220", "The username new_user has already been used by someone else. Please choose a "
                 "different one"},
        {"-219", "A username is already created for this PC.\n\nYou can only have 1 username per "
                 "PC."},
        {"-4", "Failed to interpret server answer.\nError code: 0012 Info:-4"},
        {"0 evil/x", "Failed to interpret server answer.\nError code: 0012 Info:0"},
    };
    for (const auto& [reply, message] : cases) {
        SCOPED_TRACE(reply);
        service_.Answer("qv_au", reply);
        // The same flow is started again for each reply, which works because a failed run ends in
        // Idle.
        ASSERT_TRUE(flow_.Start(Account()));
        EXPECT_EQ(Run(), AccountCreationFlow::Step::Idle);
        EXPECT_EQ(LastPrompt(), message);
    }
    // None of these replies lets the run go on to the account details or store a user name.
    EXPECT_TRUE(service_.RequestsOf("qv_gd").empty());
    EXPECT_EQ(LoadStoredAccount().userName, "");
}

TEST_F(AccountCreationFlowTest, ConfigurationFailureWithAndWithoutCheckPage) {
    // The 404 stays in force for all three runs; what changes is the check page, and with it the
    // message.
    service_.AnswerWith("qv_pn", {404, "gone"});
    ASSERT_TRUE(flow_.Start(Account()));
    EXPECT_EQ(Run(), AccountCreationFlow::Step::Idle);
    EXPECT_EQ(LastPrompt(),
              "Failed to validate server configuration!\nPlease check your internet "
              "connection.\nError code:00010");

    // With a check page configured, its text becomes part of the message, so the operator of the
    // service can explain an outage.
    service_.Serve("/check.html", {200, "Back on Monday."});
    config_.checkUrl = service_.Url("/check.html");
    ASSERT_TRUE(flow_.Start(Account()));
    EXPECT_EQ(Run(), AccountCreationFlow::Step::Idle);
    EXPECT_EQ(LastPrompt(), "Failed to contact main server. Server error nessage:\nBack on Monday.");

    // A file address is not fetched as a check page. The run ends with a different error code, and
    // the local file's contents don't appear in the prompt.
    config_.checkUrl = "file:///etc/hostname";
    ASSERT_TRUE(flow_.Start(Account()));
    EXPECT_EQ(Run(), AccountCreationFlow::Step::Idle);
    EXPECT_EQ(LastPrompt(),
              "Failed to create a username!\nPlease check your internet connection.\nError code: "
              "00102");
    EXPECT_TRUE(service_.RequestsOf("qv_au").empty());
}

TEST_F(AccountCreationFlowTest, AFailingFtpCheckStoresNothing) {
    // An earlier account and link are saved first, so the test can tell that they were kept and
    // not merely that nothing new was written.
    ASSERT_TRUE(SaveStoredAccount({"earlier", "Old_pass1", true}));
    ASSERT_TRUE(SaveAccountLink("old.example.org"));
    config_.hServer = "old.example.org";
    const std::string before = ConfigBytes();
    // The FTP server expects a password that the flow won't derive, so the web requests succeed
    // and the login alone fails.
    const auto hosting = StartHosting("not the derived password");

    ASSERT_TRUE(flow_.Start(Account()));
    EXPECT_EQ(Run(), AccountCreationFlow::Step::Idle);
    EXPECT_EQ(LastPrompt(), "Failed to validate your created account.\nError code: 0014");
    EXPECT_EQ(ConfigBytes(), before);
    EXPECT_EQ(config_.hServer, "old.example.org");
    // The details were requested, which proves that the run got as far as the hosting check and
    // didn't stop earlier.
    EXPECT_EQ(service_.RequestsOf("qv_gd").size(), 1u);
}

TEST_F(AccountCreationFlowTest, APassingFtpCheckStoresEverythingTogether) {
    // The hosting space has its own password, derived from the account's, so the server must be
    // set up with the derived one for the login to pass.
    const auto hosting = StartHosting(DeriveHostingPassword(kCreationPassword));
    ASSERT_TRUE(flow_.Start(Account()));
    EXPECT_EQ(Run(), AccountCreationFlow::Step::Created);
    EXPECT_EQ(LastPrompt(), "Your account has been successfully created.");
    const StoredAccount stored = LoadStoredAccount();
    EXPECT_EQ(stored.userName, kCreationUser);
    EXPECT_EQ(stored.password, kCreationPassword);
    // The account link and the configuration's hServer both have to name the host from the
    // service's reply.
    EXPECT_EQ(LoadAccountLink(), hosting->Site());
    EXPECT_EQ(config_.hServer, hosting->Site());
    // The password can be loaded again but must not stand in the configuration files as plain
    // text.
    EXPECT_EQ(ConfigBytes().find(kCreationPassword), std::string::npos);
}

}  // namespace
}  // namespace tarveny
