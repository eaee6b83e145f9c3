// One description of a caught error for every place that reports one.
#include "base/caught_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "base/exception.h"

namespace korvel {
namespace {

// Calls raise inside a try and describes the exception from within the catch block, while it is
// still the current one; if raise returns normally, the pair "none", "none" comes back and matches
// no case.
CaughtError caught(const std::function<void()>& raise) {
  try {
    raise();
  } catch (...) {
    return describeCurrentException();
  }
  return {"none", "none"};
}

TEST(CaughtError, NamesTheErrorAsTheMessageBoxShowsIt) {
  struct Case {
    std::function<void()> raise;
    const char* className;
    const char* message;
  };
  const Case cases[] = {
      {[] { throw EConvertError("'2x' is not a valid integer value"); }, "EConvertError",
       "'2x' is not a valid integer value"},
      {[] { throw EDBEngineError("Login failed"); }, "EDBEngineError", "Login failed"},
      {[] { throw std::bad_alloc(); }, "EOutOfMemory", "Недостаточно памяти"},
      {[] { throw std::runtime_error("disk full"); }, "Exception", "disk full"},
      {[] { throw 42; }, "Exception", "Неизвестная ошибка"},
  };
  // The cases expect library exceptions to keep their own class name and text, std::bad_alloc to
  // become EOutOfMemory, other std exceptions to become Exception with what(), and a thrown int to
  // become Exception with a fixed text.
  for (const Case& c : cases) {
    const CaughtError error = caught(c.raise);
    EXPECT_EQ(error.className, c.className);
    EXPECT_EQ(error.message, c.message);
  }
}

}  // namespace
}  // namespace korvel
