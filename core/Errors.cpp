#include "core/Errors.h"

#include <new>
#include <regex>
#include <typeinfo>
#include <variant>

namespace Errors {

ErrorKind kindOf(const std::exception_ptr& error) {
  if (!error) return ErrorKind::Unknown;
  try {
    std::rethrow_exception(error);
  } catch (const KalvoError& e) {
    return e.kind();
  } catch (const std::bad_variant_access&) {
    return ErrorKind::TypeMismatch;
  } catch (const std::bad_cast&) {
    return ErrorKind::IllegalCast;
  } catch (const std::out_of_range&) {
    return ErrorKind::OutOfBounds;
  } catch (const std::bad_alloc&) {
    return ErrorKind::OutOfMemory;
  } catch (const std::regex_error& e) {
    // Complexity and stack errors arise while matching; every other code is a bad pattern.
    if (e.code() == std::regex_constants::error_complexity ||
        e.code() == std::regex_constants::error_stack)
      return ErrorKind::Regex;
    return ErrorKind::RegexSearchPattern;
  } catch (...) {
    return ErrorKind::Unknown;
  }
}

QString reportText(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::TypeMismatch: return QStringLiteral("E-001 Error(Type Mismatched)");
    case ErrorKind::NilObject: return QStringLiteral("E-002 Error (Nil Object)");
    case ErrorKind::IllegalCast: return QStringLiteral("E-003 Error (Illegal Casting)");
    case ErrorKind::KeyNotFound: return QStringLiteral("E-004 Error(No Key Found)");
    case ErrorKind::OutOfBounds: return QStringLiteral("E-005 Error(Out of Bonds)");
    case ErrorKind::OutOfMemory: return QStringLiteral("E-006 Error (Out of Memory)");
    case ErrorKind::RegexSearchPattern: return QStringLiteral("E-008 Error");
    case ErrorKind::Regex: return QStringLiteral("E-007 Error");
    case ErrorKind::ShellNotRunning: return QStringLiteral("E-009 Error (No Shell)");
    case ErrorKind::StackOverflow: return QStringLiteral("E-010Error (Over flow)");
    case ErrorKind::UnsupportedFormat: return QStringLiteral("E-011 Error (UnSupported Format)");
    case ErrorKind::Unknown: break;
  }
  return QStringLiteral("E-012 Error (Unknown)");
}

}  // namespace Errors
