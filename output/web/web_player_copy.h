#pragma once

#include <string>

namespace tarveny {

// The folder of the web player beside an exported page, which the page loads its script from.
inline constexpr const char* kWebPlayerFolderName = "ruffle";

// Copies the shipped web player (Web/ruffle of the shipped content folder) into the target
// folder as ruffle/, replacing an older copy only once the new one is whole: the copy is
// made under a temporary name, the old folder moves aside, the new one takes its place and
// the old one goes. False, with the older copy (if any) left as it was, when the shipped
// content has no player or a step fails.
bool CopyWebPlayer(const std::string& shippedContentFolder, const std::string& targetFolder);

}  // namespace tarveny
