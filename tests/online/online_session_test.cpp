/*
 * Here an OnlineSession runs against a fake service, a configuration in memory and scripted
 * dialogs. A test sets the answers, the profile and the dialog outcomes, then repeats one of the
 * session's three sequences until it stops returning kWorking, and checks the result, the error
 * text, the requests and the dialogs that were opened. The session works on the fixture's own
 * configuration and dialog objects, so changes a test makes after construction take effect. What
 * one run stores in the profile, the configuration or the session is still there for the next run
 * in the same test.
 */
#include "online/online_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/files/program_folders.h"
#include "online/stored_account.h"
#include "platform/profile.h"
#include "tests/online/online_test_support.h"
#include "tests/support/fake_online_service.h"
#include "tests/support/memory_server_config.h"
#include "tests/support/scripted_account_dialogs.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

using test::HttpTestResponse;

// Common start of the numbered validation errors. Tests append the digits that tell the failures
// apart, such as 0001 when there is neither a main server nor a check page.
constexpr char kErrorNoPrefix[] =
    "Failed to validate server configuration!\nPlease check your internet connection and try "
    "again.\nError no: ";

class OnlineSessionTest : public test::EnvironmentTest {
protected:
    // Sets up a state in which validation succeeds without changing anything: the service answers
    // "0", and the configuration has serial 3 and the service as its main server. Tests alter just
    // the part they examine.
    OnlineSessionTest() {
        service_.UseInSettings();
        service_.Answer("qv_pn", "0");
        config_.serial = 3;
        config_.mainServer = service_.Host();
    }

    // Steps the sequence until it ends; its result.
    int32_t Run(const std::function<int32_t()>& step) {
        // If StepUntil gives up after its time limit, this is still kWorking, so the caller's
        // comparison fails as well.
        int32_t result = OnlineSession::kWorking;
        // StepUntil reports only whether an end came, so the lambda stores the step's result
        // before comparing it.
        test::StepUntil([&] { return (result = step()) != OnlineSession::kWorking; },
                        [&](std::chrono::milliseconds limit) { session_.WaitForActivity(limit); });
        return result;
    }
    int32_t Validate() { return Run([&] { return session_.ValidateServerConfig(); }); }
    int32_t SignIn() { return Run([&] { return session_.SignIn(); }); }
    int32_t Details(const std::string& user, const std::string& password) {
        return Run([&] { return session_.GetAccountDetails(user, password); });
    }

    void StoreAccount(bool autoLogin) {
        // A failed assertion returns from this helper, not from the test that called it.
        ASSERT_TRUE(SaveStoredAccount({"alice", "Pa55-word?", autoLogin}));
    }

    test::FakeOnlineService service_;
    test::MemoryServerConfig config_;
    test::ScriptedAccountDialogs dialogs_;
    // Declared last because it is built from the configuration and the dialogs above. Members are
    // destroyed in reverse order, so the session goes while both still exist.
    OnlineSession session_{config_, dialogs_, test::FastOnlineOptions()};
};

TEST_F(OnlineSessionTest, CurrentConfigurationIsLeftAlone) {
    EXPECT_EQ(Validate(), OnlineSession::kFinished);
    // The answer "0" brings no new configuration, so nothing is handed over and nothing is saved.
    EXPECT_EQ(config_.takeReplyCalls, 0);
    EXPECT_EQ(config_.saveCalls, 0);
    // Stops the test when the count is wrong, because the next line reads the first request. Its
    // single field is the current serial, 3.
    ASSERT_EQ(service_.RequestsOf("qv_pn").size(), 1u);
    EXPECT_EQ(service_.RequestsOf("qv_pn")[0].fields, std::vector<std::string>{"3"});
    EXPECT_FALSE(session_.IsBusy());
}

TEST_F(OnlineSessionTest, SavesANewerConfigurationOnly) {
    // The reply is handed to the configuration, but its serial 2 is below the current 3, so no
    // save follows.
    service_.Answer("qv_pn", "s:2 m:old.example b:http://x/y");
    EXPECT_EQ(Validate(), OnlineSession::kFinished);
    EXPECT_EQ(config_.takeReplyCalls, 1);
    EXPECT_EQ(config_.saveCalls, 0);

    // Serial 9 is above 3, so this time the new serial is kept and saved once.
    service_.Answer("qv_pn", "s:9 m:" + service_.Host() + " b:http://x/y a:http://x u:h:1");
    EXPECT_EQ(Validate(), OnlineSession::kFinished);
    EXPECT_EQ(config_.serial, 9);
    EXPECT_EQ(config_.saveCalls, 1);
}

TEST_F(OnlineSessionTest, NoMainServerAndNoCheckPageFailsAtOnce) {
    // Both sources have to be emptied, since either the setting or the configured name alone would
    // give a main server. No check page is set either, so the failure comes without a request.
    AppProfile().SetString("Online", "Server", "");
    config_.mainServer.clear();
    EXPECT_EQ(Validate(), OnlineSession::kFailed);
    EXPECT_EQ(session_.GetErrorText(), std::string(kErrorNoPrefix) + "0001");
    EXPECT_TRUE(service_.RawRequests().empty());
}

TEST_F(OnlineSessionTest, AnInvalidServerSettingSendsNothing) {
    // The scheme is neither http nor https. The valid main server in the configuration is not used
    // instead: a bad setting ends the validation with its own message, which has no error number.
    AppProfile().SetString("Online", "Server", "gopher://127.0.0.1");
    EXPECT_EQ(Validate(), OnlineSession::kFailed);
    EXPECT_EQ(session_.GetErrorText(), "The online server address in the settings is not valid.");
    EXPECT_TRUE(service_.RawRequests().empty());
}

TEST_F(OnlineSessionTest, UnansweredMainServerShowsTheCheckPage) {
    HttpTestResponse unavailable;
    // The check page is shown even though it comes with an error status.
    unavailable.status = 503;
    // The message keeps 2000 characters of the page: 1990 of "a", two accented letters and 8 of
    // "b". The accented letters take two bytes each, so a limit counted in bytes would leave room
    // for just 6 of "b".
    unavailable.body = std::string(1990, 'a') + "\xc3\xa9\xc3\xa9" + std::string(1000, 'b');
    service_.Serve("/check.html", unavailable);
    HttpTestResponse huge;
    // One mebibyte is too much for a check page. The page is dropped, and the error is the same as
    // for an address where nothing listens.
    huge.generatedBodySize = 1024 * 1024;
    service_.Serve("/huge.html", huge);
    config_.checkUrl = service_.Url("/check.html");
    // The setting sends the main server request to a closed port, while the check page is still
    // served by the fake service.
    AppProfile().SetString("Online", "Server",
                           "http://127.0.0.1:" + std::to_string(test::ClosedPort()));

    EXPECT_EQ(Validate(), OnlineSession::kFailed);
    EXPECT_EQ(session_.GetErrorText(), "Failed to contact main server.\n\nServer error message:\n" +
                                           std::string(1990, 'a') + "\xc3\xa9\xc3\xa9" +
                                           std::string(8, 'b'));

    for (const std::string& address :
         {service_.Url("/huge.html"), "http://127.0.0.1:" + std::to_string(test::ClosedPort())}) {
        config_.checkUrl = address;
        EXPECT_EQ(Validate(), OnlineSession::kFailed);
        EXPECT_EQ(session_.GetErrorText(), std::string(kErrorNoPrefix) + "00012") << address;
    }
    // An address that is not a web address has its own error number, so it can be told from a page
    // that could not be fetched.
    config_.checkUrl = "file:///etc/hostname";
    EXPECT_EQ(Validate(), OnlineSession::kFailed);
    EXPECT_EQ(session_.GetErrorText(), std::string(kErrorNoPrefix) + "000111");
    // No check page is left in the scratch folder.
    EXPECT_TRUE(std::filesystem::is_empty(GetScratchFolder()));
}

TEST_F(OnlineSessionTest, WithoutAutoLoginTheSignInDialogOpens) {
    // The stored account is not sent by itself when its auto-login flag is off. No dialog outcome
    // is scripted, and the sequence ends as cancelled.
    StoreAccount(false);
    EXPECT_EQ(SignIn(), OnlineSession::kCancelled);
    EXPECT_EQ(dialogs_.log, std::vector<std::string>{"sign-in"});
    EXPECT_TRUE(service_.RequestsOf("qv_gd").empty());
}

TEST_F(OnlineSessionTest, AutoLoginSendsTheStoredAccountWhichTheSettingsHoldOnlyProtected) {
    StoreAccount(true);
    // Result 0, 12 credits, not expired, not unlimited, then the link. The link must reach both
    // the profile and the configuration's hServer.
    service_.Answer("qv_gd", "0 12 0 0 ecard.example");
    dialogs_.statuses = {AccountStatusOutcome::ContinueSending};
    EXPECT_EQ(SignIn(), OnlineSession::kFinished);
    const auto requests = service_.RequestsOf("qv_gd");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fields, (std::vector<std::string>{"alice", "Pa55-word?"}));
    EXPECT_EQ(dialogs_.log, std::vector<std::string>{"status"});
    EXPECT_FALSE(dialogs_.shownStandings.at(0).expired);
    EXPECT_EQ(dialogs_.shownStandings.at(0).credits, 12);
    EXPECT_EQ(LoadAccountLink(), "ecard.example");
    EXPECT_EQ(config_.hServer, "ecard.example");
    EXPECT_FALSE(session_.IsUnlimited());

    // The settings file is read as raw bytes. Finding the user name shows that the account really
    // was written there, which gives the missing password its meaning.
    std::ostringstream settings;
    settings << std::ifstream(AppProfileFile(), std::ios::binary).rdbuf();
    EXPECT_NE(settings.str().find("alice"), std::string::npos);
    EXPECT_EQ(settings.str().find("Pa55-word?"), std::string::npos);
}

TEST_F(OnlineSessionTest, SignInRepliesLeadToStatusOrBackToSignIn) {
    struct Case {
        std::string reply;
        std::vector<std::string> dialogs;
        std::vector<std::string> prompts;
        bool expired;
    };
    // Result -225 marks the account expired although its third number is 0, and -223 leaves it
    // unexpired although that number is 1. With result 0 the third number decides. Other results
    // lead back to the sign-in dialog after a message, and so does result 0 when the link is
    // missing or not a valid host.
    const Case cases[] = {
        {"-225 4 0 0 h.example", {"status"}, {}, true},
        {"-223 4 1 0 h.example", {"status"}, {}, false},
        {"0 4 1 0 h.example", {"status"}, {}, true},
        {"-222", {"sign-in"}, {"Password not match!"}, false},
        {"-221", {"sign-in"}, {"Username does not exist!"}, false},
        {"-7 1 0 0 h.example", {"sign-in"}, {"Failed to interpret server answer!\nError no: 0005 Info:-7"}, false},
        {"0 4 0 0 evil/../x", {"sign-in"}, {"Failed to interpret server answer!\nError no: 0005 Info:0"}, false},
        {"0 4 0 0", {"sign-in"}, {"Failed to interpret server answer!\nError no: 0005 Info:0"}, false},
    };
    StoreAccount(true);
    for (const Case& c : cases) {
        service_.Answer("qv_gd", c.reply);
        // The dialog log and the standings grow with each run, so they are emptied to compare one
        // row at a time.
        dialogs_.log.clear();
        dialogs_.shownStandings.clear();
        environment_.Prompts().SetAnswer(PromptAnswer::Ok);
        // Prompts are not emptied between rows. Remembering their count lets the check below look
        // at just those this row has added.
        const size_t promptsBefore = environment_.Prompts().Texts().size();
        EXPECT_EQ(SignIn(), OnlineSession::kCancelled) << c.reply;
        EXPECT_EQ(dialogs_.log, c.dialogs) << c.reply;
        const std::vector<std::string> texts = environment_.Prompts().Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<ptrdiff_t>(promptsBefore), texts.end()),
                  c.prompts)
            << c.reply;
        // Rows that go back to the sign-in dialog show no standing, so their expired value is not
        // compared.
        if (!dialogs_.shownStandings.empty()) {
            EXPECT_EQ(dialogs_.shownStandings[0].expired, c.expired) << c.reply;
        }
    }
}

TEST_F(OnlineSessionTest, DialogsDecideHowTheSignInGoesOn) {
    // A cancelled sign-up reopens the sign-in; signing in shows the status; asking to sign
    // in as someone else reopens the sign-in; Continue ends the sequence.
    dialogs_.signIns = {SignInOutcome::SignUp, SignInOutcome::SignedIn, SignInOutcome::SignedIn};
    dialogs_.creations = {AccountCreationOutcome::Cancelled};
    dialogs_.statuses = {AccountStatusOutcome::SignInAsOther, AccountStatusOutcome::ContinueSending};
    EXPECT_EQ(SignIn(), OnlineSession::kFinished);
    EXPECT_EQ(dialogs_.log, (std::vector<std::string>{"sign-in", "create", "sign-in", "status",
                                                      "sign-in", "status"}));
    // The balance is known although no qv_gd request was sent: after a sign-in through the dialog,
    // the session does not look the account up again.
    EXPECT_EQ(session_.GetCredits(), 10);
    EXPECT_TRUE(service_.RequestsOf("qv_gd").empty());
}

TEST_F(OnlineSessionTest, ACreatedAccountIsSignedInFromTheProfile) {
    dialogs_.signIns = {SignInOutcome::SignUp};
    dialogs_.creations = {AccountCreationOutcome::Created};
    dialogs_.statuses = {AccountStatusOutcome::Cancelled};
    // The hook runs while a dialog is open and after its name was logged. Saving the account
    // during "create" does what a real creation dialog has to do, because the session then takes
    // the name and password from the profile.
    dialogs_.whileOpen = [this] {
        if (dialogs_.log.back() == "create") {
            SaveStoredAccount({"bob", "new-pass", true});
        }
    };
    service_.Answer("qv_gd", "0 3 0 1 h.example");
    EXPECT_EQ(SignIn(), OnlineSession::kCancelled);
    EXPECT_EQ(service_.RequestsOf("qv_gd").at(0).fields, (std::vector<std::string>{"bob", "new-pass"}));
    EXPECT_TRUE(session_.IsUnlimited());
}

TEST_F(OnlineSessionTest, AStepFromInsideItsOwnDialogDoesNothing) {
    std::vector<int32_t> reentered;
    // While its dialog is open, the outer SignIn has not returned. A further step must then report
    // kWorking and leave the running sequence as it is.
    dialogs_.whileOpen = [this, &reentered] {
        reentered.push_back(session_.SignIn());
        reentered.push_back(session_.ValidateServerConfig());
    };
    EXPECT_EQ(SignIn(), OnlineSession::kCancelled);
    // Exactly two entries show that the hook ran once, so the inner calls opened no second dialog.
    EXPECT_EQ(reentered, (std::vector<int32_t>{OnlineSession::kWorking, OnlineSession::kWorking}));
    // A sign-in validates the server configuration first, which accounts for this one request. An
    // inner validation would have sent another.
    EXPECT_EQ(service_.RequestsOf("qv_pn").size(), 1u);
}

TEST_F(OnlineSessionTest, AccountDetailsResults) {
    struct Case {
        std::string reply;
        int32_t result;
        std::string error;
    };
    const std::string disabled =
        "Your Tarveny Online account is disabled. Please contact the service's support.";
    // Credits of -100 mark a disabled account and outrank the result: "-222 -100" reports the
    // disabled account, not the wrong password. Result -225 is a failure here, although a sign-in
    // goes on to the status dialog with it. A link of 5000 characters is refused like any other
    // invalid host.
    const Case cases[] = {
        {"0 7 0 1 h.example", OnlineSession::kFinished, ""},
        {"-223 7 1 0 h.example", OnlineSession::kFinished, ""},
        {"-225 7 1 0 h.example", OnlineSession::kFailed,
         "Failed to interpret server answer!\nError code: 0008 Info:-225"},
        {"0 -100 0 0 h.example", OnlineSession::kFailed, disabled},
        {"-222 -100", OnlineSession::kFailed, disabled},
        {"-222", OnlineSession::kFailed, "Password not match!"},
        {"-221", OnlineSession::kFailed, "Username does not exist!"},
        {"0 7 0 0 " + std::string(5000, 'h'), OnlineSession::kFailed,
         "Failed to interpret server answer!\nError code: 0008 Info:0"},
        {"0 7 0 0 evil/../x", OnlineSession::kFailed,
         "Failed to interpret server answer!\nError code: 0008 Info:0"},
    };
    for (const Case& c : cases) {
        // Stored anew for each row, so the check below can tell a link that was replaced from one
        // that was left alone. A failed look-up must not change it.
        SaveAccountLink("before.example");
        service_.Answer("qv_gd", c.reply);
        EXPECT_EQ(Details("alice", "pw"), c.result) << c.reply;
        EXPECT_EQ(session_.GetErrorText(), c.error) << c.reply;
        EXPECT_EQ(LoadAccountLink(), c.result == OnlineSession::kFinished ? "h.example" : "before.example")
            << c.reply;
    }
    // The first row's fourth number made the account unlimited, and the 0 in the second row has to
    // take that back.
    EXPECT_TRUE(session_.IsUnlimited() == false);

    // With an address in the settings, the message names it in place of the general words about
    // support.
    AppProfile().SetString("Online", "SupportEmail", "help@example.org");
    service_.Answer("qv_gd", "0 -100 0 0 h.example");
    EXPECT_EQ(Details("alice", "pw"), OnlineSession::kFailed);
    EXPECT_EQ(session_.GetErrorText(),
              "Your Tarveny Online account is disabled. Please contact help@example.org");

    // An empty user name is refused before anything is sent, so the number of requests must stay
    // the same.
    const size_t sent = service_.RequestsOf("qv_gd").size();
    EXPECT_EQ(Details("", "pw"), OnlineSession::kFailed);
    EXPECT_EQ(session_.GetErrorText(), "Username or password is empty!\nPlease sign in manually");
    EXPECT_EQ(service_.RequestsOf("qv_gd").size(), sent);
}

TEST_F(OnlineSessionTest, TheFourthNumberMarksAnUnlimitedAccount) {
    service_.Answer("qv_gd", "0 7 0 1 h.example");
    EXPECT_EQ(Details("alice", "pw"), OnlineSession::kFinished);
    EXPECT_TRUE(session_.IsUnlimited());
    // A fourth number of 2 is accepted but does not mean unlimited, so the flag is a comparison
    // with 1 and not a test for non-zero. Coming after a 1, it also shows that the flag is
    // cleared.
    service_.Answer("qv_gd", "0 7 0 2 h.example");
    EXPECT_EQ(Details("alice", "pw"), OnlineSession::kFinished);
    EXPECT_FALSE(session_.IsUnlimited());
}

}  // namespace
}  // namespace tarveny
