/*
 * Colours Pascal-like script text for a QTextDocument, one block (line) at a time.
 * Case-insensitive keywords and numbers are coloured first by regular expressions. A single
 * left-to-right scan then lays comments, quoted texts and <name> references over them, so those
 * formats win where they overlap a keyword or number. The block state carries an unclosed { } or
 * (* *) comment into the next line, and QSyntaxHighlighter highlights the following block again
 * whenever that state changes.
 */
#include "ui/designer/pascal_highlighter.h"

#include <QColor>
#include <QFont>
#include <algorithm>

namespace korvel::designer {

PascalHighlighter::PascalHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document),
      keywords_(QStringLiteral("\\b(and|begin|case|const|div|do|downto|else|end|exit|break|continue|for|"
                               "function|if|mod|not|of|or|procedure|repeat|then|to|until|var|while|xor|"
                               "true|false|nil)\\b"),
                QRegularExpression::CaseInsensitiveOption) {
  keyword_.setForeground(QColor(0, 0, 160));
  keyword_.setFontWeight(QFont::Bold);
  comment_.setForeground(QColor(0, 128, 0));
  comment_.setFontItalic(true);
  text_.setForeground(QColor(160, 0, 0));
  number_.setForeground(QColor(128, 0, 128));
  reference_.setForeground(QColor(0, 110, 110));
}

void PascalHighlighter::highlightBlock(const QString& text) {
  // Digits with an optional fraction and exponent; the word boundaries keep digits inside
  // identifiers such as x1 uncoloured.
  static const QRegularExpression numbers(QStringLiteral("\\b\\d+(\\.\\d+)?([eE][-+]?\\d+)?\\b"));
  for (auto it = keywords_.globalMatch(text); it.hasNext();) {
    const auto match = it.next();
    setFormat(int(match.capturedStart()), int(match.capturedLength()), keyword_);
  }
  for (auto it = numbers.globalMatch(text); it.hasNext();) {
    const auto match = it.next();
    setFormat(int(match.capturedStart()), int(match.capturedLength()), number_);
  }

  // Comments, texts and references in one pass from the left, so that a
  // brace inside a text or a quote inside a comment is taken for what it is.
  const int length = int(text.size());
  // A block that has no state yet reports -1, and the first line of a document has no previous
  // state, so both start as plain code.
  int state = previousBlockState() < 0 ? Code : previousBlockState();
  int start = 0;
  for (int i = 0; i < length;) {
    if (state == InBraceComment || state == InParenComment) {
      const QString close = state == InBraceComment ? QStringLiteral("}") : QStringLiteral("*)");
      const int end = int(text.indexOf(close, i));
      const int stop = end < 0 ? length : end + int(close.size());
      // start is where the comment opened on this line, or 0 when the comment was left open by the
      // previous line.
      setFormat(start, stop - start, comment_);
      // The comment stays open past the end of the line, and the state below passes it on to the
      // next block.
      if (end < 0) break;
      state = Code;
      i = stop;
      continue;
    }
    const QChar c = text[i];
    if (c == u'/' && i + 1 < length && text[i + 1] == u'/') {
      setFormat(i, length - i, comment_);
      break;
    }
    if (c == u'{' || (c == u'(' && i + 1 < length && text[i + 1] == u'*')) {
      state = c == u'{' ? InBraceComment : InParenComment;
      start = i;
      i += c == u'{' ? 1 : 2;
      continue;
    }
    if (c == u'\'') {
      int end = i + 1;
      while (end < length && text[end] != u'\'') ++end;
      setFormat(i, std::min(end + 1, length) - i, text_);
      i = end + 1;
      continue;
    }
    if (c == u'<') {
      const int end = int(text.indexOf(u'>', i));
      // Only a letter or underscore right after '<', with a '>' later on the line, makes a
      // reference, so a < b and <> stay plain code.
      if (end > i + 1 && (text[i + 1].isLetter() || text[i + 1] == u'_')) {
        setFormat(i, end + 1 - i, reference_);
        i = end + 1;
        continue;
      }
    }
    ++i;
  }
  setCurrentBlockState(state);
}

}  // namespace korvel::designer
