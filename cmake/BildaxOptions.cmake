# Project-wide compiler settings and helper functions.

add_compile_options(-Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false -Wrestrict warnings inside <string> at -O3 (GCC bug 105329).
    add_compile_options(-Wno-restrict)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Qt's headers use this extension; it is harmless here.
    add_compile_options(-Wno-gnu-zero-variadic-macro-arguments)
endif()

if(BILDAX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(BILDAX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "BILDAX_FUZZ needs clang (CXX=clang++)")
    endif()
    # Everything is instrumented for coverage; only fuzz targets link the
    # libFuzzer driver.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# bildax_library_soname(<var> <libraries>): the name under which the system
# loads a shared library (its SONAME), for a library the program binds while
# it runs (src/platform/sharedlib). Of a list as find modules give it, the
# first existing file.
function(bildax_library_soname var libraries)
    foreach(file IN LISTS libraries)
        if(EXISTS "${file}")
            get_filename_component(real "${file}" REALPATH)
            execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${real}" OUTPUT_VARIABLE dump
                            RESULT_VARIABLE failed ERROR_QUIET)
            if(NOT failed AND dump MATCHES "SONAME +([^ \n]+)")
                set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    message(FATAL_ERROR "No shared library with a SONAME in: ${libraries}")
endfunction()

# bildax_add_test(<name> SOURCES ... LIBS ... [GUI] [DBUS])
# A GoogleTest executable registered with ctest. GUI tests get a main that
# starts a QApplication on the offscreen platform. DBUS tests run on a
# private session bus of their own (dbus-run-session), never on the user's.
function(bildax_add_test name)
    cmake_parse_arguments(T "GUI;DBUS" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    if(T_GUI)
        target_link_libraries(${name} PRIVATE ${T_LIBS} bildax_test_guimain GTest::gtest)
    else()
        target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(T_DBUS)
        find_program(BILDAX_DBUS_RUN_SESSION dbus-run-session REQUIRED)
        add_test(NAME ${name} COMMAND ${BILDAX_DBUS_RUN_SESSION} -- $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BILDAX_SOURCE_DIR=${PROJECT_SOURCE_DIR};BILDAX_BIN_DIR=${CMAKE_BINARY_DIR}/bin;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
        TIMEOUT 600)
endfunction()

# bildax_add_fuzzer(<name> SOURCES ... LIBS ...)
# With BILDAX_FUZZ: a libFuzzer binary fuzz_<name>. Otherwise: the same entry
# point linked with a small driver that replays fuzz/corpus/<name>, run as a
# ctest, so the seed corpus is exercised in every build (also the sanitizer one).
function(bildax_add_fuzzer name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    set(target fuzz_${name})
    add_executable(${target} ${F_SOURCES})
    target_link_libraries(${target} PRIVATE ${F_LIBS})
    # The header-only test helpers (support/temp_dir.h) serve fuzz targets too.
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    if(BILDAX_FUZZ)
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
        target_link_libraries(${target} PRIVATE bildax_fuzz_replay)
        if(BILDAX_TESTS)
            add_test(NAME ${target}_corpus
                     COMMAND ${target} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
            set_tests_properties(${target}_corpus PROPERTIES TIMEOUT 600)
        endif()
    endif()
endfunction()

# bildax_add_benchmark(<name> SOURCES ... LIBS ...): Google Benchmark binary
# bench_<name> in <build>/bench, run by scripts/bench.sh.
function(bildax_add_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${name} ${B_SOURCES})
    target_link_libraries(bench_${name} PRIVATE ${B_LIBS} benchmark::benchmark)
    set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
