#pragma once

#include <string>
#include <vector>

// The command line speaks UTF-8 on every system, as the core's texts do. On
// Windows argv holds the ANSI code page, which cannot carry every file name,
// and a console shows its own code page.
namespace sibratarvel::cli {

// The program's arguments, its name first, as UTF-8: on Windows taken from
// the wide command line, elsewhere argv as it is.
std::vector<std::string> utf8Arguments(int argc, char** argv);

// On Windows, standard output and error written through WriteConsoleW to a
// console, so that every character shows whatever its code page, and as
// UTF-8 to a pipe or a file, or in the code page SIBRATARVEL_CODE_PAGE names
// (the setup program's details list reads the ANSI code page). Nothing
// elsewhere.
void useUtf8Console();

} // namespace sibratarvel::cli
