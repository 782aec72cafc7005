#pragma once

#include "paths/drive_map.h"
#include "paths/message.h"

#include <filesystem>
#include <string>
#include <string_view>

// How the window shows texts, whatever the toolkit: UTF-8 strings.
namespace sibratarvel {

// A folder or value between French quotes; a text read from a damaged
// settings file can be of any length, so long ones are cut at 120 characters.
std::string quotedText(std::string_view text);

// File contents are cp1252 bytes; the window shows them as the operator reads them.
std::string screenText(std::string_view cp1252);

// A host path in the Windows form the labels show; as it is when it lies on no drive.
std::string screenPath(const std::filesystem::path& path, const DriveMap& drives);

// A report of the core with its paths in the Windows form the labels show.
std::string screenMessage(const Message& message, const DriveMap& drives);

} // namespace sibratarvel
