/*
 * Runs the four window test classes in turn on one shared QApplication and adds up their failures.
 */
#include <QApplication>

int runMainWindowTests(int argc, char** argv);
int runOptionsDialogTests(int argc, char** argv);
int runConversionWindowTests(int argc, char** argv);
int runAutomaticModeTests(int argc, char** argv);

// The shell's window tests, one Qt Test class per window.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failures = runMainWindowTests(argc, argv);
    failures += runOptionsDialogTests(argc, argv);
    failures += runConversionWindowTests(argc, argv);
    failures += runAutomaticModeTests(argc, argv);
    // An exit status may keep only its low eight bits, where 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}
