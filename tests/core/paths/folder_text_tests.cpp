#include "paths/folder_text.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(FolderText, ADriveRootKeepsItsOneBackslash) {
    EXPECT_EQ(withSeparator("C:\\"), "C:\\");
    EXPECT_EQ(withSeparator("D:\\Meeting\\Evt"), "D:\\Meeting\\Evt\\");
    EXPECT_EQ(filePath("C:\\", "x.evt"), "C:\\x.evt");
    EXPECT_EQ(filePath("D:\\Camera", "12S2CAM.cl"), "D:\\Camera\\12S2CAM.cl");
    EXPECT_EQ(filePath("D:\\Camera", ""), "D:\\Camera\\");
}

TEST(FolderText, ChainRunsFromTheRootDown) {
    EXPECT_EQ(folderChain("C:\\"), (std::vector<std::string>{"C:\\"}));
    EXPECT_EQ(folderChain("D:\\Meeting\\Evt"),
              (std::vector<std::string>{"D:\\", "D:\\Meeting", "D:\\Meeting\\Evt"}));
}

} // namespace
} // namespace sibratarvel
