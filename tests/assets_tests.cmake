orvalin_add_test(tst_assets GUI LIBS assets)
target_compile_definitions(tst_assets PRIVATE ORVALIN_CLOUDS_BMP="${PROJECT_SOURCE_DIR}/assets/clouds.bmp")

# Installs the whole build into a scratch prefix and looks at what lands there.
add_test(NAME install_check
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install_check.sh ${CMAKE_COMMAND}
                 ${CMAKE_BINARY_DIR})
