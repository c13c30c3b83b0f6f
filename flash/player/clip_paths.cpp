/*
 * Converts between clips and their paths, and reads and writes variables through such paths. The
 * path builders climb from a clip to the root collecting instance names, while ResolveTargetClip
 * walks the other way, one parsed step at a time. FindVariable and SetVariable split a path into
 * target and name, resolve the target and then use that clip's variables. ShownText builds on
 * FindVariable, starting from the clip that holds the text.
 */
#include "flash/player/clip_paths.h"

#include <utility>
#include <vector>

#include "flash/player/event_work.h"
#include "flash/player/variable_path.h"

namespace tarveny {

MovieClip& RootOf(MovieClip& clip) {
    MovieClip* root = &clip;
    while (root->ParentClip() != nullptr) {
        root = root->ParentClip();
    }
    return *root;
}

namespace {

// The instance names from the root down to the clip.
std::vector<std::string> NamesDownTo(const MovieClip& clip) {
    std::vector<std::string> names;
    // The root has no owner and adds no name, so its list is empty. Any other clip must have a
    // parent clip, as the next turn reads through it.
    for (const MovieClip* step = &clip; step->Owner() != nullptr; step = step->ParentClip()) {
        names.insert(names.begin(), step->Owner()->Properties().name);
    }
    return names;
}

}  // namespace

std::string DotPathOf(const MovieClip& clip) {
    std::string path = "_level0";
    for (const std::string& name : NamesDownTo(clip)) {
        path += "." + name;
    }
    return path;
}

std::string SlashPathOf(const MovieClip& clip) {
    std::string path;
    for (const std::string& name : NamesDownTo(clip)) {
        path += "/" + name;
    }
    // The root gives no names and would otherwise come out as an empty string.
    return path.empty() ? "/" : path;
}

// Without any steps the result is the start clip itself.
MovieClip* ResolveTargetClip(MovieClip& start, std::string_view target, EventWork* work) {
    if (work != nullptr) {
        work->Spend(static_cast<int64_t>(target.size()));
    }
    MovieClip* clip = &start;
    for (const TargetStep& step : ParseTargetPath(target)) {
        switch (step.kind) {
            case TargetStep::Kind::Root:
                clip = &RootOf(*clip);
                break;
            case TargetStep::Kind::Parent:
                clip = clip->ParentClip();
                break;
            case TargetStep::Kind::Child:
                if (work != nullptr) {
                    // Paid before the search and for all objects of the clip, wherever the match
                    // may be.
                    work->Spend(static_cast<int64_t>(clip->Objects().size()) * kObjectVisitWork);
                }
                clip = clip->ChildClipNamed(step.childName);
                break;
        }
        // Leaves at once, since the next step would go through the missing clip; a Parent step
        // from the root ends here.
        if (clip == nullptr) {
            return nullptr;
        }
    }
    return clip;
}

const ScriptValue* FindVariable(MovieClip& start, std::string_view path) {
    const VariablePath variable = SplitVariablePath(path);
    MovieClip* clip = ResolveTargetClip(start, variable.target);
    return clip ? clip->Variables().Find(variable.name) : nullptr;
}

std::string ShownText(const MovieModel& model, const DisplayObject& editText) {
    const auto* text = model.Find<EditTextCharacter>(editText.CharacterId());
    if (text == nullptr || text->variableName.empty() || editText.Parent() == nullptr) {
        return editText.Text();
    }
    const ScriptValue* value = FindVariable(*editText.Parent(), text->variableName);
    // An undefined value is shown as nothing, just like a missing one, and not through its text
    // form.
    return value == nullptr || value->IsUndefined() ? "" : value->ToText();
}

bool SetVariable(MovieClip& start, std::string_view path, ScriptValue value) {
    const VariablePath variable = SplitVariablePath(path);
    MovieClip* clip = ResolveTargetClip(start, variable.target);
    if (clip == nullptr) {
        return false;
    }
    clip->Variables().Set(variable.name, std::move(value));
    return true;
}

}  // namespace tarveny
