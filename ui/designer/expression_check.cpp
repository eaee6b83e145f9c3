// The parser says what is wrong and at which character; the designer puts
// the character first, as the user reads the message beside the field.
#include "ui/designer/expression_check.h"

#include <QRegularExpression>

#include "base/exception.h"
#include "expr/expression.h"

namespace korvel::designer {

QString expressionError(const QString& expression) {
  const std::string source = expression.toStdString();
  try {
    expr::Expression::parse(source);
    return {};
  } catch (const EReportError& error) {
    // "Выражение "<source>": <what> (символ <n>)"
    static const QRegularExpression shape(QStringLiteral(R"(^(.*) \(символ (\d+)\)$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QString message = QString::fromStdString(error.what());
    const QString prefix = QStringLiteral("Выражение \"%1\": ").arg(expression);
    if (message.startsWith(prefix)) message.remove(0, prefix.size());
    const QRegularExpressionMatch match = shape.match(message);
    if (!match.hasMatch()) return message;
    return QStringLiteral("Ошибка в символе %1: %2.").arg(match.captured(2), match.captured(1));
  }
}

}  // namespace korvel::designer
