# The fretboard sheet: drawing and input (offscreen), and printing through a private CUPS.

orvalin_add_test(tst_sheet GUI LIBS sheet)

# The print tests run against private schedulers started by tests/cups/cups-fixture.sh, one
# with a default PDF queue and one with a queue but no default printer.
set(sheet_cups_fixture ${CMAKE_CURRENT_SOURCE_DIR}/cups/cups-fixture.sh)
set(sheet_cups_state ${ORVALIN_CUPS_STATE}-sheet)
set(sheet_cups_nodefault_state ${ORVALIN_CUPS_STATE}-sheet-nodefault)

add_test(NAME sheet_cups_up COMMAND ${sheet_cups_fixture} up ${sheet_cups_state})
add_test(NAME sheet_cups_down COMMAND ${sheet_cups_fixture} down ${sheet_cups_state})
set_tests_properties(sheet_cups_up PROPERTIES FIXTURES_SETUP sheet_cups)
set_tests_properties(sheet_cups_down PROPERTIES FIXTURES_CLEANUP sheet_cups)

add_test(NAME sheet_cups_nodefault_up
         COMMAND ${sheet_cups_fixture} up ${sheet_cups_nodefault_state} --no-default)
add_test(NAME sheet_cups_nodefault_down
         COMMAND ${sheet_cups_fixture} down ${sheet_cups_nodefault_state})
set_tests_properties(sheet_cups_nodefault_up PROPERTIES FIXTURES_SETUP sheet_cups_nodefault)
set_tests_properties(sheet_cups_nodefault_down PROPERTIES FIXTURES_CLEANUP sheet_cups_nodefault)

# A queue or default printer named in the environment would override the scheduler's default.
# The tests stop and restart queues with cupsdisable and its kin, which live in /usr/sbin, off an
# ordinary user's PATH.
set(sheet_cups_unset "LPDEST=unset:" "PRINTER=unset:" "PATH=path_list_prepend:/usr/sbin")

# Printing for real, a stopped queue and a queue refusing jobs, on the scheduler with a default.
orvalin_add_test(tst_print GUI LIBS sheet
    ENVIRONMENT
        CUPS_SERVER=${sheet_cups_state}/root/run/cups.sock
        ORVALIN_TEST_QUEUE=OrvalinPDF
        ORVALIN_TEST_PDF_OUT=${sheet_cups_state}/pdf)
set_tests_properties(tst_print PROPERTIES
    FIXTURES_REQUIRED sheet_cups
    RESOURCE_LOCK sheet_cups
    ENVIRONMENT_MODIFICATION "${sheet_cups_unset}"
    TIMEOUT 120)

# libcups keeps the server it first talked to for the life of the process, so each further
# scheduler gets its own run of the same executable, choosing the case by environment.
get_test_property(tst_print ENVIRONMENT sheet_print_env)
list(FILTER sheet_print_env EXCLUDE REGEX "^(CUPS_SERVER|ORVALIN_TEST_)")

add_test(NAME tst_print_no_scheduler COMMAND tst_print noDefaultPrinter)
set_tests_properties(tst_print_no_scheduler PROPERTIES
    ENVIRONMENT "${sheet_print_env};CUPS_SERVER=${ORVALIN_CUPS_STATE}-none/cups.sock;ORVALIN_TEST_NO_DEFAULT=no scheduler answers"
    ENVIRONMENT_MODIFICATION "${sheet_cups_unset}"
    TIMEOUT 60)

add_test(NAME tst_print_no_default COMMAND tst_print noDefaultPrinter)
set_tests_properties(tst_print_no_default PROPERTIES
    ENVIRONMENT "${sheet_print_env};CUPS_SERVER=${sheet_cups_nodefault_state}/root/run/cups.sock;ORVALIN_TEST_NO_DEFAULT=a queue but no default"
    ENVIRONMENT_MODIFICATION "${sheet_cups_unset}"
    FIXTURES_REQUIRED sheet_cups_nodefault
    TIMEOUT 60)
