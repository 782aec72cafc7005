#pragma once

#include "camera_conversion.h"
#include "scan/auto_scan.h"
#include "settings/platform.h"

#include <QObject>
#include <QString>
#include <functional>
#include <set>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace sibratarvel {

class FileList;

// The automatic mode: while Timer1 runs, each pass converts the camera files
// that are new to List2, in name order.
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
    };

    // Converts one camera file, given by its full path and its name, and says how it went.
    using Convert = std::function<ConversionReport(const QString& cameraFile, const QString& name)>;

    AutomaticMode(const Platform& platform, const Controls& controls, Convert convert,
                  QObject* parent);

    // Timer1: it runs exactly while the mode does.
    QTimer* timer() const { return timer_; }

    // fonctionauto's click: starts the mode when it is idle, stops it when it runs.
    void toggle();
    // Stops from outside: a click on an event file.
    void stop();
    // Stops from outside: the manual conversion button, whose idle captions differ.
    void stopForManualConversion();
    // The LIF folder changed: every camera file is to be converted again.
    void forgetConverted();

  signals:
    // A pass's account when it converted several files, or why it could not look.
    void status(const QString& message);

  private:
    void start();
    void onTick();
    void pass();
    void halt(const QString& caption, const QString& clock);
    void showConverted();

    const Platform& platform_;
    Controls controls_;
    Convert convert_;
    QTimer* timer_;
    AutoScan scan_; // what List2 shows
    long passes_ = 0;
    std::set<std::string> skipped_; // names said not to be ordinary files
};

} // namespace sibratarvel
