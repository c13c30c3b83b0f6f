#pragma once

#include <ctime>
#include <string>

namespace tarveny {

// The birthday reminder of the main menu, from the e-card address book (AddressBookFile).
// For each contact whose flag is 1 and whose birthday this calendar year lies at most 7 calendar
// days from today (local time at `now`), one line:
//   "NAME's birthday is tomorrow\n", "NAME's birthday in N days\n",
//   "NAME's birthday is today\n", "NAME's birthday was yesterday\n",
//   "NAME's birthday was N days ago\n"
// in file order. A birthday that does not read as a month 1-12 and a day 1-31 skips its
// contact. Empty when the book cannot be read.
std::string CheckBirthdays(const std::string& addressBookPath, std::time_t now);

}  // namespace tarveny
