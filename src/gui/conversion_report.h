#pragma once

#include "results/conversion_run.h"
#include "startlist/export_run.h"

#include <QString>

namespace sibratarvel {

// Where an export read and wrote, in the Windows form the operator knows.
struct ExportPlaces {
    QString eventFile;
    QString startlistFile;
    QString backupFolder;
};

// The status line's account of a start-list export: the start list written
// or why not, how many backup files were written and which races have none.
QString exportReport(const ExportOutcome& outcome, const ExportPlaces& places);

// The status line's account of one camera-file conversion: the LIF file
// written (`resultFile`, Windows form) or why none was.
QString conversionReport(const ConversionOutcome& outcome, const QString& cameraFile,
                         const QString& resultFile);

} // namespace sibratarvel
