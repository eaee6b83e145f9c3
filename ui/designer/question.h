// A question the designer asks before it does something that cannot be
// taken back or that stops the waybill from working: closing over changes,
// opening a file over them, deleting or renaming a name the program uses.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace korvel::designer {

struct Question {
  QString text;
  QString yes, no;      // the two answers, in words
  bool cancel = false;  // also offer to do nothing
};

enum class Answer { Yes, No, Cancel };

using Asker = std::function<Answer(const Question& question)>;

// Asks in a message box over parent; closing the box answers Cancel when
// offered, else No.
Answer askInMessageBox(QWidget* parent, const Question& question);

}  // namespace korvel::designer
