/*
 * Shows that DocumentServerConfig works on the document it was given: replies it takes can be
 * saved and read back by another document.
 */
#include "online/document_server_config.h"

#include <gtest/gtest.h>

#include "core/coders/byte_coder.h"
#include "platform/profile.h"
#include "show/document/quintaloe_doc.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

using DocumentServerConfigTest = test::EnvironmentTest;

TEST_F(DocumentServerConfigTest, TheSessionSeesAndChangesTheDocumentsAccountFile) {
    QuintaloeDoc document;
    ASSERT_TRUE(document.LoadServerConfig());
    DocumentServerConfig config(document);
    EXPECT_EQ(config.Serial(), 0);
    EXPECT_EQ(config.MainServer(), "");

    // A refused reply must leave the settings as they were, so the main server is still empty
    // afterwards.
    EXPECT_FALSE(config.TakeReply("m:ignored.example END and more"));
    EXPECT_EQ(config.MainServer(), "");
    EXPECT_TRUE(config.TakeReply("s:4 m:main.example b:check.example/up u:a.example:2 END"));
    EXPECT_EQ(config.Serial(), 4);
    EXPECT_EQ(config.MainServer(), "main.example");
    EXPECT_EQ(config.CheckUrl(), "check.example/up");
    ASSERT_TRUE(config.Save());

    // A second document loads the configuration afresh, which proves that Save stored it and did
    // not just change the first document.
    QuintaloeDoc reread;
    ASSERT_TRUE(reread.LoadServerConfig());
    EXPECT_EQ(reread.GetServerConfigSerial(), 4);
    EXPECT_EQ(reread.GetServerEntry(0)->host, "a.example");

    // This setting reaches both the document and the profile at once, with no Save in between.
    config.SetHServer("https://cards.example/new");
    EXPECT_EQ(document.GetHServer(), "https://cards.example/new");
    EXPECT_EQ(AppProfile().GetString("Card Detail", "HServer"), "https://cards.example/new");
}

}  // namespace
}  // namespace tarveny
