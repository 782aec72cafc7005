#pragma once

#include "actions/camera_conversion.h"
#include "scan/camera_watch.h"
#include "settings/platform.h"
#include "widgets/auto_state_line.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace sibratarvel {

class FileList;
class PendingCameraFiles;

// The automatic mode: while Timer1 runs, each pass converts the camera files
// that are new to List2, in name order. Its state and, when stopped, why and
// how many camera files wait are always on EtatAuto; each start and stop is
// journaled with its reason.
class AutomaticMode : public QObject {
    Q_OBJECT

  public:
    // The controls it shows its state on and the lists it re-reads.
    struct Controls {
        QPushButton* button;    // fonctionauto
        QLabel* clock;          // Heure
        FileList* cameraFiles;  // Fichier2
        FileList* eventFiles;   // Fichier
        FileList* lifFiles;     // Filelif
        QListWidget* converted; // List2
        AutoStateLine* state;   // EtatAuto
    };

    // Converts one camera file, given by its full path and its name, and says how it went.
    using Convert = std::function<ConversionReport(const QString& cameraFile, const QString& name)>;

    AutomaticMode(const Platform& platform, const Controls& controls, Convert convert,
                  QObject* parent);

    // Timer1: it runs exactly while the mode does.
    QTimer* timer() const { return timer_; }

    // fonctionauto's click: starts the mode when it is idle, stops it when it runs.
    void toggle();
    // Stops from outside: a click on `eventFile`.
    void stopForEventFile(const QString& eventFile);
    // Stops from outside: the manual conversion button, whose idle captions
    // differ, about to convert `cameraFile`.
    void stopForManualConversion(const QString& cameraFile);
    // Stops from outside: "&Sortir", captions left as they are.
    void stopAtEnd();
    // The LIF folder changed to `lifFolder`: every camera file is to be converted again.
    void forgetConverted(const QString& lifFolder);
    // `cameraFile` was converted by hand: no longer waiting.
    void convertedByHand(const QString& cameraFile);

  signals:
    // A pass's account when it converted several files, or why it could not look.
    void status(const QString& message);
    // A start, a stop or a new LIF folder, for the journal; `notable` when
    // results stop reaching TARVEL without the operator's own stop.
    void journalNote(const QString& line, bool notable);

  private:
    void start();
    void onTick();
    void pass();
    Converted convertOne(const std::string& name);
    void sayFolder(FolderState state);
    void summarizePass();
    // Stops for `reason` when running, with `why` for the journal.
    void halt(StopReason reason, const QString& why);
    void showConverted();

    // What one pass converted, for its summary.
    struct PassCounts {
        int written = 0;
        int upToDate = 0; // result files that already held the same bytes
        int failed = 0;
        QString lastFailure;
        QString lastName;
        ConversionReport last;
        bool handedOver = false;
    };

    const Platform& platform_;
    Controls controls_;
    Convert convert_;
    QTimer* timer_;
    CameraWatch watch_;     // what List2 shows
    QString watchedFolder_; // the camera folder the engine looks at, as Fichier2 shows it
    PassCounts passCounts_;
    PendingCameraFiles* pending_;
    StopReason reason_ = StopReason::notStarted;
    long passes_ = 0;
};

} // namespace sibratarvel
