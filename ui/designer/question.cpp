// The designer's questions in a message box with the answers in words.
#include "ui/designer/question.h"

#include <QMessageBox>
#include <QPushButton>

namespace korvel::designer {

// Builds the box with no standard buttons and adds its own, so each answer shows the words the
// question gives; the cancel button exists only when question.cancel is set.
Answer askInMessageBox(QWidget* parent, const Question& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Дизайнер отчёта"), question.text,
                  QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(question.yes, QMessageBox::AcceptRole);
  // When cancelling is offered, No takes the destructive role and the reject role goes to the
  // cancel button.
  QPushButton* no =
      box.addButton(question.no, question.cancel ? QMessageBox::DestructiveRole : QMessageBox::RejectRole);
  QPushButton* cancel =
      question.cancel ? box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole) : nullptr;
  // Enter and Escape both go to cancel when it exists, else to No.
  box.setDefaultButton(cancel ? cancel : no);
  box.setEscapeButton(cancel ? cancel : no);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  if (box.clickedButton() == no) return Answer::No;
  // Reached when neither yes nor no was clicked: Cancel if offered, otherwise No.
  return question.cancel ? Answer::Cancel : Answer::No;
}

}  // namespace korvel::designer
