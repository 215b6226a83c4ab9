# Warnings as errors on the project's own code (not on generated moc/rcc sources).
function(almanix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow -Wconversion-null
                         -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wconversion)
endfunction()

# A GoogleTest executable registered with CTest.
function(almanix_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  almanix_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                                  ENVIRONMENT_MODIFICATION
                                  "ALMANIX_PLACES_INDEX=set:${ALMANIX_PLACES_INDEX}"
                                  ${T_PROPERTIES})
endfunction()
