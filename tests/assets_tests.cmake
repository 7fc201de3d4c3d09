orvalin_add_test(tst_assets GUI LIBS assets)

# Installs the whole build into a scratch prefix and looks at what lands there.
add_test(NAME install_check
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install_check.sh ${CMAKE_COMMAND}
                 ${CMAKE_BINARY_DIR})
