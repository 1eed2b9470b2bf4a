# Helpers shared by every folder of the tree.
include_guard(GLOBAL)
include(TrovaBuildSpeed)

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
# NO_UNITY compiles each source on its own; UNITY_BATCH <n> sets the number of
# sources per unity batch (default TROVA_UNITY_BATCH_SIZE); a source that cannot
# share a batch gets the SKIP_UNITY_BUILD_INCLUSION property.
function(trova_static_library name)
  cmake_parse_arguments(ARG "NO_UNITY" "UNITY_BATCH" "DIRS;LINKS;RESOURCES" ${ARGN})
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
  set(speed)
  if(ARG_NO_UNITY)
    list(APPEND speed NO_UNITY)
  endif()
  if(ARG_UNITY_BATCH)
    list(APPEND speed UNITY_BATCH ${ARG_UNITY_BATCH})
  endif()
  trova_build_speedups(${name} ${speed})
endfunction()

function(trova_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# trova_add_tests(LINKS <targets...> [GL] [ENVIRONMENT <k=v...>]): see TrovaTests.cmake.
include(TrovaTests)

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
