/*
 * Checks that one settings folder can be claimed by a single lock at a time. claim returns nothing
 * on success and the message for the operator on refusal; destroying the lock that holds the claim
 * frees the folder. The test compares what is on disk before and after a refusal.
 */
#include "actions/settings_folder_lock.h"
#include "support/temp_dir.h"

#include <QTest>
#include <set>

using sibratarvel::SettingsFolderLock;
using sibratarvel::test::TempDir;

namespace {

// Folders are listed too, so a refused claim that created just a directory would also show.
std::set<std::filesystem::path> filesUnder(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files.insert(entry.path());
    }
    return files;
}

} // namespace

class SettingsFolderLockTests : public QObject {
    Q_OBJECT

  private slots:
    void aSecondWindowOnTheSameSettingsIsRefused();
};

void SettingsFolderLockTests::aSecondWindowOnTheSameSettingsIsRefused() {
    TempDir dir;
    const auto settings = dir / "Programme" / "TmpSibra";
    // Held by pointer so that the claim can be ended in the middle of the test.
    auto first = std::make_unique<SettingsFolderLock>(settings);
    QCOMPARE(first->claim(), std::nullopt);
    // The settings folder itself is not made: its absence means something to the quit button.
    QVERIFY(!std::filesystem::exists(settings));

    // Taken after the first claim, whose own traces on disk are thus part of the expected state.
    const auto before = filesUnder(dir.path());
    SettingsFolderLock second(settings);
    const auto refused = second.claim();
    QVERIFY(refused.has_value());
    QVERIFY2(refused->startsWith("La fenêtre SibraTarvel est déjà ouverte avec les réglages de « " +
                                 QString::fromStdString(settings.string()) + " »"),
             qPrintable(*refused));
    QCOMPARE(filesUnder(dir.path()), before);

    // Other settings, another window.
    SettingsFolderLock elsewhere(dir / "Autre" / "TmpSibra");
    QCOMPARE(elsewhere.claim(), std::nullopt);

    // Once the first window is gone, the settings are free again.
    first.reset();
    // The refused lock still exists at this point, so it must not be holding anything itself.
    SettingsFolderLock third(settings);
    QCOMPARE(third.claim(), std::nullopt);
}

QTEST_MAIN(SettingsFolderLockTests)

#include "settings_folder_lock_tests.moc"
