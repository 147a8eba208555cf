# A host program compiled as C against include/vellum/host.h, linked to libvellum.so only.
if(TARGET vellum)
  add_executable(vellum_host_c_test ${CMAKE_CURRENT_LIST_DIR}/host_c_test.c)
  set_target_properties(vellum_host_c_test PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
  target_compile_options(vellum_host_c_test PRIVATE -Wall -Wextra -pedantic -Werror)
  target_link_libraries(vellum_host_c_test PRIVATE vellum)
  add_test(NAME vellum_host_c_test COMMAND vellum_host_c_test)
  set_tests_properties(vellum_host_c_test PROPERTIES
    ENVIRONMENT "VELLUM_SYSTEM_DIR=${CMAKE_BINARY_DIR}/test-settings")
endif()
