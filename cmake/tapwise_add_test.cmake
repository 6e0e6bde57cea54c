# Every test of the project is added through tapwise_add_test, whatever runs it:
#
#   tapwise_add_test(NAME GTEST SOURCES... [LIBRARIES...] [PRE_TEST] [QT] [ENVIRONMENT...])
#       a GoogleTest executable; its cases are listed when built (or, with PRE_TEST, when the
#       tests run, for tests whose cases come from files that may change after the build)
#   tapwise_add_test(NAME QTEST SOURCES... [LIBRARIES...] [STRICT] [ENVIRONMENT...])
#       a QtTest executable against the real widgets; STRICT keeps the conversion warnings on
#       (for tests of code that is itself built with them)
#   tapwise_add_test(NAME COMMAND command args... [QT] [ENVIRONMENT...])
#       any other program: a shell or Python script, a benchmark's smoke run
#
# Tests of programs that run Qt (QTEST always, the others with QT) get the Qt environment below;
# ENVIRONMENT adds VAR=value entries to a test's own.

if(TAPWISE_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

# The environment of every test that runs Qt: the offscreen platform, and for the sanitizer
# build's leak checks, suppressions for leaks inside third-party libraries and no scan of
# thread-local storage, which this toolchain's leak checker misreads (and crashes on) once a
# library with dynamic thread-local storage has been loaded, as Qt's plugins are. Scripts that
# need a real display choose their platform themselves.
set(TAPWISE_QT_LSAN_OPTIONS
    "suppressions=${PROJECT_SOURCE_DIR}/testing/lsan.supp:print_suppressions=0:use_tls=0")
set(TAPWISE_QT_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen" "LSAN_OPTIONS=${TAPWISE_QT_LSAN_OPTIONS}")

function(tapwise_add_test name)
    cmake_parse_arguments(ARG "GTEST;QTEST;QT;PRE_TEST;STRICT" ""
                          "SOURCES;LIBRARIES;COMMAND;ENVIRONMENT" ${ARGN})
    set(environment ${ARG_ENVIRONMENT})
    if(ARG_QTEST OR ARG_QT)
        list(PREPEND environment ${TAPWISE_QT_TEST_ENVIRONMENT})
    endif()

    if(ARG_GTEST)
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
        tapwise_warnings(${name})
        set(mode POST_BUILD)
        if(ARG_PRE_TEST)
            set(mode PRE_TEST)
        endif()
        if(environment)
            set(properties PROPERTIES ENVIRONMENT "${environment}")
        endif()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE ${mode} ${properties})
    elseif(ARG_QTEST)
        qt_add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test)
        if(ARG_STRICT)
            tapwise_warnings(${name})
        else()
            tapwise_warnings(${name} RELAXED)
        endif()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    elseif(ARG_COMMAND)
        add_test(NAME ${name} COMMAND ${ARG_COMMAND})
        if(environment)
            set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
        endif()
    else()
        message(FATAL_ERROR "tapwise_add_test(${name}): say GTEST, QTEST or COMMAND")
    endif()
endfunction()
