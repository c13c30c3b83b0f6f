#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// What a CD writer tells its owner while it erases or writes. Called on the user-interface
// thread; every erase ends with OnEraseDone and every write with exactly one of OnDone,
// OnWriteCancelled and OnWriteError.
class CdWriterEvents {
public:
    virtual ~CdWriterEvents() = default;
    virtual void OnWriteProgress(int64_t done, int64_t total) = 0;
    virtual void OnDone() = 0;
    virtual void OnWriteCancelled() = 0;
    virtual void OnEraseDone() = 0;
    virtual void OnWriteError(const std::string& message) = 0;
};

// The disc in the selected drive, as the CD dialog tells them apart.
enum class CdDiscState {
    Unusable = 1,
    // Written: appendable, or closed (see IsDiscClosed).
    NotEmpty,
    NoDisc,
    Empty,
};

// The CD-writing facility the CD dialog drives: the drives, the disc in the selected one,
// its free space, the layout to write (a folder as the disc's root), and the erase and the
// write, which run in the background and end with an event.
class CdWriter {
public:
    virtual ~CdWriter() = default;

    void SetEvents(CdWriterEvents* events) { events_ = events; }

    virtual int32_t DeviceCount() = 0;
    virtual bool IsWriter(int32_t device) = 0;
    // "Vendor: Model (address)".
    virtual std::string Describe(int32_t device) = 0;
    // False when the device cannot be used.
    virtual bool SelectDevice(int32_t device) = 0;
    // Selects a disc image file as the drive, a blank disc when the file does not exist.
    virtual bool SelectImageFile(const std::string& path) = 0;
    virtual CdDiscState GetDiscState() = 0;
    // True for a disc that this drive cannot add to: closed, or not writable by it.
    virtual bool IsDiscClosed() = 0;
    // Loads (true) or ejects (false) the disc.
    virtual void LoadDisc(bool load) = 0;
    // Starts erasing the disc; false when it could not start.
    virtual bool StartErase() = 0;
    virtual int64_t FreeBytes() = 0;
    // The layout: emptied, then a folder's files as the disc's root, and the volume title.
    virtual void ClearLayout() = 0;
    virtual bool AddFolder(const std::string& folder) = 0;
    virtual void SetVolumeTitle(const std::string& title) = 0;
    // Starts writing the layout; false when it could not start.
    virtual bool StartWrite() = 0;
    virtual void Abort() = 0;

protected:
    CdWriterEvents* Events() const { return events_; }

private:
    CdWriterEvents* events_ = nullptr;
};

// A volume title that ISO 9660 takes: at most 32 bytes, cut at a whole UTF-8 character.
std::string IsoVolumeTitle(const std::string& title);

}  // namespace tarveny
