/*
 * Loads and saves the address book by turning a whole file into contacts and back. Reading fetches
 * all bytes and cuts them into lines, five to a contact; writing builds the complete text first
 * and then replaces the file. A contact is found only by counting lines, so both directions must
 * agree on the number and order of fields, and no field may contain a line break.
 */
#include "core/address_book_file.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/files/file_bytes.h"
#include "core/files/program_folders.h"
#include "core/files/safe_file_writer.h"

namespace tarveny {
namespace {

constexpr std::string_view kAddressBookLineEnd = "\r\n";

// Cuts the next line off the text, without its LF or CR LF; false when none is left.
bool TakeAddressBookLine(std::string_view& text, std::string& line) {
    if (text.empty()) {
        return false;
    }
    const size_t end = text.find('\n');
    std::string_view taken = text.substr(0, end);
    // The last line may lack a line end. Adding 1 to npos would wrap to 0, remove nothing and keep
    // the parser looping forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!taken.empty() && taken.back() == '\r') {
        taken.remove_suffix(1);
    }
    line.assign(taken);
    return true;
}

// The flag line reminds when it reads 1 after any blanks.
bool IsReminderFlag(std::string_view line) {
    // from_chars does not skip blanks itself. It stops at the first non-digit, so "1 x" still
    // reminds while "10" does not.
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return false;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(line.data() + start, line.data() + line.size(), value);
    return error == std::errc() && value == 1;
}

// A line break inside a field would shift every later contact: it becomes a blank.
void AppendAddressBookLine(std::string& text, std::string_view field) {
    // A CR LF pair turns into two blanks.
    for (const char c : field) {
        text += (c == '\r' || c == '\n') ? ' ' : c;
    }
    text += kAddressBookLineEnd;
}

}  // namespace

AddressBookFile::AddressBookFile() : path_(GetProgramFolder() + "/address.txt") {}

AddressBookFile::AddressBookFile(std::string path) : path_(std::move(path)) {}

std::optional<std::vector<AddressBookContact>> AddressBookFile::Read() const {
    std::error_code error;
    // Only a file known to be absent counts as an empty book. If the check itself fails, the read
    // below decides.
    if (!std::filesystem::exists(path_, error) && !error) {
        return std::vector<AddressBookContact>();
    }
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path_, kMaxBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool AddressBookFile::Write(std::span<const AddressBookContact> contacts) const {
    const std::string text = Format(contacts);
    return WriteFileSafely(
        path_, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<AddressBookContact> AddressBookFile::Parse(std::string_view text) {
    std::vector<AddressBookContact> contacts;
    AddressBookContact contact;
    std::string flag;
    std::string empty;
    while (TakeAddressBookLine(text, contact.name)) {
        // The contact is reused for each round, and a failed take leaves its target as it was.
        // Without clearing, a file that ends early would give its last contact the fields of the
        // one before.
        contact.email.clear();
        contact.birthday.clear();
        flag.clear();
        TakeAddressBookLine(text, contact.email);
        TakeAddressBookLine(text, contact.birthday);
        TakeAddressBookLine(text, flag);
        // The separator line is dropped whatever it holds.
        TakeAddressBookLine(text, empty);
        contact.remind = IsReminderFlag(flag);
        contacts.push_back(contact);
    }
    return contacts;
}

// A contact with only the name Ann and no reminder becomes "Ann", two empty lines, "0" and the
// empty separator.
std::string AddressBookFile::Format(std::span<const AddressBookContact> contacts) {
    std::string text;
    for (const AddressBookContact& contact : contacts) {
        AppendAddressBookLine(text, contact.name);
        AppendAddressBookLine(text, contact.email);
        AppendAddressBookLine(text, contact.birthday);
        AppendAddressBookLine(text, contact.remind ? "1" : "0");
        text += kAddressBookLineEnd;
    }
    return text;
}

}  // namespace tarveny
