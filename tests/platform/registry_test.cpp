/*
 * Checks the registry calls, which keep keys as sections of profile files. A current-user key
 * below the application's own key becomes a plain section of the application's profile, another
 * key goes under "Registry Keys/" in the same profile, and local-machine keys come from a separate
 * system configuration file. The tests write through one interface and read through the other, so
 * they pin the mapping between key paths and section names as well as the results.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

using RegistryTest = test::EnvironmentTest;

TEST_F(RegistryTest, KeysBelowTheApplicationsKeyAreProfileSections) {
    // Parent path and key name are joined, and what follows the application's key is the section
    // name, here "Tips".
    ASSERT_TRUE(CreateRegistryKey(RegistryRoot::CurrentUser, "Software\\Ostrevane\\Tarveny 1.0", "Tips"));
    EXPECT_TRUE(AppProfile().HasSection("Tips"));
    // The prefix is matched without regard to case, so this differently spelled path still lands
    // in section "GUI".
    ASSERT_TRUE(SetRegistryString(RegistryRoot::CurrentUser, "software\\OSTREVANE\\tarveny 1.0\\GUI", "Skin", "Blue"));
    EXPECT_EQ(AppProfile().GetString("GUI", "Skin"), "Blue");
    // Forward slashes separate key names as well as backslashes do.
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::CurrentUser, "Software/Ostrevane/Tarveny 1.0/GUI"));
    // "Reg" was not stored, and the application's key must not answer for sections it lacks.
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::CurrentUser, "Software\\Ostrevane\\Tarveny 1.0\\Reg"));
}

TEST_F(RegistryTest, OtherKeysNestWithTheirParents) {
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::CurrentUser, "Software\\Maker"));
    // An empty parent makes the name a full path, and creating Player makes Maker exist too.
    ASSERT_TRUE(CreateRegistryKey(RegistryRoot::CurrentUser, "", "Software\\Maker\\Player"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::CurrentUser, "Software\\Maker"));
    // Separators at either end of a path are ignored.
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::CurrentUser, "\\Software\\Maker\\Player\\"));
    // Creating a key that exists changes nothing.
    ASSERT_TRUE(SetRegistryString(RegistryRoot::CurrentUser, "Software\\Maker\\Player", "", "default text"));
    // The value set above must outlive this second creation, which the next check reads back.
    ASSERT_TRUE(CreateRegistryKey(RegistryRoot::CurrentUser, "Software\\Maker", "Player"));
    // The key path turns into a section name with forward slashes, and the key's unnamed value is
    // stored under "@".
    EXPECT_EQ(AppProfile().GetString("Registry Keys/Software/Maker/Player", "@"), "default text");
    // The keys are in the application's profile file, so they survive a reopening.
    SetAppProfile(nullptr);
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::CurrentUser, "Software\\Maker\\Player"));
}

// Which keys exist after storing one value: the application's key answers for its own
// sections only, and the keys above a key exist with it.
struct KeyExistsCase {
    const char* storedKey;
    const char* askedKey;
    bool exists;
};

TEST_F(RegistryTest, KeysExistWithTheirOwnSectionsAndTheirAncestors) {
    // The Maker rows show that a foreign key makes its parents exist but not the application's
    // key, although both live in one profile. The Other rows show the same for a sibling:
    // Software\Ostrevane exists through it, Tarveny 1.0 does not.
    const KeyExistsCase cases[] = {
        {"Software\\Maker\\Player", "Software\\Ostrevane\\Tarveny 1.0", false},
        {"Software\\Maker\\Player", "Software\\Ostrevane", false},
        {"Software\\Maker\\Player", "Software", true},
        {"Software\\Maker\\Player", "Software\\Maker", true},
        {"Software\\Ostrevane\\Tarveny 1.0\\GUI", "Software\\Ostrevane\\Tarveny 1.0", true},
        {"Software\\Ostrevane\\Tarveny 1.0\\GUI", "Software\\Ostrevane", true},
        {"Software\\Ostrevane\\Tarveny 1.0\\GUI", "software", true},
        {"Software\\Ostrevane\\Tarveny 1.0\\GUI", "Software\\Ostrevane\\Tarveny 1.0\\GUI", true},
        {"Software\\Ostrevane\\Tarveny 1.0\\GUI", "Software\\Ostrevane\\Tarveny 1.0\\Tips", false},
        {"Software\\Ostrevane\\Tarveny 1.0\\GUI", "Software\\Maker", false},
        {"Software\\Ostrevane\\Other", "Software\\Ostrevane", true},
        {"Software\\Ostrevane\\Other", "Software\\Ostrevane\\Tarveny 1.0", false},
    };
    for (const KeyExistsCase& c : cases) {
        SCOPED_TRACE(std::string(c.storedKey) + " asked " + c.askedKey);
        // Each row starts from an empty profile, or a key stored by an earlier row could answer
        // for this one.
        SetAppProfile(std::make_unique<MemoryProfile>());
        ASSERT_TRUE(SetRegistryString(RegistryRoot::CurrentUser, c.storedKey, "Value", "1"));
        EXPECT_EQ(RegistryKeyExists(RegistryRoot::CurrentUser, c.askedKey), c.exists);
    }
}

TEST_F(RegistryTest, DeletingAKeyTakesItsSubkeysAlong) {
    ASSERT_TRUE(SetRegistryString(RegistryRoot::CurrentUser, "Software\\Maker\\Player\\Options", "Zoom", "100"));
    // A sibling of the deleted key, which must survive: deletion covers Player and what is below
    // it, not the rest of Maker.
    ASSERT_TRUE(SetRegistryString(RegistryRoot::CurrentUser, "Software\\Maker\\Other", "Kept", "1"));
    ASSERT_TRUE(DeleteRegistryKey(RegistryRoot::CurrentUser, "Software\\Maker", "Player"));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::CurrentUser, "Software\\Maker\\Player\\Options"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::CurrentUser, "Software\\Maker\\Other"));
    // The key is gone by now, and deleting a missing key reports failure.
    EXPECT_FALSE(DeleteRegistryKey(RegistryRoot::CurrentUser, "Software\\Maker", "Player"));
}

TEST_F(RegistryTest, NeverDeletesTheApplicationsKeyOrANamelessOne) {
    ASSERT_TRUE(SetRegistryString(RegistryRoot::CurrentUser, "Software\\Ostrevane\\Tarveny 1.0\\GUI", "Max", "1"));
    // Deleting this key would take the application's own settings with it, so the call is refused.
    EXPECT_FALSE(DeleteRegistryKey(RegistryRoot::CurrentUser, "Software\\Ostrevane", "Tarveny 1.0"));
    // An empty name would leave the parent itself as the target, so GUI must still hold its value
    // afterwards.
    EXPECT_FALSE(DeleteRegistryKey(RegistryRoot::CurrentUser, "Software\\Ostrevane\\Tarveny 1.0\\GUI", ""));
    EXPECT_EQ(AppProfile().GetString("GUI", "Max"), "1");
}

TEST_F(RegistryTest, LocalMachineKeysComeFromTheSystemConfiguration) {
    EXPECT_FALSE(LocalMachineKeyExists("Software\\Maker\\Player"));
    {
        // The file is written directly, as an administrator would supply it, with the same
        // "Registry Keys/" section form the user's profile uses. The block ends the writer's life
        // before the lookup.
        IniProfile system(environment_.SystemConfigFolder() / "Ostrevane" / "Tarveny 1.0.conf");
        ASSERT_TRUE(system.SetString("Registry Keys/Software/Maker/Player", "Version", "6"));
    }
    EXPECT_TRUE(LocalMachineKeyExists("Software\\Maker\\Player"));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::CurrentUser, "Software\\Maker\\Player"));

    // Creation under the local-machine root is visible there and stays out of the current user's
    // keys, so the two roots do not mix.
    ASSERT_TRUE(CreateRegistryKey(RegistryRoot::LocalMachine, "Software\\Maker", "Codec"));
    EXPECT_TRUE(LocalMachineKeyExists("Software\\Maker\\Codec"));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::CurrentUser, "Software\\Maker\\Codec"));
}

}  // namespace
}  // namespace tarveny
