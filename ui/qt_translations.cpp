// Qt's Russian translations from the system's Qt translation folder.
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace korvel::ui {

namespace {

// Debian 12 ships Qt 6 without its translations; the Qt 5 ones
// (qttranslations5-l10n) carry the same texts of the standard dialogs and
// buttons in the same file format.
const char* const kQt5Translations = "/usr/share/qt5/translations";

}  // namespace

void installQtTranslations() {
  static bool installed = false;
  if (installed || !QCoreApplication::instance()) return;
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QLocale russian(QLocale::Russian, QLocale::Belarus);
  for (const QString& folder :
       {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QString::fromLatin1(kQt5Translations)})
    if (translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      installed = true;
      return;
    }
  delete translator;
}

}  // namespace korvel::ui
