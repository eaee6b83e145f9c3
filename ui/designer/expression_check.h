// Checks an expression typed in the designer with the engine's own parser
// and says what is wrong in Russian.
#pragma once

#include <QString>

namespace korvel::designer {

// Empty when the expression (without its square brackets) parses; else
// the parser's complaint in Russian, with the character it concerns.
QString expressionError(const QString& expression);

}  // namespace korvel::designer
