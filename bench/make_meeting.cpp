#include "meeting_generator.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make-meeting RACES ATHLETES EVENT_FILE\n";
        return 2;
    }
    const std::string evt = sibratarvel::bench::makeMeeting(std::atoi(argv[1]), std::atoi(argv[2]));
    std::ofstream out(argv[3], std::ios::binary);
    out.write(evt.data(), static_cast<std::streamsize>(evt.size()));
    return out ? 0 : 1;
}
