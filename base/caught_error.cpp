// Describing the error in flight.
#include "base/caught_error.h"

#include <exception>
#include <new>

#include "base/exception.h"

namespace korvel {

CaughtError describeCurrentException() noexcept {
  try {
    try {
      throw;
    } catch (const Exception& error) {
      return {error.className(), error.message()};
    } catch (const std::bad_alloc&) {
      return {"EOutOfMemory", "Недостаточно памяти"};
    } catch (const std::exception& error) {
      return {"Exception", error.what()};
    } catch (...) {
      return {"Exception", "Неизвестная ошибка"};
    }
  } catch (...) {
    // Copying the texts ran out of memory: the fixed texts need none.
    return {};
  }
}

}  // namespace korvel
