// What the program sets up on the application before its first window: Qt's own Japanese
// texts for its standard dialogs, and the file dialog's view.
#pragma once

class QCoreApplication;
class QFileDialog;

namespace vz::ui {

// Loads Qt's Japanese translations (file, print and colour dialogs, standard buttons) and
// makes Japanese the default locale. False when the translation files are not installed.
bool installQtTranslations(QCoreApplication &app);

// A file dialog of the program: Qt's own dialog in its detail view, wide enough, with the
// name column as wide as the longest file name, so that names are never cut.
void prepareFileDialog(QFileDialog &dialog);

} // namespace vz::ui
