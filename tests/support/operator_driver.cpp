/*
 * Lays out on disk the folders, sample event file, settings line and guide page that a window test
 * starts from.
 */
#include "support/operator_driver.h"

#include <fstream>

namespace sibratarvel::test {

MeetingFolders layMeeting(const std::filesystem::path& root) {
    const std::filesystem::path meeting = root / "d/Meeting";
    MeetingFolders folders{meeting / "Evt",
                           meeting / "Csv",
                           meeting / "Camera",
                           meeting / "Lif",
                           meeting / "Tmp",
                           root / "c/Programme/TmpSibra",
                           root / "c/SibraTarvel/share/sibratarvel/guide/index.html"};
    // Created before anything is written, since neither copying a file nor opening a stream makes
    // missing folders.
    for (const auto& folder :
         {folders.evt, folders.startlist, folders.camera, folders.lif, folders.backup,
          folders.settings, root / "c/Travail", folders.guide.parent_path()}) {
        std::filesystem::create_directories(folder);
    }
    std::filesystem::copy_file(std::filesystem::path(SIBRATARVEL_SAMPLES) / "meeting.evt",
                               folders.evt / "meeting.evt");
    // Binary mode keeps CR LF as written on every platform. The paths name drive D:, which stands
    // for the d folder below the root.
    std::ofstream(folders.settings / "TempDir.ini", std::ios::binary)
        << ";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Meeting\\Camera;D:\\Meeting\\Lif;"
           "D:\\Meeting\\Tmp;1;\r\n";
    std::ofstream(folders.guide, std::ios::binary) << "<!DOCTYPE html>\n<title>Guide</title>\n";
    return folders;
}

} // namespace sibratarvel::test
