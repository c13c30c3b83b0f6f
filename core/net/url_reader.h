#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/files/stdio_file.h"

namespace tarveny {

class HttpTransfer;
class InternetSession;

// Reads a web address or a local file in pieces of up to 500 bytes and hands each piece
// to a derived class. The caller's sequence is SetSource, Open, ReadNext until it
// returns anything but kStatusOk, then Close; the hooks run in the order OnOpen, OnData
// (once per piece), OnClose. Failures are reported through the status only. One thread
// at a time.
class UrlReader {
public:
    static constexpr size_t kPieceSize = 500;

    // Statuses. A hook may answer other values of its own; they are handed back as the
    // status of the call that ran the hook.
    static constexpr int32_t kStatusOk = 0;
    static constexpr int32_t kStatusError = 2;       // failed read, other HTTP status
    static constexpr int32_t kStatusCannotOpen = 3;  // also HTTP 404
    static constexpr int32_t kStatusForbidden = 4;   // HTTP 403
    static constexpr int32_t kStatusEnd = 5;

    UrlReader();
    // Closes an open source without calling OnClose: the derived part is gone by then.
    virtual ~UrlReader();
    UrlReader(const UrlReader&) = delete;
    UrlReader& operator=(const UrlReader&) = delete;

    // Chooses what to read, closing (without OnClose) whatever was open. An address with
    // the scheme "file:" (any letter case) is read from the local file it names; its
    // path must be absolute, "%" and two hexadecimal digits stand for a byte, and the
    // host must be empty or "localhost". Any other address is fetched through the
    // session, which is not owned and must outlive the reading. The status becomes 0.
    void SetSource(const InternetSession* session, std::string address);

    // Opens the source when it is not open yet. For a web address the status is that of
    // the response: 200 gives kStatusOk, 403 kStatusForbidden, 404 kStatusCannotOpen,
    // any other kStatusError; no session or no response gives kStatusCannotOpen. A local
    // file gives kStatusOk, or kStatusCannotOpen when it is missing or not a regular
    // file. After kStatusOk the status is OnOpen's answer; after anything else the
    // source is closed and OnOpen is not called. Returns the status.
    int32_t Open();

    // Reads the next piece. Bytes read make the status kStatusOk and then OnData's
    // answer; no more bytes give kStatusEnd; a failed read or no open source gives
    // kStatusError. Returns the status.
    int32_t ReadNext();

    // Closes the source (in any state) and calls OnClose with the given status.
    void Close(int32_t status);

    bool IsLocalFile() const { return localFile_; }
    // The web address, or for a "file:" address the local path it names (empty when the
    // address names no local path).
    const std::string& Address() const { return address_; }
    int32_t Status() const { return status_; }

protected:
    // The source opened; kStatusOk to go on reading.
    virtual int32_t OnOpen() = 0;
    // A piece of 1 to kPieceSize bytes, valid only during the call; every piece is full
    // but the last one. kStatusOk to go on.
    virtual int32_t OnData(std::span<const uint8_t> piece) = 0;
    virtual void OnClose(int32_t status) = 0;

private:
    int32_t OpenFile();
    int32_t OpenAddress();
    // The count of bytes read into the buffer: 0 at the end, nullopt on failure.
    std::optional<size_t> ReadPiece();
    void Release();

    const InternetSession* session_ = nullptr;
    std::string address_;
    bool localFile_ = false;
    int32_t status_ = kStatusOk;
    std::array<uint8_t, kPieceSize> buffer_{};
    StdioFile file_;
    std::unique_ptr<HttpTransfer> transfer_;
};

}  // namespace tarveny
