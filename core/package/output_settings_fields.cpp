/*
 * Fixes the layout of the output settings record for both directions: each Transfer call writes
 * its argument when storing and replaces it when loading. The sequence of calls is the format
 * itself, so moving one would misread the fields after it.
 */
#include "core/package/output_settings_fields.h"

#include "core/archive/archive.h"

namespace tarveny {
namespace {

constexpr int32_t kOutputSettingsVersion = 1;

// A stored 32-bit flag: anything but 0 is set.
void TransferOutputSettingsFlag(Archive& archive, bool& flag) {
    // Storing writes 1 or 0 and leaves the flag as it was; loading overwrites value, so a stored 5
    // gives true.
    int32_t value = flag ? 1 : 0;
    archive.Transfer(value);
    flag = value != 0;
}

// A reserved value, written as its empty form and skipped when read.
void TransferReservedOutputInt(Archive& archive) {
    int32_t unused = 0;
    archive.Transfer(unused);
}

void TransferReservedOutputString(Archive& archive) {
    std::string unused;
    archive.Transfer(unused);
}

}  // namespace

void TransferOutputSettingsFields(Archive& archive, OutputSettingsFields& fields) {
    int32_t version = kOutputSettingsVersion;
    archive.Transfer(version);
    archive.Transfer(fields.showId);
    archive.Transfer(fields.playMode);
    TransferReservedOutputInt(archive);
    TransferReservedOutputInt(archive);
    TransferReservedOutputString(archive);
    archive.Transfer(fields.author);
    archive.Transfer(fields.url);
    TransferOutputSettingsFlag(archive, fields.haveSplash);
    TransferReservedOutputInt(archive);
    TransferOutputSettingsFlag(archive, fields.haveLogo);
    archive.Transfer(fields.title);
}

}  // namespace tarveny
