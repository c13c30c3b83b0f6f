/*
 * Adds a program to the user's xscreensaver settings and selects it, and tells whether
 * xscreensaver is installed or running. Register reads the user's file and the system defaults,
 * passes both texts to RegisterXScreenSaverProgram and writes the result back. That function works
 * on text alone: it splits the settings into lines, finds the programs value, replaces or inserts
 * one entry, then sets mode and selected. The other lines are joined again as they were.
 */
#include "platform/screensaver/xscreensaver_programs.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/process.h"

namespace tarveny {
namespace {

// In both constants the n follows a literal backslash and is no line break; the final backslash
// here continues the value on the next line.
constexpr std::string_view kXssEntryEnd = "\\n\\";
constexpr std::string_view kXssEntrySeparator = "\\n";

// Each line keeps its line break, so joining the lines gives back the text exactly. A last line
// without one is kept as it is, and empty text gives no lines.
std::vector<std::string> SplitXssLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

std::string_view TrimmedXss(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The resource a line sets ("mode" for "mode:  one", "programs" for "*programs: \"), or
// empty for a continuation or comment line.
std::string_view XssResourceName(std::string_view line) {
    std::string_view trimmed = TrimmedXss(WithoutLineEnd(line));
    if (!trimmed.empty() && trimmed.front() == '*') {
        trimmed.remove_prefix(1);
    }
    const auto colon = trimmed.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    const std::string_view name = trimmed.substr(0, colon);
    // Rejects names with blanks, quotes or comment signs. A programs line that begins with GL:
    // would still pass, so callers must leave entry lines out themselves.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
    return plain ? name : std::string_view{};
}

bool ContinuesXss(std::string_view line) {
    const std::string_view content = WithoutLineEnd(line);
    return !content.empty() && content.back() == '\\';
}

// The lines [first, last] of the "programs" value; nothing when the text has none.
struct XssValueLines {
    std::size_t first = 0;
    std::size_t last = 0;
};

std::optional<XssValueLines> FindProgramsValue(const std::vector<std::string>& lines) {
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (XssResourceName(lines[index]) == "programs") {
            std::size_t last = index;
            while (ContinuesXss(lines[last]) && last + 1 < lines.size()) {
                ++last;
            }
            return XssValueLines{index, last};
        }
    }
    return std::nullopt;
}

// The entries a line of a value holds: the text between literal "\n" separators that is not
// blank. The value's first line begins with the resource name ("GL:" in an entry is no name).
std::vector<std::string> XssEntriesOf(std::string_view line, bool firstLine) {
    std::string_view content = WithoutLineEnd(line);
    if (firstLine) {
        content.remove_prefix(content.find(':') + 1);
    }
    if (!content.empty() && content.back() == '\\') {
        content.remove_suffix(1);
    }
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= content.size()) {
        // Without a further separator, end is the content's size and the next start lies beyond
        // it, ending the loop: for a\nb start goes 0, 3, 6.
        const std::size_t end = std::min(content.find(kXssEntrySeparator, start), content.size());
        const std::string_view entry = TrimmedXss(content.substr(start, end - start));
        if (!entry.empty()) {
            entries.emplace_back(entry);
        }
        start = end + kXssEntrySeparator.size();
    }
    return entries;
}

std::string SingleQuotedXss(std::string_view text) {
    std::string quoted = "'";
    for (const char character : text) {
        // A single quote cannot stand inside shell single quotes, so each one closes them, adds an
        // escaped quote and opens them again: it's becomes 'it'\''s'.
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return quoted + "'";
}

std::string XssEntryLine(std::string_view name, std::string_view programPath) {
    std::string label = "Tarveny: ";
    for (const char character : name) {
        // These characters would end the quoted label or the line, or be read as a separator, so
        // they are dropped from the name.
        if (character != '"' && character != '\\' && character != '\n' && character != '\r') {
            label += character;
        }
    }
    return "  \"" + label + "\"  " + SingleQuotedXss(programPath) + " --screensaver  " +
           std::string(kXssEntryEnd) + "\n";
}

// A new file: the system's program list, each entry on its own line.
std::string NewXssConfig(std::string_view systemDefaults) {
    std::string config = "mode:\t\tone\nselected:\t-1\nprograms:\t\t\\\n";
    const std::vector<std::string> lines = SplitXssLines(systemDefaults);
    if (const std::optional<XssValueLines> value = FindProgramsValue(lines)) {
        for (std::size_t index = value->first; index <= value->last; ++index) {
            for (const std::string& entry : XssEntriesOf(lines[index], index == value->first)) {
                config += "\t\t" + entry + "  " + std::string(kXssEntryEnd) + "\n";
            }
        }
    }
    // The last entry line ends in a backslash, so this blank line is what closes the value.
    return config + "\n";
}

// Sets a one-line resource (value with its leading blanks), or adds it before the programs
// when the text has none. The lines of the programs value are entries, never resources.
void SetXssResource(std::vector<std::string>& lines, std::string_view name, const std::string& value) {
    const std::string line = std::string(name) + ":" + value + "\n";
    // The text must already have a programs line, as the optional is read without a check.
    const XssValueLines programs = *FindProgramsValue(lines);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const bool entry = index > programs.first && index <= programs.last;
        if (!entry && XssResourceName(lines[index]) == name) {
            lines[index] = line;
            return;
        }
    }
    // After the programs line it would fall inside the continued value.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(programs.first), line);
}

}  // namespace

std::optional<std::string> RegisterXScreenSaverProgram(
    const std::optional<std::string>& config, std::string_view systemDefaults,
    std::string_view name, std::string_view programPath) {
    // A line break in the path would split the entry line in two, so nothing is changed.
    if (programPath.find_first_of("\n\r") != std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string> lines = SplitXssLines(config ? *config : NewXssConfig(systemDefaults));
    if (!lines.empty() && lines.back().back() != '\n') {
        lines.back() += '\n';
    }
    // An existing file without programs gets an empty value closed by a blank line, not the
    // system's list.
    if (!FindProgramsValue(lines)) {
        lines.push_back("programs:\t\t\\\n");
        lines.push_back("\n");
    }
    const XssValueLines value = *FindProgramsValue(lines);
    const std::string ownCommand = SingleQuotedXss(programPath) + " --screensaver";
    // Ours replaces the entry of the same program, else goes after the last entry line.
    std::size_t target = value.last;
    bool replacing = false;
    for (std::size_t index = value.first; index <= value.last; ++index) {
        // The program is known by its quoted path and option, so registering it under another name
        // updates its entry. A line with several entries is left alone, because replacing it would
        // drop the others.
        const bool ownLine = lines[index].find(ownCommand) != std::string::npos &&
                             XssEntriesOf(lines[index], index == value.first).size() == 1;
        if (ownLine) {
            target = index;
            replacing = true;
            break;
        }
    }
    // A last line that still continues is part of the value, so the entry goes behind it. In a
    // file from NewXssConfig the last line is the blank one, and the entry goes in before it.
    if (!replacing && ContinuesXss(lines[value.last])) {
        target = value.last + 1;
    }
    // The selection counts from zero, so it is the number of entries before ours. In a new file
    // with two system entries, the lines from the programs line on hold 0, 1 and 1 entries, giving
    // 2.
    std::size_t selected = 0;
    for (std::size_t index = value.first; index < target; ++index) {
        selected += XssEntriesOf(lines[index], index == value.first).size();
    }
    const std::string entry = XssEntryLine(name, programPath);
    if (replacing) {
        lines[target] = entry;
    } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(target), entry);
    }
    // These calls may insert lines and shift the indexes found above, so they come after the entry
    // is in place.
    SetXssResource(lines, "mode", "\t\tone");
    SetXssResource(lines, "selected", "\t" + std::to_string(selected));
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}

std::string XScreenSaverPrograms::UserConfigPath() {
    return QDir::home().filePath(QStringLiteral(".xscreensaver")).toStdString();
}

XScreenSaverPrograms::XScreenSaverPrograms(std::string configPath, std::string systemDefaultsPath)
    : configPath_(std::move(configPath)), systemDefaultsPath_(std::move(systemDefaultsPath)) {}

bool XScreenSaverPrograms::Register(std::string_view name, std::string_view programPath) const {
    std::optional<std::string> config;
    QFile existing(QString::fromStdString(configPath_));
    // A missing file leaves config unset and starts from the system's list. One that exists but
    // cannot be read is a failure, since taking it as missing would overwrite the user's settings.
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            return false;
        }
        config = existing.readAll().toStdString();
    }
    QFile defaults(QString::fromStdString(systemDefaultsPath_));
    const std::string systemDefaults =
        defaults.open(QIODevice::ReadOnly) ? defaults.readAll().toStdString() : std::string();
    const std::optional<std::string> edited =
        RegisterXScreenSaverProgram(config, systemDefaults, name, programPath);
    if (!edited) {
        return false;
    }
    QSaveFile file(QString::fromStdString(configPath_));
    // Unbuffered: a failed write shows at once and the old file stays.
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
           file.write(edited->data(), static_cast<qint64>(edited->size())) ==
               static_cast<qint64>(edited->size()) &&
           file.commit();
}

bool IsXScreenSaverInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("xscreensaver")).isEmpty();
}

// Exit code 0 from the command counts as running; when the command is not found, no process is
// started and the answer is false.
bool IsXScreenSaverRunning() {
    if (QStandardPaths::findExecutable(QStringLiteral("xscreensaver-command")).isEmpty()) {
        return false;
    }
    ProcessRequest request;
    request.program = "xscreensaver-command";
    request.arguments = {"-version"};
    const ProcessResult result = RunProcess(request);
    return result.started && result.exitedNormally && result.exitCode == 0;
}

}  // namespace tarveny
