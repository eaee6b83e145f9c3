// Preview window: buttons, sheet view, status line, going to a sheet,
// printing.
#include "ui/preview_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/current_application.h"
#include "ui/sheet_view.h"

namespace korvel::ui {

namespace {

const QString plainTitle = QStringLiteral("Предварительный просмотр");
const QString keyHint = QStringLiteral(
    "Масштаб: Ctrl+колесо мыши, Ctrl+плюс, Ctrl+минус; Ctrl+0 — 100 %, Ctrl+1 — по ширине, Ctrl+2 — лист "
    "целиком. Листы: PgUp, PgDn, Home, End; Ctrl+G — перейти к листу.");

QString zoomText(const SheetView& view) {
  QString text = QStringLiteral("Масштаб %1\u00A0%").arg(std::lround(view.zoom() * 100));
  if (view.fit() == SheetView::Fit::Width) text += QStringLiteral(" (по ширине)");
  if (view.fit() == SheetView::Fit::Page) text += QStringLiteral(" (лист целиком)");
  return text;
}

}  // namespace

PreviewWindow::PreviewWindow(const engine::PreparedReport& report, std::function<PrintOutcome()> print,
                             QWidget* parent)
    : QDialog(parent), print_(std::move(print)) {
  setWindowTitle(plainTitle);
  setModal(true);

  printButton_ = new QPushButton(QStringLiteral("Печать"), this);
  editButton_ = new QPushButton(QStringLiteral("Редактировать"), this);
  editButton_->setEnabled(false);
  // Neither button is the dialog's default, so neither looks like the one
  // Enter presses: Enter presses only the button that has the focus.
  printButton_->setAutoDefault(false);
  editButton_->setAutoDefault(false);
  connect(printButton_, &QPushButton::clicked, this, [this] { printPressed(); });
  connect(editButton_, &QPushButton::clicked, this, [this] {
    if (edit_) edit_();
  });
  auto* hint = new QLabel(keyHint, this);
  hint->setForegroundRole(QPalette::PlaceholderText);
  hint->setWordWrap(true);

  auto* toolbar = new QHBoxLayout;
  toolbar->addWidget(printButton_);
  toolbar->addWidget(editButton_);
  toolbar->addSpacing(12);
  toolbar->addWidget(hint, 1);

  sheetView_ = new SheetView(report, this);
  sheetView_->onViewChanged([this] { showPosition(); });

  statusLine_ = new QStatusBar(this);
  statusLine_->setSizeGripEnabled(false);
  position_ = new QLabel(this);
  statusLine_->addPermanentWidget(position_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(toolbar);
  layout->addWidget(sheetView_, 1);
  layout->addWidget(statusLine_);
  showPosition();

  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  const int width =
      sheetView_->pageCount() == 0 ? 800 : sheetView_->pageRect(0).width() + 4 * SheetView::pageGap + 40;
  resize(std::min(width, screen.width()), screen.height() * 9 / 10);
  // Keys go to the sheets first: Enter must not reach Print unless the
  // user has put the focus there.
  sheetView_->setFocus();
}

void PreviewWindow::setDocumentName(const std::string& name) {
  setWindowTitle(name.empty() ? plainTitle
                              : QString::fromStdString(name) + QStringLiteral(" — ") + plainTitle.toLower());
}

void PreviewWindow::setEditAction(std::function<void()> edit) {
  edit_ = std::move(edit);
  editButton_->setEnabled(static_cast<bool>(edit_));
}

void PreviewWindow::showReport(const engine::PreparedReport& report) { sheetView_->setReport(report); }

QString PreviewWindow::position() const {
  const int count = sheetView_->pageCount();
  const QString sheet = count == 0
                            ? QStringLiteral("Листов нет")
                            : QStringLiteral("Лист %1 из %2").arg(sheetView_->currentPage() + 1).arg(count);
  return sheet + QStringLiteral("   ") + zoomText(*sheetView_);
}

void PreviewWindow::showPosition() { position_->setText(position()); }

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  if (sheetView_->handleKey(*event)) return;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Anywhere but on a focused button Enter does nothing, so that no
      // stray Enter prints every copy.
      if (auto* button = dynamic_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
        button->click();
      event->accept();
      return;
    case Qt::Key_G:
    case 0x041F:  // П, on the G key of the Russian layout
      if (event->modifiers() & Qt::ControlModifier) {
        goToPage();
        return;
      }
      break;
    default:
      break;
  }
  QDialog::keyPressEvent(event);
}

void PreviewWindow::goToPage() {
  const int count = sheetView_->pageCount();
  if (count == 0) return;
  QInputDialog ask(this);
  ask.setWindowTitle(QStringLiteral("Переход к листу"));
  ask.setLabelText(QStringLiteral("Номер листа (от 1 до %1):").arg(count));
  // Range and value before the button texts: the other way round the
  // dialog opens with its Go button disabled.
  ask.setIntRange(1, count);
  ask.setIntValue(sheetView_->currentPage() + 1);
  ask.setOkButtonText(QStringLiteral("Перейти"));
  ask.setCancelButtonText(QStringLiteral("Отмена"));
  ask.setMinimumWidth(ask.fontMetrics().horizontalAdvance(ask.windowTitle()) * 2);
  if (ask.exec() == QDialog::Accepted) sheetView_->showPage(ask.intValue() - 1);
}

void PreviewWindow::printPressed() {
  // Disabling the button moves the focus on; it goes back where it was.
  QWidget* focused = focusWidget();
  printButton_->setEnabled(false);
  const PrintOutcome outcome = print_();
  printButton_->setEnabled(true);
  if (focused) focused->setFocus();
  if (!outcome.error.empty()) {
    statusLine_->showMessage(QStringLiteral("Не напечатано: ") + QString::fromStdString(outcome.error));
    currentApplication().showException("EPrinterError", outcome.error);
    return;
  }
  statusLine_->showMessage(QStringLiteral("Отправлено на принтер %1: %2 экз.")
                               .arg(QString::fromStdString(outcome.printer))
                               .arg(outcome.copies));
}

}  // namespace korvel::ui
