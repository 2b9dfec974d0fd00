# One static library per source folder, made of every .cpp directly in it. New files need no
# CMake edit: the globs are re-checked at each build.
#
#   gmh_library(<name> DIR <folder> [DEPS <targets>...] [QT])
#
# The library is gmh_<name>; the project root is on its include path, so headers are included
# as "engine/Engine.h". A folder with no .cpp yet gives an INTERFACE library.
function(gmh_library name)
  cmake_parse_arguments(ARG "QT" "DIR" "DEPS" ${ARGN})
  set(target gmh_${name})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    if(ARG_QT)
      set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test executable per folder of tests/, made of every .cpp in it (and its sub-folders).
# Every test runs in its own process with QT_QPA_PLATFORM=offscreen and fresh temporary
# XDG_CONFIG_HOME / XDG_DATA_HOME folders (made by the test main).
#
#   gmh_tests(<folder> DEPS <targets>... [QT] [TIMEOUT <seconds>] [LABEL <label>])
#
# TIMEOUT (300 s unless given) only stops a test that hangs; it asserts no speed. LABEL marks
# the folder's tests for `ctest -L` / `ctest -LE`.
function(gmh_tests folder)
  cmake_parse_arguments(ARG "QT" "TIMEOUT;LABEL" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" flat ${folder})
  set(target test_${flat})
  add_executable(${target} ${sources})
  # The test programs' own code is compiled without optimisation and with line tables only,
  # which halves its compile time (most of the build's); the libraries under test keep the build
  # type's flags. A failing test's backtrace still names files and lines; to step through test
  # code with its variables, use a Debug build.
  target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-O0;-g1>")
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_link_libraries(${target} PRIVATE gmh_test_main_qt ${ARG_DEPS})
  else()
    target_link_libraries(${target} PRIVATE gmh_test_main ${ARG_DEPS})
  endif()
  target_compile_definitions(${target} PRIVATE
    GMH_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GMH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    # One variable only: the discovered tests' properties are written out as a flat list, which
    # splits a list of variables apart. The Qt test main sets QT_QPA_PLATFORM itself.
    PROPERTIES ENVIRONMENT "GMH_DATA_DIR=${PROJECT_BINARY_DIR}/data"
               TIMEOUT ${ARG_TIMEOUT}
               LABELS "${ARG_LABEL}")
endfunction()
