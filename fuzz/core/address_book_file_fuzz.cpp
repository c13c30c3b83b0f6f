// AddressBookFile on any file: it reads without fault, and what it writes reads back as the
// same contacts, each in its own five lines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/address_book_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Puts the input in a scratch file, reads it through AddressBookFile and then works in memory:
// Format turns the contacts into text, Parse reads that text and Format writes it once more. The
// checks compare the two lists and the two texts. The seeds come from Format itself and from
// handwritten text that is less regular.
tarveny::fuzz::Seeds MakeAddressBookSeeds() {
    const std::vector<tarveny::AddressBookContact> contacts = {
        {"Ann", "ann@example.org", "6/15/1990", true},
        {"<New>", "<New>", "01/01/1985", false},
        {"Jos\xC3\xA9", "", "13/40/1990", true}};
    const std::string crlf = tarveny::AddressBookFile::Format(contacts);
    // Plain line feeds, a blank fifth line after Bob, and Cleo cut off after two lines without a
    // final line end.
    const std::string lf = "Bob\nbob@example.org\n6/16/80\n1\n\nCleo\ncleo@example.org";
    return {std::vector<uint8_t>(crlf.begin(), crlf.end()),
            std::vector<uint8_t>(lf.begin(), lf.end()), {}, {'\r', '\n', '1'}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeAddressBookSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path =
        tarveny::fuzz::WriteScratchFile("address.txt", std::span<const uint8_t>(data, size));
    const std::optional<std::vector<tarveny::AddressBookContact>> contacts =
        tarveny::AddressBookFile(path).Read();
    tarveny::fuzz::Require(contacts.has_value(), "a small regular file is always read");
    // A contact takes at least one byte of the file.
    tarveny::fuzz::Require(contacts->size() <= size, "no contact without a line");
    const std::string text = tarveny::AddressBookFile::Format(*contacts);
    const std::vector<tarveny::AddressBookContact> again = tarveny::AddressBookFile::Parse(text);
    tarveny::fuzz::Require(again.size() == contacts->size(), "written contacts stay aligned");
    // Texts are compared, not contacts, so a field that the first Format alters passes as long as
    // it stays the same from then on.
    tarveny::fuzz::Require(tarveny::AddressBookFile::Format(again) == text,
                           "written contacts read back unchanged");
    // The flag is compared directly, as a flag lost in the first Format would leave both texts
    // alike. The size check above keeps the index valid in both lists.
    for (size_t i = 0; i < again.size(); ++i) {
        tarveny::fuzz::Require(again[i].remind == (*contacts)[i].remind,
                               "every contact keeps its reminder flag");
    }
    return 0;
}
