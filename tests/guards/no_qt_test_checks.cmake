# Fails when a source uses one of Qt Test's check macros. All our tests run under GoogleTest,
# where those macros never fail a test: a failed check just returns from the function. Use
# ASSERT_EVENTUALLY / ASSERT_EVENTUALLY_EQ (tests/support/wait_checks.h) or plain ASSERT_* instead.
#
#   cmake -DROOT=<source dir> [-DSKIP=<build dir>] [-DPATTERNS="*.cpp;*.h"] -P no_qt_test_checks.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()
if(NOT PATTERNS)
  set(PATTERNS "*.cpp;*.h;*.hpp;*.cc")
endif()

set(globs "")
foreach(p IN LISTS PATTERNS)
  list(APPEND globs "${ROOT}/${p}")
endforeach()
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${ROOT}" ${globs})

if(SKIP)
  file(RELATIVE_PATH skip_rel "${ROOT}" "${SKIP}")
endif()

# A macro name not preceded by an identifier character, then its opening parenthesis.
set(check_macro "(^|[^A-Za-z0-9_])(QTRY_[A-Z0-9_]+|QVERIFY[A-Z0-9_]*|QCOMPARE[A-Z_]*|QFAIL|QSKIP|QEXPECT_FAIL|QTEST)[ \t]*\\(")

set(found 0)
foreach(rel IN LISTS sources)
  if(rel MATCHES "^(build[^/]*|\\.git|node_modules|Testing)/")
    continue()
  endif()
  if(skip_rel AND NOT skip_rel MATCHES "^\\.\\." AND rel MATCHES "^${skip_rel}/")
    continue()
  endif()
  file(STRINGS "${ROOT}/${rel}" hits REGEX "${check_macro}")
  foreach(line IN LISTS hits)
    string(STRIP "${line}" line)
    message(STATUS "${rel}: ${line}")
    math(EXPR found "${found} + 1")
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "${found} Qt Test check(s) found in GoogleTest sources; they can never fail a test. "
                      "Use ASSERT_EVENTUALLY / ASSERT_EVENTUALLY_EQ from tests/support/wait_checks.h or ASSERT_*.")
endif()
list(LENGTH sources n)
message(STATUS "No Qt Test check macros in ${n} sources")
