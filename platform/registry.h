#pragma once

#include <string>

namespace tarveny {

// The registry helpers, kept on the Profile store. A key path ("Software\Maker\Key", with
// "\" or "/" between the parts) names a profile section; keys below the application's own
// key, "Software\Ostrevane\Tarveny 1.0", are the sections of the application's profile
// (AppProfile), so "...\Tarveny 1.0\GUI" is the section "GUI". Other keys keep their parts
// as nested sections in a group of their own ("Registry Keys/Software/Maker/Key"), so they
// never pass for the application's sections. A key exists while it or a key below it holds
// a value; the application's key exists while any of its sections holds one, and so do the
// keys above it. A created key holds its empty default value.
//
// The local-machine keys live in the system configuration folders ($XDG_CONFIG_DIRS,
// /etc/xdg by default), in Ostrevane/Tarveny 1.0.conf; writing there needs the rights of
// an administrator, as it did on Windows.

enum class RegistryRoot { CurrentUser = 1, LocalMachine };

// Creates the key parent\name (the name alone when the parent is empty); true when it
// exists afterwards.
bool CreateRegistryKey(RegistryRoot root, const std::string& parent, const std::string& name);

// Writes the text as the named value of the key, creating the key; an empty value name is
// the key's default value. True when it was stored.
bool SetRegistryString(RegistryRoot root, const std::string& keyPath, const std::string& valueName,
                       const std::string& text);

bool RegistryKeyExists(RegistryRoot root, const std::string& keyPath);
bool LocalMachineKeyExists(const std::string& keyPath);

// Deletes the key keyPath\name with its values and the keys below it; true when it existed
// and is gone. The application's own key is never deleted.
bool DeleteRegistryKey(RegistryRoot root, const std::string& keyPath, const std::string& name);

}  // namespace tarveny
