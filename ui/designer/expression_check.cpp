// The parser's messages are English (they go to logs and the host); the
// designer's user reads them in Russian. Each known message has its Russian
// form here; an unknown one is shown as it is rather than lost.
#include "ui/designer/expression_check.h"

#include <QRegularExpression>
#include <utility>

#include "base/exception.h"
#include "expr/expression.h"

namespace korvel::designer {
namespace {

const std::pair<const char*, const char*> kMessages[] = {
    {R"(^the expression is empty$)", "выражение пустое"},
    {R"(^unexpected end of expression$)", "выражение оборвалось, не хватает продолжения"},
    {R"(^unexpected (.+)$)", "здесь не может стоять \\1"},
    {R"(^(.+) expected, found end of expression$)", "ожидалось \\1, а выражение кончилось"},
    {R"(^(.+) expected, found (.+)$)", "ожидалось \\1, а стоит \\2"},
    {R"(^the expression is nested too deeply$)", "слишком глубокая вложенность"},
    {R"(^a field name needs its dataset in front of it$)", "перед именем поля нужно имя набора данных"},
    {R"(^the number is out of range$)", "число вне допустимого диапазона"},
    {R"(^the text in quotes is not closed$)", "текст в кавычках не закрыт"},
    {R"(^">" missing after "<"$)", "после \"<\" нет \">\""},
    {R"(^a name is missing between "<" and ">"$)", "между \"<\" и \">\" нет имени"},
    {R"(^a field name in double quotes is expected$)", "ожидалось имя поля в двойных кавычках"},
    {R"(^the field name in double quotes is not closed$)", "имя поля не закрыто двойной кавычкой"},
    {R"(^the field name is empty$)", "имя поля пустое"},
    {R"(^unknown function (.+)$)", "неизвестная функция \\1"},
    {R"(^IIF takes three arguments: condition, then, else$)",
     "у IIF три аргумента: условие, значение «да», значение «нет»"},
    {R"(^FloatToStr takes one argument$)", "у FloatToStr один аргумент"},
    {R"(^SUM cannot stand inside another SUM$)", "SUM не может стоять внутри другого SUM"},
    {R"(^the band name is expected$)", "ожидалось имя бэнда"},
};

QString russian(QString what) {
  what.replace(QStringLiteral(" and the band name"), QStringLiteral(" и имя бэнда"));
  what.replace(QStringLiteral("\" or \""), QStringLiteral("\" или \""));
  for (const auto& [pattern, replacement] : kMessages) {
    const QRegularExpression english(QString::fromUtf8(pattern));
    if (english.match(what).hasMatch()) return what.replace(english, QString::fromUtf8(replacement));
  }
  return what;
}

}  // namespace

QString expressionError(const QString& expression) {
  const std::string source = expression.toStdString();
  try {
    expr::Expression::parse(source);
    return {};
  } catch (const EReportError& error) {
    // "Expression "<source>": <what> (at character <n>)"
    static const QRegularExpression shape(QStringLiteral(R"(^(.*) \(at character (\d+)\)$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QString message = QString::fromStdString(error.what());
    const QString prefix = QStringLiteral("Expression \"%1\": ").arg(expression);
    if (message.startsWith(prefix)) message.remove(0, prefix.size());
    const QRegularExpressionMatch match = shape.match(message);
    if (!match.hasMatch()) return russian(message);
    return QStringLiteral("Ошибка в символе %1: %2.").arg(match.captured(2), russian(match.captured(1)));
  }
}

}  // namespace korvel::designer
