# Helpers shared by every folder of the tree.
include_guard(GLOBAL)

set(TROVA_QT5_COMPONENTS Core Gui Widgets Network Concurrent Svg Xml Test)

# Finds the Qt 5 modules the shared code and the two Qt 5 programs use.
# Imported targets are directory-scoped, so every Qt 5 folder calls this.
macro(trova_find_qt5)
  find_package(Qt5 5.15 REQUIRED COMPONENTS ${TROVA_QT5_COMPONENTS} ${ARGN})
  set(CMAKE_AUTOMOC ON)
  set(CMAKE_AUTORCC ON)
endmacro()

# trova_static_library(<name> [DIRS <subfolders...>] [LINKS <targets...>])
# Builds every .cpp/.h of the current folder (and the listed subfolders) into a
# static library whose headers are found by bare name.
function(trova_static_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS;RESOURCES" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  set(incs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(d IN LISTS ARG_DIRS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.c)
    list(APPEND incs ${CMAKE_CURRENT_SOURCE_DIR}/${d})
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_library(${name} STATIC ${sources} ${ARG_RESOURCES})
  target_include_directories(${name} PUBLIC ${incs})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  trova_warnings(${name})
endfunction()

function(trova_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# trova_add_tests(LINKS <targets...> [GL] [ENVIRONMENT <k=v...>])
# Every tst_*.cpp of the current folder becomes one Qt Test program and one
# CTest test. Widget tests run offscreen; GL tests use the display of xvfb-run.
function(trova_add_tests)
  cmake_parse_arguments(ARG "GL" "" "LINKS;ENVIRONMENT;EXTRA_SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "." prefix "${rel}")
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    set(target ${base})
    add_executable(${target} ${src} ${ARG_EXTRA_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LINKS})
    target_compile_definitions(${target} PRIVATE
      TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
      TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    trova_warnings(${target})
    add_test(NAME ${prefix}.${base} COMMAND ${target})
    set(env "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/runtime" ${ARG_ENVIRONMENT})
    if(NOT ARG_GL)
      list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${prefix}.${base} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  endforeach()
endfunction()

add_compile_definitions(PROJECT_VERSION_TEXT="${PROJECT_VERSION}")

# Adds each listed subfolder of the current folder that has a CMakeLists.txt,
# so that subsystems can land one at a time.
function(trova_add_existing_subdirectories)
  foreach(folder IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
