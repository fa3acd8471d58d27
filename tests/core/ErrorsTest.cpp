/*
 * Tests that Globals::ExceptionHandler turns each exception kind into a numbered text and reports
 * it under the location code held in Globals::CurrentExceptonNo, read back through
 * LastExceptionReport as the code, a line end, then the text. It also tests that ReportCaught,
 * called inside a catch block, records a new code with the report of the exception being handled,
 * and that Errors::requireObject throws NilObjectError for a null raw or shared pointer.
 */
#include <gtest/gtest.h>

#include <new>
#include <regex>
#include <typeinfo>
#include <variant>

#include "core/Errors.h"
#include "core/Globals.h"

namespace {

// Wrapping any thrown value in an exception_ptr lets cases of unrelated types, even a plain int,
// share one array.
template <class E>
std::exception_ptr make(E e) {
  return std::make_exception_ptr(std::move(e));
}

// Standard exceptions share numbers with the project's own kinds, and a regex_error is sorted by
// its code: error_complexity gives E-007 and error_paren gives E-008. Anything else, even an int,
// gives E-012.
TEST(ExceptionHandler, EachKindHasItsNumberedText) {
  struct Case {
    std::exception_ptr error;
    const char* text;
  } cases[] = {
      {make(TypeMismatchError()), "E-001 Error(Type Mismatched)"},
      {make(std::bad_variant_access()), "E-001 Error(Type Mismatched)"},
      {make(NilObjectError()), "E-002 Error (Nil Object)"},
      {make(IllegalCastError()), "E-003 Error (Illegal Casting)"},
      {make(std::bad_cast()), "E-003 Error (Illegal Casting)"},
      {make(KeyNotFoundError()), "E-004 Error(No Key Found)"},
      {make(OutOfBoundsError()), "E-005 Error(Out of Bonds)"},
      {make(std::out_of_range("x")), "E-005 Error(Out of Bonds)"},
      {make(std::bad_alloc()), "E-006 Error (Out of Memory)"},
      {make(std::regex_error(std::regex_constants::error_paren)), "E-008 Error"},
      {make(RegexSearchPatternError()), "E-008 Error"},
      {make(std::regex_error(std::regex_constants::error_complexity)), "E-007 Error"},
      {make(RegexError()), "E-007 Error"},
      {make(ShellNotRunningError()), "E-009 Error (No Shell)"},
      {make(StackOverflowError()), "E-010Error (Over flow)"},
      {make(UnsupportedFormatError()), "E-011 Error (UnSupported Format)"},
      {make(std::runtime_error("other")), "E-012 Error (Unknown)"},
      {make(42), "E-012 Error (Unknown)"},
  };
  for (const auto& c : cases) {
    // The code is set again before each case, so every report starts with it and the check below
    // shows the handler leaves it as it was.
    Globals::CurrentExceptonNo = "Test Engine-001";
    Globals::ExceptionHandler(c.error);
    EXPECT_EQ(Globals::LastExceptionReport(), QString("Test Engine-001\n") + c.text);
    EXPECT_EQ(Globals::CurrentExceptonNo, "Test Engine-001");  // the handler keeps the code
  }
}

TEST(ExceptionHandler, ReportCaughtRecordsTheLocationCode) {
  try {
    throw NilObjectError();
  } catch (...) {
    Globals::ReportCaught("Dict Engine-001");
  }
  EXPECT_EQ(Globals::CurrentExceptonNo, "Dict Engine-001");
  EXPECT_EQ(Globals::LastExceptionReport(), "Dict Engine-001\nE-002 Error (Nil Object)");
}

TEST(ExceptionHandler, RequireObjectThrowsTheNilKind) {
  int* none = nullptr;
  EXPECT_THROW(Errors::requireObject(none), NilObjectError);
  std::shared_ptr<int> empty;
  EXPECT_THROW(Errors::requireObject(empty), NilObjectError);
}

}  // namespace
