# The control panel, the frame, start-up and exit, description editing and the Info messages.
# CUPS_SERVER names no scheduler, so a print command fails at once with its one message.

set(panel_no_printer "CUPS_SERVER=${ORVALIN_CUPS_STATE}-none/cups.sock")

orvalin_add_test(tst_control_panel GUI LIBS panel ENVIRONMENT ${panel_no_printer})
orvalin_add_test(tst_description_editor GUI LIBS panel ENVIRONMENT ${panel_no_printer})
orvalin_add_test(tst_info_messages GUI LIBS panel build_info ENVIRONMENT ${panel_no_printer})
orvalin_add_test(tst_program_exit GUI LIBS panel ENVIRONMENT ${panel_no_printer})
orvalin_add_test(tst_mdi_frame GUI LIBS panel)
orvalin_add_test(tst_plain_message GUI LIBS panel ENVIRONMENT ${panel_no_printer})

# The program itself, started where no display can be reached.
orvalin_add_test(tst_start_up)
target_compile_definitions(tst_start_up PRIVATE ORVALIN_BINARY="$<TARGET_FILE:orvalin>")
add_dependencies(tst_start_up orvalin)
