// The behaviours both views of the window show alike, run on the Qt window:
// the operator's clicks and keys through Qt Test, what the window shows read
// from its controls by their object names.
#include "helpers/session_end.h"
#include "support/window_behaviours.h"
#include "support/window_tree.h"
#include "widgets/pickers/file_list.h"
#include "widgets/result_preview.h"
#include "windows/export_window.h"
#include "windows/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace sibratarvel::test {
namespace {

// Rows come out from top to bottom, so a list drawn newest first is returned newest first.
std::vector<std::string> texts(const QListWidget& list) {
    std::vector<std::string> lines;
    for (int row = 0; row < list.count(); ++row) {
        lines.push_back(list.item(row)->text().toStdString());
    }
    return lines;
}

// Drives a real MainWindow over temporary folders. Acts go through controls found by object name
// and readings come back from the same controls, so a renamed control breaks the driver. The
// window is held by pointer because closeWindow() destroys it and openWindow() builds another on
// the same folders, which is how a test sees what was saved and restored.
class QtDriver : public OperatorDriver {
  public:
    // The folders are laid out before the window opens, since the window reads its settings from
    // them. openWindow() runs in the body, when all the members exist.
    QtDriver() : folders_(layMeeting(tree_ / "")) { openWindow(); }

    const MeetingFolders& folders() const override { return folders_; }

    void selectPage(int page) override {
        auto* tabs = child<QTabBar>(*window_, "tbsOptions");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }
    void clickEventFile() override { clickFile("Fichier", "meeting.evt"); }
    void clickExport() override { click("evtcsv"); }
    void closeExportWindow() override { child<ExportWindow>(*window_, "MSSibra")->close(); }
    void handleEvents() override {
        // The export window counts as gone once no child of that name is found. The wait is at
        // most 500 turns of 10 ms, about 5 s, and ends without a failure of its own; with no
        // export window open it is skipped.
        for (int n = 0; n < 500 && window_->findChild<ExportWindow*>("MSSibra") != nullptr; ++n) {
            QTest::qWait(10);
        }
        // One more turn of the event loop, for what the closing itself has posted.
        QTest::qWait(0);
    }
    void clickCameraFile(const std::string& name) override {
        clickFile("Fichier2", QString::fromStdString(name));
    }
    void clickConvert() override { click("cllif"); }
    void clickMarche() override { click("fonctionauto"); }
    void setStarCamera(bool star) override {
        auto* box = child<QCheckBox>(*window_, "StarFormat");
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted. Unlike setChecked(), click() also emits clicked, as the operator's click does.
        if (box->isChecked() != star) {
            box->click();
        }
    }
    void setFollowing(bool on) override {
        auto* box = child<QCheckBox>(*window_, "SuiviEvt");
        if (box->isChecked() != on) {
            box->click();
        }
    }
    bool following() const override {
        return window_->findChild<QCheckBox*>("SuiviEvt")->isChecked();
    }
    void waitForFollower() override {
        // Counted before the first wait, so that only a line added from here on ends the loop.
        // After 1000 turns of 10 ms it returns all the same, and the caller's own checks tell
        // whether a line came.
        const auto before = journal().size();
        for (int n = 0; n < 1000 && journal().size() == before; ++n) {
            QTest::qWait(10);
        }
    }
    void tickOnce() override {
        // Emits the timer's signal without waiting for its interval; directly connected slots have
        // run when this returns. Unlike pass(), it leaves the passSlices timer alone, so the rest
        // of the pass stays pending.
        QMetaObject::invokeMethod(child<QTimer>(*window_, "Timer1"), "timeout",
                                  Qt::DirectConnection);
    }
    // Events posted by the closing are handled while the window still exists, then it is
    // destroyed. Until openWindow() is called the pointer is null, and no method that reads or
    // clicks the window may be used.
    void closeWindow() override {
        window_->close();
        QTest::qWait(0);
        window_.reset();
    }
    void openWindow() override {
        // Each slice of a pass converts one file.
        window_ = std::make_unique<MainWindow>(platform(), std::chrono::milliseconds(0));
        // Done again for each window opened, because the callback holds a plain pointer to this
        // very window.
        endOnTermination(window_.get(), [window = window_.get()] { window->endSession(); });
        window_->show();
    }
    void endSession() override {
        ::raise(SIGTERM);
        // The signal only starts the ending; the window closes from the event loop, which
        // therefore has to run, for about 2 s at most. The window object is kept, so windowOpen()
        // can still be asked afterwards.
        for (int n = 0; n < 200 && window_->isVisible(); ++n) {
            QTest::qWait(10);
        }
    }
    void closeOptions() override {
        child<QWidget>(*window_, "Form2")->close();
        // A deferred delete otherwise waits for control to return to the event loop. Sent here, it
        // removes a dialog that deletes itself on closing before the next lookup by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    VersionSeen showVersion() override {
        auto seen = std::make_shared<VersionSeen>();
        // Queued before the menu entry is triggered, because a modal box holds up trigger() until
        // it is closed; the timer then fires inside the box's own event loop. The result is shared
        // so that it still exists should the timer fire after this method has returned.
        QTimer::singleShot(0, window_.get(), [seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            *seen = VersionSeen{box->windowTitle().toStdString(),
                                (box->text() + '\n' + box->informativeText()).toStdString(),
                                box->standardButtons() == (QMessageBox::Ok | QMessageBox::Cancel)};
            // Clicked last, once everything has been read, since this closes the box and lets
            // trigger() return.
            box->button(QMessageBox::Ok)->click();
        });
        window_->findChild<QAction*>("mnu_Version")->trigger();
        // Empty texts and false when no message box came up.
        return *seen;
    }
    void pass() override {
        // A tick as Timer1 gives it, without waiting for it, then the slices
        // of its pass, which the window runs between its other events.
        QMetaObject::invokeMethod(child<QTimer>(*window_, "Timer1"), "timeout",
                                  Qt::DirectConnection);
        auto* slices = child<QTimer>(*window_, "passSlices");
        // Each turn runs one slice, and the loop ends when the window stops the timer at the end
        // of its pass. If the tick started no pass, the timer is idle and nothing runs here.
        while (slices->isActive()) {
            QMetaObject::invokeMethod(slices, "timeout", Qt::DirectConnection);
        }
    }
    void askHelp(Help way) override {
        if (way == Help::f1) {
            // A shortcut answers in the active window.
            QApplication::setActiveWindow(window_.get());
            QTest::keyClick(window_.get(), Qt::Key_F1);
        } else {
            child<QAction>(*window_, "mnu_Aide")->trigger();
        }
    }
    // Collected by the driver, not by the window, so the list goes on growing across closeWindow()
    // and openWindow().
    std::vector<std::filesystem::path> documentsOpened() const override { return opened_; }
    std::optional<Question> leave(Leave way, bool yes) override {
        // Answered once the question is up; outlives this call should nothing be asked.
        auto asked = std::make_shared<std::optional<Question>>();
        // Queued before the way out is taken, since the question blocks the key, click or close()
        // that raises it until it is answered from here.
        QTimer::singleShot(0, window_.get(), [asked, yes] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (question == nullptr) {
                return;
            }
            *asked = Question{question->text().toStdString(),
                              question->defaultButton() == question->button(QMessageBox::No)};
            question->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        switch (way) {
        case Leave::escape:
            QTest::keyClick(window_.get(), Qt::Key_Escape);
            break;
        case Leave::closeBox:
            window_->close();
            break;
        case Leave::sortir:
            click("cmdCancel");
            break;
        }
        // When no question was raised, the queued answer is still waiting. It fires here, finds no
        // message box and does nothing; left pending, it could answer a box opened by a later
        // step.
        QTest::qWait(0);
        return *asked;
    }

    bool windowOpen() const override { return window_->isVisible(); }
    std::string title() const override { return window_->windowTitle().toStdString(); }
    std::string status() const override { return label("Statut"); }
    std::string buttonCaption() const override {
        return window_->findChild<QPushButton*>("fonctionauto")->text().toStdString();
    }
    std::string stateLine() const override { return label("EtatAuto"); }
    std::optional<StateColour> stateColour() const override {
        // A pixel next to the corner shows the label's ground, clear of its text. The colours are
        // compared exactly, so any other shade gives nothing.
        const QColor drawn =
            window_->findChild<QLabel*>("EtatAuto")->grab().toImage().pixelColor(1, 1);
        if (drawn == QColor(0, 110, 0)) {
            return StateColour::green;
        }
        if (drawn == QColor(255, 176, 0)) {
            return StateColour::amber;
        }
        return std::nullopt;
    }
    LabelSeen folderLabel(Chain chain) const override {
        static constexpr const char* kLabels[] = {"NomFic", "Fcsv", "NomFic2", "Flif", "TempName"};
        // Chain counts from 1 and the array from 0: value 3 gives index 2, the label NomFic2. The
        // names must stay in the order of the enumeration.
        auto* label = window_->findChild<QLabel*>(kLabels[static_cast<std::size_t>(chain) - 1]);
        // The right end of the label, where no letter of a folder's name reaches.
        const QColor ground =
            label->grab().toImage().pixelColor(label->width() - 4, label->height() / 2);
        return {label->text().toStdString(), ground == QColor(255, 176, 0)};
    }
    bool starCamera() const override {
        return child<QCheckBox>(*window_, "StarFormat")->isChecked();
    }
    std::vector<std::string> journal() const override { return list("Journal"); }
    std::vector<std::string> handedOver() const override { return list("List2"); }
    std::vector<std::string> lifNames() const override { return list("Listlif"); }
    std::string failuresLine() const override { return label("JournalEchecs"); }
    std::string selectedCameraFile() const override {
        const auto chosen = window_->findChild<QListWidget*>("Fichier2")->selectedItems();
        // No row chosen gives an empty string.
        return chosen.isEmpty() ? std::string() : chosen.first()->text().toStdString();
    }
    std::string previewHeading() const override {
        return window_->findChild<ResultPreview*>("Apercu")->heading().toStdString();
    }
    std::vector<std::vector<std::string>> previewRows() const override {
        const QTableWidget* table = window_->findChild<ResultPreview*>("Apercu")->rows();
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < table->columnCount(); ++column) {
                const auto* cell = table->item(row, column);
                // A cell that was never filled has no item. It is read as empty text, so that each
                // row has as many entries as the table has columns.
                cells.push_back(cell != nullptr ? cell->text().toStdString() : std::string());
            }
            rows.push_back(cells);
        }
        return rows;
    }

  private:
    Platform platform() {
        Platform platform = tree_.platform();
        platform.guide = folders_.guide;
        // Records the document instead of starting a viewer and reports success to the window. The
        // callback holds this driver, which must therefore outlive the window.
        platform.openDocument = [this](const std::filesystem::path& document) {
            opened_.push_back(document);
            return true;
        };
        return platform;
    }
    void click(const char* button) {
        QTest::mouseClick(child<QPushButton>(*window_, button), Qt::LeftButton);
    }
    void clickFile(const char* list, const QString& name) {
        auto* files = child<FileList>(*window_, list);
        // Reads the folder again first, so that a file the test has just written is in the list.
        files->refresh();
        const auto found = files->findItems(name, Qt::MatchExactly);
        // A failed assertion leaves only this helper: the test is marked as failed, but its next
        // steps still run.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // Item rectangles are in the coordinates of the viewport, so the click goes there and not
        // to the list itself.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(found.first()).center());
    }
    std::string label(const char* name) const {
        return window_->findChild<QLabel*>(name)->text().toStdString();
    }
    std::vector<std::string> list(const char* name) const {
        return texts(*window_->findChild<QListWidget*>(name));
    }

    // The order of these members matters. The folders are laid out below the tree, so the tree
    // comes first; the window comes last and is destroyed first, while the tree and the list of
    // opened documents it may still use exist.
    WindowTree tree_;
    MeetingFolders folders_;
    std::vector<std::filesystem::path> opened_;
    std::unique_ptr<MainWindow> window_;
};

class QtWindowBehaviour : public ::testing::TestWithParam<WindowBehaviour> {};

// Each behaviour gets a driver of its own, with fresh folders and a fresh window, so none depends
// on what another left behind.
TEST_P(QtWindowBehaviour, Holds) {
    QtDriver window;
    GetParam().check(window);
}

// One test for each entry of the shared table, named by behaviourName; a behaviour added there
// runs here without a change to this file.
INSTANTIATE_TEST_SUITE_P(Table, QtWindowBehaviour, ::testing::ValuesIn(windowBehaviours()),
                         behaviourName);

} // namespace
} // namespace sibratarvel::test

int main(int argc, char** argv) {
    // Must exist before any widget is made. It also takes Qt's own options out of the arguments
    // before GoogleTest reads the rest.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
