# The whole program under a long seeded run of random user actions (offscreen). Printing fails
# on purpose and fast: CUPS_SERVER names a socket that nothing listens on, so no real printer is
# ever touched. ORVALIN_MONKEY_SEED replays a run; the seed is printed at the start. Here it is
# fixed, so that every run of the suite walks the same sequence; run tst_monkey by hand without it
# to try a fresh one.
#
# Measured on an 8-core machine: 100,000 actions take about 1 minute in Release and 2.5 minutes
# under AddressSanitizer and UndefinedBehaviorSanitizer (Debug). The sanitizer build runs the
# first 60,000 of the same sequence, about 1.5 minutes, so the monkey stays well under 5 minutes
# per build on a slower CI machine running the suite in parallel.
if(ORVALIN_SANITIZE)
    set(monkey_actions 60000)
else()
    set(monkey_actions 100000)
endif()
orvalin_add_test(tst_monkey GUI LIBS panel
    ENVIRONMENT
        CUPS_SERVER=${ORVALIN_CUPS_STATE}-none/cups.sock
        ORVALIN_MONKEY_ACTIONS=${monkey_actions}
        ORVALIN_MONKEY_SEED=20261214)
set_tests_properties(tst_monkey PROPERTIES
    ENVIRONMENT_MODIFICATION "LPDEST=unset:;PRINTER=unset:"
    TIMEOUT 600)

# The print commands where printing cannot work, through the whole program. libcups keeps the
# first scheduler it reaches for the life of a process, so each scheduler situation is an entry
# of its own; the schedulers are private ones from cups/cups-fixture.sh.
set(faults_fixture ${CMAKE_CURRENT_SOURCE_DIR}/cups/cups-fixture.sh)
set(faults_default ${ORVALIN_CUPS_STATE}-faults)
set(faults_nodefault ${ORVALIN_CUPS_STATE}-faults-nodefault)
add_test(NAME print_faults_cups_up COMMAND ${faults_fixture} up ${faults_default})
add_test(NAME print_faults_cups_down COMMAND ${faults_fixture} down ${faults_default})
add_test(NAME print_faults_nodefault_up
         COMMAND ${faults_fixture} up ${faults_nodefault} --no-default)
add_test(NAME print_faults_nodefault_down COMMAND ${faults_fixture} down ${faults_nodefault})
set_tests_properties(print_faults_cups_up PROPERTIES FIXTURES_SETUP print_faults_cups)
set_tests_properties(print_faults_cups_down PROPERTIES FIXTURES_CLEANUP print_faults_cups)
set_tests_properties(print_faults_nodefault_up PROPERTIES FIXTURES_SETUP print_faults_nodefault)
set_tests_properties(print_faults_nodefault_down PROPERTIES
    FIXTURES_CLEANUP print_faults_nodefault)

orvalin_add_test(tst_print_faults GUI LIBS panel
    ENVIRONMENT
        ORVALIN_FAULT_SCHEDULER=default
        CUPS_SERVER=${faults_default}/root/run/cups.sock
        ORVALIN_FAULT_QUEUE=OrvalinPDF)
get_test_property(tst_print_faults ENVIRONMENT faults_env)
list(FILTER faults_env EXCLUDE REGEX "^(CUPS_SERVER|ORVALIN_FAULT_)")
# cupsdisable and cupsreject live in /usr/sbin, off an ordinary user's PATH.
set_tests_properties(tst_print_faults PROPERTIES
    FIXTURES_REQUIRED print_faults_cups
    ENVIRONMENT_MODIFICATION "LPDEST=unset:;PRINTER=unset:;PATH=path_list_prepend:/usr/sbin"
    TIMEOUT 120)

add_test(NAME tst_print_faults_no_scheduler COMMAND tst_print_faults)
set_tests_properties(tst_print_faults_no_scheduler PROPERTIES
    ENVIRONMENT "${faults_env};ORVALIN_FAULT_SCHEDULER=none;CUPS_SERVER=${ORVALIN_CUPS_STATE}-none/cups.sock"
    ENVIRONMENT_MODIFICATION "LPDEST=unset:;PRINTER=unset:"
    TIMEOUT 60)

add_test(NAME tst_print_faults_no_default COMMAND tst_print_faults)
set_tests_properties(tst_print_faults_no_default PROPERTIES
    ENVIRONMENT "${faults_env};ORVALIN_FAULT_SCHEDULER=no-default;CUPS_SERVER=${faults_nodefault}/root/run/cups.sock"
    ENVIRONMENT_MODIFICATION "LPDEST=unset:;PRINTER=unset:"
    FIXTURES_REQUIRED print_faults_nodefault
    TIMEOUT 60)
