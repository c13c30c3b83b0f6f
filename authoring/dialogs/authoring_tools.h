#pragma once

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace tarveny {

class QuintaloeTemplate;

// The opener of the tools: it owns the one template the template creator and the Maker's
// Make template share, and opens a tool's dialog by name.
class AuthoringTools {
public:
    enum class Tool { Creator = 1, Maker, ClipPacker };

    AuthoringTools();
    ~AuthoringTools();
    AuthoringTools(const AuthoringTools&) = delete;
    AuthoringTools& operator=(const AuthoringTools&) = delete;

    // The tool a command-line word opens: none (no word) and "creator" the template
    // creator, "maker" the Maker, "clip-packer" the clip-art packer; nothing for another.
    static bool ToolOfWord(const std::vector<std::string>& arguments, Tool& tool);

    // The tool's dialog, not yet shown; the caller owns it.
    std::unique_ptr<QWidget> MakeDialog(Tool tool, QWidget* parent = nullptr);
    // Runs the tool's dialog modally until it closes.
    void Run(Tool tool);

    QuintaloeTemplate& SharedTemplate() { return *made_; }

private:
    std::unique_ptr<QuintaloeTemplate> made_;
};

// tarveny-authoring: a batch command runs without a window (RunAuthoringCommand); no
// command, "creator", "maker" or "clip-packer" opens that tool. Returns the exit status.
int RunAuthoringProgram(int argc, char** argv);

}  // namespace tarveny
