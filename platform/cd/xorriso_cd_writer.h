#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cd/cd_writer.h"
#include "platform/background_process.h"

namespace tarveny {

// A drive xorriso can reach: "/dev/sr0", or "stdio:<file>" (a file xorriso treats as a
// blank or appendable disc).
struct CdDrive {
    std::string address;
    std::string vendor;
    std::string model;
    bool writer = false;
};

// The drives "xorriso -devices" lists (none without access to /dev/sr*), then the ones named
// in TARVENY_CD_EXTRA_DRIVES (addresses separated by ";").
std::vector<CdDrive> ListCdDrives();

// The drive cdrdao writes a Video CD in: the first drive of ListCdDrives this user may write
// that is a device ("/dev/..."; the "stdio:" files of tests are no drives to cdrdao); empty
// when there is none.
std::string FirstCdWriterDevice();

// How a drive is named in the drive menus: "VEND: Model (/dev/sr0)".
std::string DescribeCdDrive(const CdDrive& drive);

// Reads the drive lines of "xorriso -devices".
std::vector<CdDrive> ParseXorrisoDevices(const std::string& output);

// CdWriter over the xorriso program, started with argument lists. Queries wait for xorriso
// (at most 60 s); the erase and the write run in the background, their progress read from
// xorriso's UPDATE lines; Abort sends SIGINT. An appendable disc gets a new session whose
// tree is exactly the layout's folder.
class XorrisoCdWriter final : public QObject, public CdWriter {
    Q_OBJECT

public:
    XorrisoCdWriter();
    ~XorrisoCdWriter() override;

    int32_t DeviceCount() override;
    bool IsWriter(int32_t device) override;
    std::string Describe(int32_t device) override;
    bool SelectDevice(int32_t device) override;
    bool SelectImageFile(const std::string& path) override;
    CdDiscState GetDiscState() override;
    bool IsDiscClosed() override;
    void LoadDisc(bool load) override;
    bool StartErase() override;
    int64_t FreeBytes() override;
    void ClearLayout() override;
    bool AddFolder(const std::string& folder) override;
    void SetVolumeTitle(const std::string& title) override;
    bool StartWrite() override;
    void Abort() override;

    // Whether an erase or a write is running.
    bool IsRunning() const;

private:
    enum class Job { None = 1, Erase, Write };

    std::optional<std::string> Query(const std::vector<std::string>& arguments);
    std::string MediaStatus();
    bool Start(Job job, const std::vector<std::string>& arguments);
    void OnOutput(std::string_view text);
    void OnFinished(const ProcessResult& result);

    std::vector<CdDrive> drives_;
    bool listed_ = false;
    int32_t selected_ = -1;
    std::string folder_;
    std::string title_;
    BackgroundProcess process_;
    Job job_ = Job::None;
    bool aborted_ = false;
    std::string pendingOutput_;
};

}  // namespace tarveny
