/*
 * Checks the address book's text format in memory first, through Parse and Format, and then on
 * disk, through Read and Write. A contact takes five lines: name, mail address, date, flag and an
 * empty line. As nothing but the line count tells contacts apart, several tests put more contacts
 * after an unusual one to see that they stay aligned. The disk tests also separate an empty book
 * from one that can't be read.
 */
#include "core/address_book_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

using Contacts = std::vector<AddressBookContact>;

// The date has no leading zero here and has them in the next contact; dates are kept as text, so
// both forms must come back unchanged.
const AddressBookContact kAnn = {"Ann", "ann@example.org", "6/15/1990", true};
const AddressBookContact kBob = {"Bob", "bob@example.org", "01/01/1985", false};

struct AddressBookParseCase {
    const char* what;
    std::string text;
    Contacts contacts;
};

// Parse accepts either line end, even mixed within a contact, and fills up a last contact that is
// cut short with empty fields and a false flag. The flag is true when its line starts with the
// number 1: " 1" and "1x" count, "2" and "yes" don't.
const AddressBookParseCase kAddressBookParseCases[] = {
    {"no text", "", {}},
    {"CR LF", "Ann\r\nann@example.org\r\n6/15/1990\r\n1\r\n\r\n"
              "Bob\r\nbob@example.org\r\n01/01/1985\r\n0\r\n\r\n",
     {kAnn, kBob}},
    {"LF", "Ann\nann@example.org\n6/15/1990\n1\n\nBob\nbob@example.org\n01/01/1985\n0\n\n",
     {kAnn, kBob}},
    {"mixed line ends", "Ann\r\nann@example.org\n6/15/1990\r\n1\n\r\n", {kAnn}},
    {"the last contact cut short", "Ann\nann@example.org\n6/15/1990\n1\n\nBob\nbob@example.org",
     {kAnn, {"Bob", "bob@example.org", "", false}}},
    {"no line break at the end", "Ann\nann@example.org\n6/15/1990\n1", {kAnn}},
    {"flags", "a\n\n\n 1\n\nb\n\n\n2\n\nc\n\n\nyes\n\nd\n\n\n1x\n\n",
     {{"a", "", "", true}, {"b", "", "", false}, {"c", "", "", false}, {"d", "", "", true}}},
    {"UTF-8", "Jos\xC3\xA9\nj@example.org\n3/4/2001\n0\n\n",
     {{"Jos\xC3\xA9", "j@example.org", "3/4/2001", false}}},
    {"an empty name is a contact", "\nx@example.org\n1/2/2000\n0\n\n",
     {{"", "x@example.org", "1/2/2000", false}}},
};

TEST(AddressBookFileTest, ParsesFiveLineRecordsWithEitherLineEnd) {
    for (const AddressBookParseCase& test : kAddressBookParseCases) {
        // Names the table entry in a failure message, as the whole table runs in one test.
        SCOPED_TRACE(test.what);
        EXPECT_EQ(AddressBookFile::Parse(test.text), test.contacts);
    }
}

TEST(AddressBookFileTest, AnAddedContactIsWrittenInCrLfLines) {
    const Contacts added = {{"<New>", "<New>", "01/01/1985", false}};
    EXPECT_EQ(AddressBookFile::Format(added), "<New>\r\n<New>\r\n01/01/1985\r\n0\r\n\r\n");
    EXPECT_EQ(AddressBookFile::Format({}), "");
}

// The literal of the first name is split because a 1 straight after \xFF would be read as part of
// the hex escape. The contact with empty fields still takes five lines, so it isn't lost between
// its neighbours.
TEST(AddressBookFileTest, FormatThenParseGivesTheContactsBack) {
    // The first name begins with the bytes of a byte order mark, which stay.
    const Contacts contacts = {{"\xEF\xBB\xBF\xFF" "1", "", "", false}, kAnn, kBob,
                               {"", "", "", false}, {"Zo\xC3\xAB", "z@x", "12/31/1999", true}};
    EXPECT_EQ(AddressBookFile::Parse(AddressBookFile::Format(contacts)), contacts);
}

// A line break inside a field would shift every later contact by a line.
TEST(AddressBookFileTest, LineBreaksInsideAFieldBecomeBlanks) {
    const Contacts contacts = {{"Ann\r\nLee", "a\n@b", "6/15/1990", true}, kBob};
    const Contacts read = AddressBookFile::Parse(AddressBookFile::Format(contacts));
    // A blank replaces a single character, so CR LF leaves two blanks in "Ann  Lee" and the lone
    // LF leaves one in "a @b".
    EXPECT_EQ(read, (Contacts{{"Ann  Lee", "a @b", "6/15/1990", true}, kBob}));
}

TEST(AddressBookFileTest, ALongNameKeepsTheLaterContactsAligned) {
    // A name of 2000 characters must neither be cut nor spill into the next line.
    const AddressBookContact longName = {std::string(2000, 'n'), "long@example.org", "2/3/1970", true};
    const Contacts contacts = {longName, kAnn, kBob};
    EXPECT_EQ(AddressBookFile::Parse(AddressBookFile::Format(contacts)), contacts);
}

class AddressBookFileDiskTest : public test::EnvironmentTest {};

TEST_F(AddressBookFileDiskTest, ReadsAndWritesAddressTxtOfTheProgramFolder) {
    const AddressBookFile book;
    EXPECT_EQ(std::filesystem::path(book.GetPath()),
              environment_.ProgramFolder() / "address.txt");
    // Before the first Write the result is an empty list, not the nullopt of a file that can't be
    // read.
    EXPECT_EQ(book.Read(), Contacts());

    const Contacts contacts = {kBob, kAnn};
    ASSERT_TRUE(book.Write(contacts));
    const std::vector<uint8_t> bytes = test::ReadTestFile(book.GetPath());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "Bob\r\nbob@example.org\r\n01/01/1985\r\n0\r\n\r\n"
              "Ann\r\nann@example.org\r\n6/15/1990\r\n1\r\n\r\n");
    EXPECT_EQ(book.Read(), contacts);
}

TEST_F(AddressBookFileDiskTest, AFailedWriteReportsItAndKeepsTheOldFile) {
    const AddressBookFile book;
    ASSERT_TRUE(book.Write(std::vector{kAnn}));
    // Bob's contact takes 39 bytes, so 200 of them make 7800 and run well past the limit of 1000.
    const Contacts many(200, kBob);
    {
        const test::ScopedFileSizeLimit limit(1000);
        EXPECT_FALSE(book.Write(many));
    }
    // The limit ended with the block above, and Ann alone shows that the failed write left no part
    // of Bob's contacts behind.
    EXPECT_EQ(book.Read(), Contacts{kAnn});
}

TEST_F(AddressBookFileDiskTest, AFileThatCannotBeReadGivesNothing) {
    // A folder at the path makes reading fail even though the path exists.
    const AddressBookFile folderInstead((environment_.Root() / "folder").string());
    std::filesystem::create_directory(folderInstead.GetPath());
    EXPECT_EQ(folderInstead.Read(), std::nullopt);

    const AddressBookFile tooLarge((environment_.Root() / "large.txt").string());
    test::WriteTestFile(tooLarge.GetPath(), "Ann\n");
    // Growing the file by resize_file reaches one byte past the largest accepted size without
    // having to write that much text.
    std::filesystem::resize_file(tooLarge.GetPath(), AddressBookFile::kMaxBytes + 1);
    EXPECT_EQ(tooLarge.Read(), std::nullopt);
}

}  // namespace
}  // namespace tarveny
