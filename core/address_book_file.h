#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarveny {

// One contact of the e-card address book.
struct AddressBookContact {
    std::string name;
    std::string email;
    // Month/day/year as the user or the calendar wrote it ("01/01/1985", "6/15/1990").
    std::string birthday;
    // The main menu reminds of this contact's birthday.
    bool remind = false;

    bool operator==(const AddressBookContact&) const = default;
};

// The address book file, "address.txt" of the program folder, which the e-card address
// book edits and the birthday reminder reads. Each contact is five lines: name, e-mail,
// birthday, flag ("1" reminds, anything else does not) and an empty line. Lines end in
// CR LF when written; LF alone is accepted. Text is UTF-8. Lines are read whole, however
// long, so one long line never shifts the contacts after it.
class AddressBookFile {
public:
    // Larger files are refused rather than read: no address book comes near this.
    static constexpr uint64_t kMaxBytes = 16u << 20;

    // The program folder's "address.txt".
    AddressBookFile();
    explicit AddressBookFile(std::string path);

    const std::string& GetPath() const { return path_; }

    // The contacts in file order; an empty list when there is no file. Nothing
    // (std::nullopt) when a file is there but cannot be read or is larger than kMaxBytes,
    // so that a caller does not write an empty book over it.
    std::optional<std::vector<AddressBookContact>> Read() const;
    // Replaces the file through a temporary file; false, with the old file whole, when it
    // cannot be written.
    bool Write(std::span<const AddressBookContact> contacts) const;

    // The contacts of a file's text, and the text of a list of contacts.
    static std::vector<AddressBookContact> Parse(std::string_view text);
    static std::string Format(std::span<const AddressBookContact> contacts);

private:
    std::string path_;
};

}  // namespace tarveny
