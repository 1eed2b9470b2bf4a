# trova_add_tests(LINKS <targets...> [GL] [ENVIRONMENT <k=v...>] [EXTRA_SOURCES <files...>])
#
# Every tst_*.cpp of the current folder is an ordinary Qt Test file (one test
# class, QTEST_MAIN & co. or its own main(), #include "tst_<name>.moc"). They
# are built into ONE program per folder, tests_<folder>, which runs the test
# named by its first argument:
#   - each tst_<name>.cpp is compiled unchanged through a generated wrapper that
#     renames its main() (object library "tst_<name>", so folder CMakeLists can
#     still add definitions, dependencies or links to one test file);
#   - its "tst_<name>.moc" is made by moc, and "moc_<Header>.cpp" includes of
#     a folder header are compiled once for the program;
#   - all of them share one precompiled header of the Qt headers they use;
#   - CTest gets one test per file, named <folder>.tst_<name> as before, run as
#     "tests_<folder> tst_<name>"; Qt Test's output names the failing function.
# Widget tests run offscreen; GL tests use the display of xvfb-run.
include_guard(GLOBAL)

set(TROVA_TEST_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/tests)

function(trova_add_tests)
  cmake_parse_arguments(ARG "GL" "" "LINKS;ENVIRONMENT;EXTRA_SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  if(NOT tests)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "." prefix "${rel}")
  string(MAKE_C_IDENTIFIER "tests_${rel}" program)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/trova_tests)
  set(geninc ${gen}/include)
  file(MAKE_DIRECTORY ${geninc})
  set(defs TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data" TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")

  # Shared settings of every compiled part of the program.
  add_library(${program}_settings INTERFACE)
  target_link_libraries(${program}_settings INTERFACE ${ARG_LINKS})
  target_include_directories(${program}_settings INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${geninc} ${TROVA_TEST_TEMPLATES})
  target_compile_definitions(${program}_settings INTERFACE ${defs})
  target_compile_options(${program}_settings INTERFACE -Wall -Wextra -Wno-unused-parameter
    $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)

  # The precompiled header, built once by a tiny object library.
  set(pch_target)
  if(TROVA_USE_PCH AND tests)
    trova_pch_headers(headers ${tests})
    list(APPEND headers <QtTest>)
    list(REMOVE_DUPLICATES headers)
    set(pch_target ${program}_pch)
    file(CONFIGURE OUTPUT ${gen}/pch.cpp CONTENT "// Generated: builds the folder's precompiled header.\n")
    add_library(${pch_target} OBJECT ${gen}/pch.cpp)
    target_link_libraries(${pch_target} PRIVATE ${program}_settings)
    target_precompile_headers(${pch_target} PRIVATE ${headers})
    set_target_properties(${pch_target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()

  set(objects)
  set(declarations)
  set(entries)
  set(header_mocs)
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    string(MAKE_C_IDENTIFIER "${base}" ident)
    set(TROVA_TEST_SOURCE ${src})
    set(TROVA_TEST_NAME ${ident})
    configure_file(${TROVA_TEST_TEMPLATES}/TestWrapper.cpp.in ${gen}/${base}_wrap.cpp @ONLY)
    file(STRINGS ${src} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    set(extra)
    foreach(line IN LISTS includes)
      if(line MATCHES "\"${base}\\.moc\"")
        qt5_generate_moc(${src} ${geninc}/${base}.moc TARGET ${base})
        list(APPEND extra ${geninc}/${base}.moc)
      elseif(line MATCHES "\"moc_([A-Za-z0-9_]+)\\.cpp\"")
        list(APPEND header_mocs ${CMAKE_MATCH_1})
      endif()
    endforeach()
    add_library(${base} OBJECT ${gen}/${base}_wrap.cpp ${extra})
    target_link_libraries(${base} PUBLIC ${program}_settings)
    set_target_properties(${base} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    if(pch_target)
      target_precompile_headers(${base} REUSE_FROM ${pch_target})
    endif()
    list(APPEND objects ${base})
    string(APPEND declarations "int trova_test_entry_${ident}(int, char **);\n")
    string(APPEND entries "    {\"${base}\", &trova_test_entry_${ident}},\n")
    set(test_${base} ${ident})
  endforeach()

  # "moc_<Header>.cpp" included by several test files is compiled once; the
  # file they include is left empty.
  set(header_sources)
  list(REMOVE_DUPLICATES header_mocs)
  foreach(h IN LISTS header_mocs)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${h}.h)
      file(CONFIGURE OUTPUT ${geninc}/moc_${h}.cpp CONTENT "// Compiled once as ${gen}/moc/moc_${h}.cpp.\n")
      qt5_generate_moc(${CMAKE_CURRENT_SOURCE_DIR}/${h}.h ${gen}/moc/moc_${h}.cpp TARGET ${program})
      list(APPEND header_sources ${gen}/moc/moc_${h}.cpp)
    endif()
  endforeach()

  set(TROVA_TEST_DECLARATIONS "${declarations}")
  set(TROVA_TEST_ENTRIES "${entries}")
  configure_file(${TROVA_TEST_TEMPLATES}/TestMain.cpp.in ${gen}/main.cpp @ONLY)
  add_executable(${program} ${gen}/main.cpp ${header_sources} ${ARG_EXTRA_SOURCES})
  target_link_libraries(${program} PRIVATE ${program}_settings ${objects})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT ARG_EXTRA_SOURCES)
    set_target_properties(${program} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()

  set(env "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/runtime" ${ARG_ENVIRONMENT})
  if(NOT ARG_GL)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    add_test(NAME ${prefix}.${base} COMMAND ${program} ${base})
    set_tests_properties(${prefix}.${base} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  endforeach()
endfunction()
