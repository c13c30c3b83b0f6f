#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace tarveny {

// What went wrong in one batch run of the authoring tools: files skipped, runs refused,
// names written twice, folders that were not understood. The run goes on after each; at
// its end ShowDone tells the author the outcome, so that nothing fails silently.
class BatchReport {
public:
    // The most problems the closing message lists one by one.
    static constexpr std::size_t kListedProblems = 20;

    // Records a problem without showing it.
    void Add(std::string problem);
    // Records a problem and shows it at once as an error (caption "Error").
    void Error(std::string problem);
    // Notes that the run wrote `target` from `source`. A second write of the target from
    // another source replaces the first one's output: that is recorded as a problem.
    void NoteWritten(const std::string& target, const std::string& source);

    bool IsEmpty() const { return problems_.empty(); }
    const std::vector<std::string>& Problems() const { return problems_; }

    // "Done", or "Done, with problems:" and the problems one per line (the first
    // kListedProblems, then "and N more").
    std::string DoneText() const;
    // Shows DoneText with the caption: information after a clean run, a warning otherwise.
    void ShowDone(const std::string& caption = "Done") const;

private:
    std::vector<std::string> problems_;
    std::map<std::string, std::string> sources_;  // target -> source
};

// Shows an error captioned "Error" without recording it.
void ShowPackingError(const std::string& text);

}  // namespace tarveny
