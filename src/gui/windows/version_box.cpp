/*
 * Shows the program's version in a modal box that holds the caller until it is closed; exec()'s
 * result is dropped, so both buttons end alike.
 */
#include "windows/version_box.h"

#include "app/window_texts.h"

#include <QMessageBox>

namespace sibratarvel {

void showVersionBox(QWidget* parent) {
    const VersionBox words = versionBox();
    QMessageBox box(QMessageBox::Information, QString::fromStdString(words.title),
                    QString::fromStdString(words.text), QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setObjectName("Version");
    box.setInformativeText(QString::fromStdString(words.detail));
    box.exec();
}

} // namespace sibratarvel
