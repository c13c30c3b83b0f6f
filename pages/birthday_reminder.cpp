/*
 * Turns the address book into reminder text in one pass: a contact's birthday text is parsed to a
 * month and a day, measured in whole calendar days from the local date, and phrased when it is
 * near enough. The helpers share no state, and a contact that fails a step adds nothing to the
 * text.
 */
#include "pages/birthday_reminder.h"

#include <chrono>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/address_book_file.h"

namespace tarveny {
namespace {

// Counts both ways and includes its ends, so the window is fifteen days wide: seven back, today
// and seven ahead.
constexpr int kReminderDays = 7;

struct MonthDay {
    unsigned month = 0;
    unsigned day = 0;
};

// Reads a whole number at the text's start after blanks; its end goes to `next`.
std::optional<int> ReadNumber(const std::string& text, size_t& next) {
    // from_chars does not skip blanks itself, so they are passed over here.
    while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) {
        ++next;
    }
    int value = 0;
    const char* begin = text.data() + next;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // Set when no digit follows the blanks and when the number does not fit an int.
    if (error != std::errc()) {
        return std::nullopt;
    }
    next += static_cast<size_t>(end - begin);
    return value;
}

std::optional<MonthDay> ParseBirthday(const std::string& text) {
    size_t next = 0;
    const std::optional<int> month = ReadNumber(text, next);
    // The size test must stand before the read of text[next]. The increment steps past the slash,
    // so the day is read from behind it. A blank is accepted after the slash but not before it:
    // "3/ 14" reads, "3 /14" does not.
    if (!month || next >= text.size() || text[next++] != '/') {
        return std::nullopt;
    }
    const std::optional<int> day = ReadNumber(text, next);
    // Text behind the day is not looked at, so "3/14/1980" gives month 3 and day 14.
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
        return std::nullopt;
    }
    return MonthDay{static_cast<unsigned>(*month), static_cast<unsigned>(*day)};
}

// Calendar days from today to the birthday of this year; a day beyond the month's end
// rolls into the next month, as the C library's mktime does.
int DaysUntil(const MonthDay& birthday, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    const year thisYear{local.tm_year + 1900};
    const sys_days today = thisYear / month{static_cast<unsigned>(local.tm_mon + 1)} /
                           day{static_cast<unsigned>(local.tm_mday)};
    // Day 30 of month 2 becomes March 2 in a common year and March 1 in a leap year.
    const sys_days date = thisYear / month{birthday.month} / day{birthday.day};
    return static_cast<int>((date - today).count());
}

std::string ReminderLine(const std::string& name, int days) {
    if (days == 0) {
        return name + "'s birthday is today\n";
    }
    if (days == 1) {
        return name + "'s birthday is tomorrow\n";
    }
    if (days == -1) {
        return name + "'s birthday was yesterday\n";
    }
    if (days > 1) {
        return name + "'s birthday in " + std::to_string(days) + " days\n";
    }
    // Here days is -2 or less, so the sign is turned: -3 reads "3 days ago".
    return name + "'s birthday was " + std::to_string(-days) + " days ago\n";
}

}  // namespace

std::string CheckBirthdays(const std::string& addressBookPath, std::time_t now) {
    const std::optional<std::vector<AddressBookContact>> contacts =
        AddressBookFile(addressBookPath).Read();
    if (!contacts) {
        return {};
    }
    std::string reminder;
    for (const AddressBookContact& contact : *contacts) {
        const std::optional<MonthDay> date = contact.remind ? ParseBirthday(contact.birthday)
                                                            : std::nullopt;
        if (!date) {
            continue;
        }
        const int days = DaysUntil(*date, now);
        if (std::abs(days) <= kReminderDays) {
            reminder += ReminderLine(contact.name, days);
        }
    }
    return reminder;
}

}  // namespace tarveny
