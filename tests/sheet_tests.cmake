# The fretboard sheet: drawing and input (offscreen), and printing through a private CUPS.

orvalin_add_test(tst_sheet GUI LIBS sheet)

# The print tests run against private schedulers started by tests/cups/cups-fixture.sh: one
# with a default PDF queue, one with a queue but no default printer, and one that wants a
# password for every job.
set(sheet_cups_state ${ORVALIN_CUPS_STATE}-sheet)
set(sheet_cups_nodefault_state ${ORVALIN_CUPS_STATE}-sheet-nodefault)
set(sheet_cups_login_state ${ORVALIN_CUPS_STATE}-sheet-login)
orvalin_add_cups_scheduler(sheet_cups sheet EXTRA_QUEUES)
orvalin_add_cups_scheduler(sheet_cups_nodefault sheet-nodefault NO_DEFAULT)
orvalin_add_cups_scheduler(sheet_cups_login sheet-login LOGIN)

# One print in a process of its own, for the test that runs it with a terminal.
qt_add_executable(print_once print_once.cpp)
target_link_libraries(print_once PRIVATE sheet)

# A queue or default printer named in the environment would override the scheduler's default.
# The tests stop and restart queues with cupsdisable and its kin, which live in /usr/sbin, off an
# ordinary user's PATH.
set(sheet_cups_unset "LPDEST=unset:" "PRINTER=unset:" "PATH=path_list_prepend:/usr/sbin")

# Printing for real, a queue without a driver, a stopped queue and a queue refusing jobs, on the
# scheduler with a default; the scheduler keeps each job's document and attributes in its spool.
orvalin_add_test(tst_print GUI LIBS sheet
    ENVIRONMENT
        CUPS_SERVER=${sheet_cups_state}/root/run/cups.sock
        ORVALIN_TEST_QUEUE=OrvalinPDF
        ORVALIN_TEST_PDF_OUT=${sheet_cups_state}/pdf
        ORVALIN_TEST_SPOOL=${sheet_cups_state}/root/spool
        ORVALIN_TEST_LOGIN_SERVER=${sheet_cups_login_state}/root/run/cups.sock)
target_compile_definitions(tst_print PRIVATE ORVALIN_PRINT_ONCE="$<TARGET_FILE:print_once>")
add_dependencies(tst_print print_once)
set_tests_properties(tst_print PROPERTIES
    FIXTURES_REQUIRED "sheet_cups;sheet_cups_login"
    RESOURCE_LOCK sheet_cups
    ENVIRONMENT_MODIFICATION "${sheet_cups_unset}"
    TIMEOUT 300)

# The situations without a default printer run the same executable again, choosing the case by
# environment; there the first print of the process is one that fails at once.
get_test_property(tst_print ENVIRONMENT sheet_print_env)
list(FILTER sheet_print_env EXCLUDE REGEX "^(CUPS_SERVER|ORVALIN_TEST_)")

add_test(NAME tst_print_no_scheduler COMMAND tst_print libcupsOpensAtTheFirstPrint noDefaultPrinter)
set_tests_properties(tst_print_no_scheduler PROPERTIES
    ENVIRONMENT "${sheet_print_env};CUPS_SERVER=${ORVALIN_CUPS_STATE}-none/cups.sock;ORVALIN_TEST_NO_DEFAULT=no scheduler answers"
    ENVIRONMENT_MODIFICATION "${sheet_cups_unset}"
    TIMEOUT 60)

add_test(NAME tst_print_no_default COMMAND tst_print libcupsOpensAtTheFirstPrint noDefaultPrinter)
set_tests_properties(tst_print_no_default PROPERTIES
    ENVIRONMENT "${sheet_print_env};CUPS_SERVER=${sheet_cups_nodefault_state}/root/run/cups.sock;ORVALIN_TEST_NO_DEFAULT=a queue but no default"
    ENVIRONMENT_MODIFICATION "${sheet_cups_unset}"
    FIXTURES_REQUIRED sheet_cups_nodefault
    TIMEOUT 60)

# A machine without a usable libcups: a stand-in libcups.so.2 without its functions comes first on
# LD_LIBRARY_PATH. The program still starts, and printing says what it needs.
add_library(stand_in_cups SHARED cups/stand_in_cups.cpp)
set_target_properties(stand_in_cups PROPERTIES
    OUTPUT_NAME cups
    SOVERSION 2
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/stand-in-cups)
add_test(NAME tst_print_without_libcups COMMAND tst_print noDefaultPrinter)
set_tests_properties(tst_print_without_libcups PROPERTIES
    ENVIRONMENT "${sheet_print_env};LD_LIBRARY_PATH=${CMAKE_CURRENT_BINARY_DIR}/stand-in-cups;ORVALIN_TEST_NO_DEFAULT=no usable libcups"
    ENVIRONMENT_MODIFICATION "${sheet_cups_unset}"
    TIMEOUT 60)
add_dependencies(tst_print stand_in_cups)
