// Qt's Russian translations from the system's Qt translation folder.
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace korvel::ui {

// Installs, at most once, a translator for Qt's own base texts in Russian for Belarus, taken from
// Qt's translation folder; it does nothing before the application object exists.
void installQtTranslations() {
  static bool installed = false;
  if (installed || !QCoreApplication::instance()) return;
  // The application owns the translator. It is deleted here only when loading fails, and a later
  // call may then try again.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Belarus), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return;
  }
  QCoreApplication::installTranslator(translator);
  installed = true;
}

}  // namespace korvel::ui
