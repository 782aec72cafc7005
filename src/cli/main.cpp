#include "command_line.h"
#include "utf8_command_line.h"

#include <clocale>

int main(int argc, char** argv) {
    // System error texts (a folder that refuses a write) in the user's language.
    std::setlocale(LC_ALL, "");
    sibratarvel::cli::useUtf8Console();
    return sibratarvel::cli::runCommandLine(sibratarvel::cli::utf8Arguments(argc, argv));
}
