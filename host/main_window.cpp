// Main form of the sample host.
#include "host/main_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>

namespace korvel::host {

// Builds one row per argument: a check box for Booleans and a line edit otherwise, kept by name in
// flags_ or texts_ so callLibrary can read them back.
MainWindow::MainWindow(Options options, Call call) : options_(std::move(options)), call_(std::move(call)) {
  setWindowTitle(QStringLiteral("Korvel: печать ТТН"));
  auto* fields = new QWidget;
  auto* form = new QFormLayout(fields);
  for (const auto& argument : options_.arguments) {
    const QString label = QString::fromStdString(argument.name);
    if (argument.kind == ArgumentKind::Boolean) {
      auto* box = new QCheckBox;
      box->setChecked(argument.value == "1");
      box->setToolTip(QString::fromStdString(argument.help));
      form->addRow(label, box);
      flags_[argument.name] = box;
    } else {
      auto* edit = new QLineEdit(QString::fromStdString(argument.value));
      edit->setToolTip(QString::fromStdString(argument.help));
      form->addRow(label, edit);
      texts_[argument.name] = edit;
    }
  }
  auto* scroll = new QScrollArea;
  scroll->setWidget(fields);
  scroll->setWidgetResizable(true);

  auto* button = new QPushButton(QStringLiteral("Показать накладную"));
  button->setDefault(true);
  connect(button, &QPushButton::clicked, this, [this] { callLibrary(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll);
  layout->addWidget(button);
  resize(460, 640);
}

// Copies every control into options_ through Options::set, which validates each value. On a bad
// one, such as letters in an Integer field, a warning is shown and the library is not called.
// Values set before it stay in options_.
void MainWindow::callLibrary() {
  try {
    // Check boxes are written as "1" or "0", the only texts set accepts for Booleans.
    for (const auto& [name, box] : flags_) options_.set(name, box->isChecked() ? "1" : "0");
    for (const auto& [name, edit] : texts_) options_.set(name, edit->text().toStdString());
  } catch (const std::invalid_argument& error) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
    return;
  }
  call_(options_);
}

}  // namespace korvel::host
