// CheckBirthdays on any address book: the reminder ends in a line break and holds no line
// without a contact of the book.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "pages/birthday_reminder.h"

namespace {

tarveny::fuzz::Seeds MakeSeeds() {
    const std::string book = "Ann\nann@example.org\n6/15/1990\n1\n\n"
                             "2Pac\n\n13/40/1990\n1\n\nBob\nbob@example.org\n6/16/80\n0";
    return {std::vector<uint8_t>(book.begin(), book.end()), {}, {'\n', '/', '1'}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path =
        tarveny::fuzz::WriteScratchFile("address.txt", std::span<const uint8_t>(data, size));
    // 15 June 2026, noon UTC.
    const std::string reminder = tarveny::CheckBirthdays(path, 1781524800);
    tarveny::fuzz::Require(reminder.empty() || reminder.back() == '\n',
                           "every reminder line ends in a line break");
    // A line holds its contact's name and at most 27 more characters, and a contact takes
    // at least four characters of the book (three line breaks and a flag).
    tarveny::fuzz::Require(reminder.size() <= size + 27 * (size / 4 + 1),
                           "no line without a contact");
    return 0;
}
