#pragma once
// The kinds of error the program names in its reports. Project code throws these; standard
// exceptions are mapped onto the same kinds (bad_alloc is "out of memory", and so on).
#include <QString>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

enum class ErrorKind {
  TypeMismatch,
  NilObject,
  IllegalCast,
  KeyNotFound,
  OutOfBounds,
  OutOfMemory,
  RegexSearchPattern,
  Regex,
  ShellNotRunning,
  StackOverflow,
  UnsupportedFormat,
  Unknown,
};

class KalvoError : public std::runtime_error {
 public:
  KalvoError(ErrorKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  ErrorKind kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

#define AK_ERROR_KIND(Name, Kind)                                              \
  class Name : public KalvoError {                                             \
   public:                                                                     \
    explicit Name(const std::string& what = #Name) : KalvoError(Kind, what) {} \
  };
AK_ERROR_KIND(TypeMismatchError, ErrorKind::TypeMismatch)
AK_ERROR_KIND(NilObjectError, ErrorKind::NilObject)
AK_ERROR_KIND(IllegalCastError, ErrorKind::IllegalCast)
AK_ERROR_KIND(KeyNotFoundError, ErrorKind::KeyNotFound)
AK_ERROR_KIND(OutOfBoundsError, ErrorKind::OutOfBounds)
AK_ERROR_KIND(RegexSearchPatternError, ErrorKind::RegexSearchPattern)
AK_ERROR_KIND(RegexError, ErrorKind::Regex)
AK_ERROR_KIND(ShellNotRunningError, ErrorKind::ShellNotRunning)
AK_ERROR_KIND(StackOverflowError, ErrorKind::StackOverflow)
AK_ERROR_KIND(UnsupportedFormatError, ErrorKind::UnsupportedFormat)
AK_ERROR_KIND(IOError, ErrorKind::Unknown)
#undef AK_ERROR_KIND

namespace Errors {
// The kind of a caught exception; anything not recognised is Unknown.
ErrorKind kindOf(const std::exception_ptr& error);
// The numbered text and kind text of a report, joined as they stand ("E-010Error (Over flow)").
QString reportText(ErrorKind kind);

// C++ has no exception for a call through a null reference: code that must not go on without an
// object checks and throws the nil-object kind, so its report names it.
template <class P>
P& requireObject(P* object, const char* what = "nil object") {
  if (!object) throw NilObjectError(what);
  return *object;
}
template <class P>
P& requireObject(const std::shared_ptr<P>& object, const char* what = "nil object") {
  if (!object) throw NilObjectError(what);
  return *object;
}
}  // namespace Errors
