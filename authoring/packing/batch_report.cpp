/*
 * Collects the problems of a run and words its closing message; the source of each written target
 * is kept to notice overwriting.
 */
#include "authoring/packing/batch_report.h"

#include "platform/prompt_service.h"

namespace tarveny {

void BatchReport::Add(std::string problem) { problems_.push_back(std::move(problem)); }

void BatchReport::Error(std::string problem) {
    ShowPackingError(problem);
    Add(std::move(problem));
}

void BatchReport::NoteWritten(const std::string& target, const std::string& source) {
    const auto [entry, added] = sources_.emplace(target, source);
    // emplace leaves an existing entry alone, so entry->second is still the earlier source here.
    // The same source again is no problem.
    if (!added && entry->second != source) {
        Add(target + " was written twice: from " + entry->second + " and from " + source);
        entry->second = source;
    }
}

std::string BatchReport::DoneText() const {
    if (problems_.empty()) {
        return "Done";
    }
    std::string text = "Done, with problems:";
    for (std::size_t index = 0; index < problems_.size() && index < kListedProblems; ++index) {
        text += "\n" + problems_[index];
    }
    // 23 problems give 20 lines and "and 3 more".
    if (problems_.size() > kListedProblems) {
        text += "\nand " + std::to_string(problems_.size() - kListedProblems) + " more";
    }
    return text;
}

void BatchReport::ShowDone(const std::string& caption) const {
    Prompt({IsEmpty() ? PromptKind::Information : PromptKind::Warning, DoneText(), PromptButtons::Ok, caption});
}

void ShowPackingError(const std::string& text) {
    Prompt({PromptKind::Error, text, PromptButtons::Ok, "Error"});
}

}  // namespace tarveny
