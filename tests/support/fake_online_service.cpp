/*
 * Answers HTTP requests from replies set by the test and keeps a parsed record of each call to a
 * known protocol script. Handle first looks the target up among the script names and otherwise
 * among the served paths. One mutex guards the replies and the records, so a test may set or read
 * them while requests are handled. A reply has to be set before the client asks; a script without
 * one is still recorded but gets a 404.
 */
#include "tests/support/fake_online_service.h"

#include <algorithm>
#include <array>

#include "online/request_scrambler.h"
#include "platform/profile.h"

namespace tarveny::test {
namespace {

constexpr std::string_view kScriptFolder = "/cgi-bin/";
HttpTestResponse NotFound() {
    HttpTestResponse response;
    response.status = 404;
    return response;
}

constexpr std::array<std::string_view, 7> kProtocolScripts = {"qv_pn", "qv_au", "qv_gd", "qv_sp",
                                                              "qv_cs", "qv_us", "qv_se"};

// Empty pieces are kept: "a!!b" gives "a", "" and "b". An empty text gives one empty field, so the
// result always has at least one element, which Handle relies on.
std::vector<std::string> SplitFields(std::string_view text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t bang = text.find('!', start);
        // For the last field bang is npos, and npos - start is still no less than what remains, so
        // substr takes the rest.
        fields.emplace_back(text.substr(start, bang - start));
        if (bang == std::string_view::npos) {
            return fields;
        }
        start = bang + 1;
    }
}

// The value of a parameter in a header value, e.g. boundary in "multipart/form-data;
// boundary=x" or filename in a Content-Disposition; quotes removed.
std::string HeaderParameter(std::string_view value, std::string_view name) {
    const std::string key = std::string(name) + "=";
    size_t position = value.find(key);
    // A match counts only at the very start or after a space or semicolon; otherwise a search for
    // name would stop at the end of filename.
    while (position != std::string_view::npos && position > 0 && value[position - 1] != ' ' &&
           value[position - 1] != ';') {
        position = value.find(key, position + 1);
    }
    if (position == std::string_view::npos) {
        return {};
    }
    std::string_view rest = value.substr(position + key.size());
    if (rest.starts_with('"')) {
        // If the closing quote is absent, the length is huge and the rest of the value is taken.
        return std::string(rest.substr(1, rest.find('"', 1) - 1));
    }
    return std::string(rest.substr(0, rest.find(';')));
}

// Reads the part named "file" of a multipart/form-data body into the request.
void ParseFormFile(const HttpTestRequest& http, OnlineTestRequest& request) {
    // A request without a boundary is no form with parts, so its file fields stay unset.
    const std::string boundary = HeaderParameter(http.Header("Content-Type"), "boundary");
    if (boundary.empty()) {
        return;
    }
    const std::string delimiter = "--" + boundary;
    std::string_view body = http.body;
    size_t partStart = body.find(delimiter);
    while (partStart != std::string_view::npos) {
        partStart += delimiter.size();
        // Two dashes right after the delimiter mark the end of the form, so no part named "file"
        // was found.
        if (body.substr(partStart, 2) == "--") {
            return;
        }
        const size_t headEnd = body.find("\r\n\r\n", partStart);
        // The line break before a delimiter belongs to the delimiter, so it is searched for as one
        // piece and stays out of the file's bytes.
        const size_t next = body.find("\r\n" + delimiter, headEnd);
        if (headEnd == std::string_view::npos || next == std::string_view::npos) {
            return;
        }
        const std::string_view head = body.substr(partStart, headEnd - partStart);
        const size_t disposition = head.find("Content-Disposition:");
        const size_t type = head.find("Content-Type:");
        // The disposition is cut at the end of its line, so that a parameter in a later header is
        // not taken for the part's name.
        if (disposition != std::string_view::npos &&
            HeaderParameter(head.substr(disposition, head.find("\r\n", disposition) - disposition),
                            "name") == "file") {
            request.fileName = HeaderParameter(head.substr(disposition), "filename");
            if (type != std::string_view::npos) {
                // 13 is the length of "Content-Type:". As the last header of the part has no line
                // break within head, the length may again run past the end, which substr clips.
                const std::string_view line = head.substr(type + 13, head.find("\r\n", type) - type - 13);
                request.fileContentType = std::string(line.substr(line.find_first_not_of(' ')));
            }
            request.fileBytes = std::string(body.substr(headEnd + 4, next - headEnd - 4));
            return;
        }
        // Skipping the two characters of the line break puts the search right at the delimiter
        // that opens the next part.
        partStart = body.find(delimiter, next + 2);
    }
}

}  // namespace

// The server is the last member, so the mutex, replies and records exist before its handler can be
// called and are destroyed only after it.
FakeOnlineService::FakeOnlineService(const TlsIdentity* identity)
    : server_([this](const HttpTestRequest& request) { return Handle(request); }, identity) {}

void FakeOnlineService::Answer(std::string_view script, const std::string& text) {
    HttpTestResponse response;
    response.body = Framed(text);
    AnswerWith(script, std::move(response));
}

void FakeOnlineService::AnswerWith(std::string_view script, HttpTestResponse response) {
    std::lock_guard lock(mutex_);
    // Setting a script again replaces its earlier reply; a reply is not used up and serves every
    // later request.
    answers_.insert_or_assign(std::string(script), std::move(response));
}

void FakeOnlineService::Serve(const std::string& path, HttpTestResponse response) {
    std::lock_guard lock(mutex_);
    files_.insert_or_assign(path, std::move(response));
}

std::string FakeOnlineService::Framed(const std::string& text) {
    return "<html><body>\n@=@=@ " + text + " #=#=#\n</body></html>\n";
}

std::vector<OnlineTestRequest> FakeOnlineService::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<OnlineTestRequest> FakeOnlineService::RequestsOf(std::string_view script) const {
    std::vector<OnlineTestRequest> selected;
    // Requests() returns a copy made under the lock, so moving elements out of it leaves the
    // service's own records whole.
    for (OnlineTestRequest& request : Requests()) {
        if (request.script == script) {
            selected.push_back(std::move(request));
        }
    }
    return selected;
}

std::string FakeOnlineService::Host() const { return "127.0.0.1:" + std::to_string(Port()); }

void FakeOnlineService::UseInSettings() const {
    AppProfile().SetString("Online", "Server", Url(""));
}

HttpTestResponse FakeOnlineService::Handle(const HttpTestRequest& http) {
    const std::string_view target = http.target;
    const std::string_view script =
        target.starts_with(kScriptFolder) ? target.substr(kScriptFolder.size()) : "";
    std::lock_guard lock(mutex_);
    // The name must match to the end of the target: "/cgi-bin/qv_pn?x" is no script and is looked
    // up among the served paths.
    if (std::ranges::find(kProtocolScripts, script) == kProtocolScripts.end()) {
        const auto file = files_.find(target);
        return file != files_.end() ? file->second : NotFound();
    }
    OnlineTestRequest& request = requests_.emplace_back();
    request.script = std::string(script);
    request.method = http.method;
    request.userAgent = http.Header("User-Agent");
    request.plainText = UnscrambleRequestText(request.userAgent);
    if (request.plainText) {
        std::vector<std::string> fields = SplitFields(*request.plainText);
        // The first field is the product word and is dropped; a text without any "!" leaves no
        // fields.
        request.fields.assign(fields.begin() + 1, fields.end());
    }
    ParseFormFile(http, request);
    const auto answer = answers_.find(script);
    return answer != answers_.end() ? answer->second : NotFound();
}

}  // namespace tarveny::test
