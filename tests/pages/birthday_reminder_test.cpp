/*
 * Checks the reminder text that CheckBirthdays makes from an address book file and a moment in
 * time. Each test writes a book into a temporary folder, passes a fixed local time and compares
 * the whole text, so the results do not depend on the day the tests run. The time zone is set
 * first, because both the test times and the calendar days are local.
 */
#include "pages/birthday_reminder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// Local time in a zone with daylight saving time.
class BirthdayReminderTest : public ::testing::Test {
protected:
    BirthdayReminderTest() {
        setenv("TZ", "Europe/Berlin", 1);
        // The C library takes over the changed TZ variable here, before a local time is converted.
        tzset();
    }

    static std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        // A negative value lets mktime work out whether summer time applies, so callers give plain
        // wall clock time for winter and summer alike.
        local.tm_isdst = -1;
        return std::mktime(&local);
    }

    // A contact as the address book keeps it: five lines.
    static std::string Contact(const std::string& name, const std::string& birthday,
                               const std::string& flag = "1") {
        return name + "\n" + name + "@example.org\n" + birthday + "\n" + flag + "\n\n";
    }

    std::string Check(const std::string& book, std::time_t now) {
        const std::string path = folder_.File("address.txt");
        // The stream is a temporary: it is closed, and its text written out, at the end of this
        // statement, before the file is read.
        std::ofstream(path, std::ios::binary) << book;
        return CheckBirthdays(path, now);
    }

    test::TempFolder folder_;
};

// From 15 June the window reaches seven days both ways, 8 to 22 June inclusive, and the 7th and
// 23rd fall outside. A flag of 0, an impossible date and a word for a date give no line. The birth
// year does not matter, even with two digits.
TEST_F(BirthdayReminderTest, ContactsWithinAWeekAreRemindedInFileOrder) {
    const std::time_t now = LocalTime(2026, 6, 15, 12, 0);
    const struct {
        std::string birthday;
        std::string flag;
        std::string line;
    } cases[] = {
        {"6/22/1990", "1", "Ann's birthday in 7 days\n"},
        {"6/23/1990", "1", ""},
        {"6/15/1990", "1", "Ann's birthday is today\n"},
        {"6/16/1990", "1", "Ann's birthday is tomorrow\n"},
        {"6/14/1990", "1", "Ann's birthday was yesterday\n"},
        {"6/8/1990", "1", "Ann's birthday was 7 days ago\n"},
        {"6/7/1990", "1", ""},
        {"6/16/1990", "0", ""},
        {"13/40/1990", "1", ""},
        {"june", "1", ""},
        {"6/16/90", "1", "Ann's birthday is tomorrow\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.birthday + " flag " + test.flag);
        EXPECT_EQ(Check(Contact("Ann", test.birthday, test.flag), now), test.line);
    }
}

TEST_F(BirthdayReminderTest, NamesKeepTheirDigitsAndTheLastLineNeedsNoLineBreak) {
    const std::time_t now = LocalTime(2026, 6, 15, 12, 0);
    const std::string book = Contact("Bob", "6/16/1980") + Contact("2Pac", "6/16/1971") +
                             "Cleo\ncleo@example.org\n6/15/2000\n1";
    EXPECT_EQ(Check(book, now),
              "Bob's birthday is tomorrow\n2Pac's birthday is tomorrow\n"
              "Cleo's birthday is today\n");
    // The stray line break after the contact must not be taken for a further contact.
    EXPECT_EQ(Check("Dora\ndora@example.org\n6/15/2000\n1\n\r\n", now),
              "Dora's birthday is today\n");
}

TEST_F(BirthdayReminderTest, OnlyThisYearsDateCounts) {
    // 2 January is three days ahead, but this year's 2 January lies 362 days back, so there is no
    // reminder across the turn of the year.
    EXPECT_EQ(Check(Contact("Eve", "1/2/1985"), LocalTime(2026, 12, 30, 12, 0)), "");
}

TEST_F(BirthdayReminderTest, DaysAreCalendarDaysAcrossAClockChange) {
    // Summer time starts on 29 March 2026 at 2:00; late on the day before, tomorrow is
    // less than 24 hours away.
    const std::time_t now = LocalTime(2026, 3, 28, 23, 30);
    // Midnight is half an hour away, so counting full 24-hour spans would give 0 and say "today".
    EXPECT_EQ(Check(Contact("Finn", "3/29/1999"), now), "Finn's birthday is tomorrow\n");
}

TEST_F(BirthdayReminderTest, AMissingBookGivesNoReminder) {
    EXPECT_EQ(CheckBirthdays(folder_.File("missing.txt"), LocalTime(2026, 6, 15, 12, 0)), "");
}

}  // namespace
}  // namespace tarveny
