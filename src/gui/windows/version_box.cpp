#include "windows/version_box.h"

#include <QMessageBox>

namespace sibratarvel {

void showVersionBox(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, "Version Soft SibraTarvel",
                    "Version 3.60.00 Juin 2016", QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setInformativeText(QStringLiteral("SibraTarvel " SIBRATARVEL_VERSION));
    box.exec();
}

} // namespace sibratarvel
