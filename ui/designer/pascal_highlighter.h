// Colours of the script editor: keywords, comments (of all three kinds,
// across lines), texts in quotes, numbers and the bracketed references to
// fields and variables.
#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace korvel::designer {

class PascalHighlighter : public QSyntaxHighlighter {
 public:
  explicit PascalHighlighter(QTextDocument* document);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  // Which comment a line leaves open for the next one.
  enum State { Code = 0, InBraceComment = 1, InParenComment = 2 };

  QTextCharFormat keyword_, comment_, text_, number_, reference_;
  QRegularExpression keywords_;
};

}  // namespace korvel::designer
