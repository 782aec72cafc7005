#pragma once

#include "paths/message.h"
#include "results/conversion_run.h"

#include <filesystem>
#include <functional>
#include <string>

// One-line messages of the command line, in the operator's language.
namespace sibratarvel::cli {

enum class MessageKind { failure, information, warning };

// From now on every message also goes to `copy` (a service's journal, where
// standard error goes nowhere), as its text without the program's name.
void copyMessagesTo(std::function<void(MessageKind, const std::string&)> copy);

// Prints "sibratarvel-cli: <message>" on standard error, paths as given.
void fail(const Message& message);

// Prints "sibratarvel-cli: <message>" on standard error: what a long run is
// doing, for whoever follows its log beside the failures.
void inform(const Message& message);

// `report` of a conversion refused as the other camera's listing, with the
// option that chooses that camera; as it is otherwise.
Message withCameraHint(Message report, const ConversionRequest& request,
                       const ConversionOutcome& outcome);

// Prints "sibratarvel-cli: attention : <warning>" on standard error.
void warn(const Message& warning);

// Each says on standard error what is missing and returns false when the
// path is not an existing file / folder; `what` names it for the operator.
bool requireFile(const std::filesystem::path& path, const std::string& what);
bool requireFolder(const std::filesystem::path& path, const std::string& what);

// The same for a folder the command writes, which it first rids of the
// temporary files a killed run left there.
bool requireOutputFolder(const std::filesystem::path& path, const std::string& what);

} // namespace sibratarvel::cli
