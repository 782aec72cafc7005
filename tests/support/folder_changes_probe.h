#pragma once

#include "files/folder_changes.h"

#include <initializer_list>
#include <string>

namespace sibratarvel::test {

// Waits at most two seconds for a change that names `name`, of one of `kinds`.
bool reported(FolderChanges& changes, const std::string& name,
              std::initializer_list<FolderChanges::Change::Kind> kinds = {
                  FolderChanges::Change::Kind::changed, FolderChanges::Change::Kind::closed});

} // namespace sibratarvel::test
