/*
 * Writes a synthetic event file for the given numbers of races and athletes and, when a folder is
 * given, the matching camera files made from the same text.
 */
#include "camera_file_generator.h"
#include "meeting_generator.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: make-meeting RACES ATHLETES EVENT_FILE [CAMERA_FOLDER]\n";
        return 2;
    }
    const std::string evt = sibratarvel::bench::makeMeeting(std::atoi(argv[1]), std::atoi(argv[2]));
    bool ok = writeFile(argv[3], evt);
    if (argc == 5) {
        // The call stands first so that the camera files are written even when the event file
        // failed.
        ok = sibratarvel::bench::writeCameraFiles(evt, argv[4]) && ok;
    }
    return ok ? 0 : 1;
}
