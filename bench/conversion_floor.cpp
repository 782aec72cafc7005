// conversion-floor PLAN LIF_FOLDER: the least a conversion of a meeting can
// cost. For every camera file of the plan it reads the camera file and its
// race backup file whole, as a conversion must, and writes the result bytes
// the plan gives for it the way the program writes a result file: a new
// temporary file, flushed to disk, renamed over the result, the folder flushed.
//
// The plan is a sequence of records, each four lines and the bytes:
// camera file path, backup file path, result file name, byte count, bytes.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Reads the whole file into `buffer`, kept from one file to the next.
bool readWhole(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t size = 0;
    for (;;) {
        if (buffer.size() - size < 65536) {
            buffer.resize(buffer.size() * 2 + 65536);
        }
        const ssize_t got = ::read(fd, buffer.data() + size, buffer.size() - size);
        if (got <= 0) {
            ::close(fd);
            return got == 0;
        }
        size += static_cast<std::size_t>(got);
    }
}

bool writeDurably(int folder, const std::string& folderPath, const std::string& name,
                  const std::string& bytes) {
    const std::string temporary = folderPath + "/.floor.tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok &&
           std::rename(temporary.c_str(), (folderPath + "/" + name).c_str()) == 0 &&
           ::fsync(folder) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: conversion-floor PLAN LIF_FOLDER\n";
        return 2;
    }
    std::ifstream plan(argv[1], std::ios::binary);
    const std::string lifFolder = argv[2];
    const int folder = ::open(lifFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return 1;
    }
    std::vector<char> camera;
    std::vector<char> backup;
    std::string cameraPath;
    std::string backupPath;
    std::string name;
    std::string count;
    std::string bytes;
    while (std::getline(plan, cameraPath) && std::getline(plan, backupPath) &&
           std::getline(plan, name) && std::getline(plan, count)) {
        bytes.resize(std::stoul(count));
        plan.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!readWhole(cameraPath, camera) || !readWhole(backupPath, backup) ||
            !writeDurably(folder, lifFolder, name, bytes)) {
            std::cerr << "conversion-floor: " << cameraPath << " failed\n";
            return 1;
        }
    }
    return 0;
}
