// dlopen/LoadLibrary of libkorvel and the 39-argument call.
#include "host/library_loader.h"

#define KORVEL_LEGACY_TYPE_ONLY
#include "korvel/korvel_legacy.h"

#include "form/call_options.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace korvel::host {

namespace {

// One option as the export takes it; texts point into the options.
unsigned char argument(form::option_kind::Flag, const Options& options, const char* name) {
  return options.value(name) == "1" ? 1 : 0;
}
std::int32_t argument(form::option_kind::Number, const Options& options, const char* name) {
  return std::stoi(options.value(name));
}
template <typename TextKind>
const char* argument(TextKind, const Options& options, const char* name) {
  return options.value(name).c_str();
}

}  // namespace

std::string defaultLibrary(const std::string& folder) {
#if defined(_WIN32)
  return folder + "\\korvel.dll";
#else
  // Beside the program in a build tree; once installed, the library's
  // versioned name, which the loader finds through the program's run path.
  const std::string beside = folder + "/libkorvel.so";
  return std::filesystem::exists(beside) ? beside : KORVEL_INSTALLED_LIBRARY;
#endif
}

LoadedLibrary::LoadedLibrary(const std::string& path) {
#if defined(_WIN32)
  handle_ = LoadLibraryA(path.c_str());
  if (!handle_) throw std::runtime_error("cannot load " + path);
  function_ = reinterpret_cast<ShowBegRepFormFunction>(
      GetProcAddress(static_cast<HMODULE>(handle_), "ShowBegRepForm"));
#else
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(dlerror());
  function_ = reinterpret_cast<ShowBegRepFormFunction>(dlsym(handle_, "ShowBegRepForm"));
#endif
  if (!function_) {
    close();
    throw std::runtime_error(path + " has no ShowBegRepForm");
  }
}

LoadedLibrary::~LoadedLibrary() { close(); }

void LoadedLibrary::close() {
  if (!handle_) return;
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
  handle_ = nullptr;
}

void LoadedLibrary::showBegRepForm(Application& application, const Options& o) const {
#define KORVEL_HOST_CALL_ARGUMENT(number, name, kind, ...) , argument(form::option_kind::kind{}, o, #name)
  if (o.earlierRevision) {
    // Both revisions export the same name; only the caller knows the signature.
    const auto earlier =
        reinterpret_cast<ShowBegRepFormEarlierFunction>(reinterpret_cast<void (*)()>(function_));
    earlier(&application KORVEL_EARLIER_CALL_OPTIONS(KORVEL_HOST_CALL_ARGUMENT));
    return;
  }
  function_(&application KORVEL_CALL_OPTIONS(KORVEL_HOST_CALL_ARGUMENT));
#undef KORVEL_HOST_CALL_ARGUMENT
}

}  // namespace korvel::host
