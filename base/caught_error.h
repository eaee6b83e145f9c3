// What the user is told of a caught error: the class name of the message
// box ("<class name> ошибка с сообщением : <message>") and the message.
// Every place that catches errors to report them describes them here, so
// that one error reads the same wherever it is shown.
#pragma once

#include <string>

namespace korvel {

struct CaughtError {
  std::string className;
  std::string message;
};

// The error being handled; call it only inside a catch block. Errors of
// Korvel keep their class name; any other is an "Exception" (out of
// memory an "EOutOfMemory"), one that is no std::exception included.
CaughtError describeCurrentException() noexcept;

}  // namespace korvel
