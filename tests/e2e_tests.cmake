# The whole program on a real X server (Xvfb, started by the test), driven by mouse and keyboard
# from outside, with a private CUPS server whose default printer writes PDF files.
add_test(NAME e2e_orvalin
         COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_test.py
                 $<TARGET_FILE:orvalin>
                 "--app-title=${ORVALIN_APP_TITLE}"
                 --cups-fixture ${CMAKE_CURRENT_SOURCE_DIR}/cups/cups-fixture.sh
                 --workdir ${CMAKE_CURRENT_BINARY_DIR}/e2e_orvalin)
set_tests_properties(e2e_orvalin PROPERTIES
    TIMEOUT 600
    ENVIRONMENT "${ORVALIN_SANITIZER_ENV}")
