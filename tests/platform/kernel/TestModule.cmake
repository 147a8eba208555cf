# The run-time module that the kernel tests load, built beside the test executables
# (where the module lookup finds modules beside the binary holding the library).
add_library(vellum_test_module MODULE ${CMAKE_CURRENT_LIST_DIR}/module/test_module.c)
set_target_properties(vellum_test_module PROPERTIES
  PREFIX "lib" OUTPUT_NAME vellum_test_module
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
if(TARGET vellum_kernel_tests)
  add_dependencies(vellum_kernel_tests vellum_test_module)
  target_compile_definitions(vellum_kernel_tests PRIVATE
    VELLUM_TEST_MODULE_DIR="${CMAKE_CURRENT_BINARY_DIR}")
endif()
