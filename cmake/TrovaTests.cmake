# trova_add_tests(LINKS <targets...> [GL] [ENVIRONMENT <k=v...>] [EXTRA_SOURCES <files...>]
#                 [NO_UNITY] [UNITY_BATCH <n>] [QT6])
#
# Every tst_*.cpp of the current folder is an ordinary Qt Test file (one test
# class, QTEST_MAIN & co. or its own main(), #include "tst_<name>.moc"). They
# are built into ONE program per folder, tests_<folder>, which runs the test
# named by its first argument:
#   - each tst_<name>.cpp is compiled unchanged through a generated wrapper that
#     renames its main();
#   - the wrappers are compiled in unity batches of TROVA_TEST_UNITY_BATCH_SIZE
#     files (UNITY_BATCH <n> for one folder, NO_UNITY for none, and
#     -DTROVA_UNITY_BUILD=OFF for the whole tree);
#   - each file still has its object library "tst_<name>" (which runs its moc),
#     so a folder's CMakeLists can give one test file definitions, options,
#     include folders, links or dependencies: such a file is compiled on its
#     own, outside the batches, and so is one given the property
#     TROVA_TEST_NO_UNITY (set_target_properties(tst_<name> PROPERTIES TROVA_TEST_NO_UNITY ON));
#   - its "tst_<name>.moc" is made by moc, and "moc_<Header>.cpp" includes of
#     a folder header are compiled once for the program;
#   - all of them share one precompiled header of the Qt headers they use;
#   - CTest gets one test per file, named <folder>.tst_<name> as before, run as
#     "tests_<folder> tst_<name>"; Qt Test's output names the failing function.
# -DTROVA_TEST_PROGRAMS=file builds the former layout instead (one program
# tst_<name> per test file, no wrapper), to compare build costs.
# Widget tests run offscreen; GL tests use the display of xvfb-run.
# QT6 runs Qt 6's moc on the files (the DALI tool's folders); their links
# name Qt 6 targets.
include_guard(GLOBAL)

set(TROVA_TEST_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/tests)
set(TROVA_TEST_PROGRAMS "folder" CACHE STRING "Test programs: folder (one per test folder) or file (one per test file, the former layout)")
set_property(CACHE TROVA_TEST_PROGRAMS PROPERTY STRINGS folder file)
set(TROVA_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Default number of test files per unity batch")

# The properties that, set on a test file's object library by its folder,
# keep the file out of the unity batches.
set(TROVA_TEST_OWN_SETTINGS COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES
  LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES COMPILE_FEATURES PRECOMPILE_HEADERS)

function(trova_add_tests)
  cmake_parse_arguments(ARG "GL;NO_UNITY;QT6" "UNITY_BATCH" "LINKS;ENVIRONMENT;EXTRA_SOURCES" ${ARGN})
  set(moc_command qt5_generate_moc)
  if(ARG_QT6)
    set(moc_command qt6_generate_moc)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  if(NOT tests)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "." prefix "${rel}")
  set(defs TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data" TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  set(env "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/runtime" ${ARG_ENVIRONMENT})
  if(NOT ARG_GL)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()

  string(MAKE_C_IDENTIFIER "tests_${rel}" program)

  # Shared settings of every compiled part of the folder's tests; the folder's
  # CMakeLists may add include folders to it.
  add_library(${program}_settings INTERFACE)
  target_link_libraries(${program}_settings INTERFACE ${ARG_LINKS})
  if(NOT ARG_QT6)
    # Every Qt 5 test folder compiles with Qt Test's network part (Qt Test's
    # header tests QT_NETWORK_LIB): all of them share one precompiled
    # header (cmake/TrovaBuildSpeed.cmake).
    target_link_libraries(${program}_settings INTERFACE Qt5::Test Qt5::Network)
  endif()
  target_include_directories(${program}_settings INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${program}_settings INTERFACE ${defs})

  if(TROVA_TEST_PROGRAMS STREQUAL "file")
    # Former layout: one program per test file. "tests_<folder>" is then an
    # interface target every program links, so that what a folder's
    # CMakeLists makes it depend on is built before each of them.
    add_library(${program} INTERFACE)
    foreach(src IN LISTS tests)
      get_filename_component(base ${src} NAME_WE)
      add_executable(${base} ${src} ${ARG_EXTRA_SOURCES})
      target_link_libraries(${base} PRIVATE ${program}_settings ${program})
      set_target_properties(${base} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
      trova_warnings(${base})
      add_test(NAME ${prefix}.${base} COMMAND ${base})
      set_tests_properties(${prefix}.${base} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    endforeach()
    return()
  endif()

  set(gen ${CMAKE_CURRENT_BINARY_DIR}/trova_tests)
  set(geninc ${gen}/include)
  file(MAKE_DIRECTORY ${geninc})

  target_include_directories(${program}_settings INTERFACE ${geninc} ${TROVA_TEST_TEMPLATES})
  target_compile_options(${program}_settings INTERFACE -Wall -Wextra -Wno-unused-parameter
    $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)

  # The precompiled header: built by the unity batches' object library (or by
  # the first test file compiled on its own) and reused by the others.
  set(pch_headers)
  if(TROVA_USE_PCH)
    trova_pch_headers(pch_headers ${tests})
    list(APPEND pch_headers <QtTest>)
    list(REMOVE_DUPLICATES pch_headers)
  endif()

  set(declarations)
  set(entries)
  set(header_mocs)
  set(bases)
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    string(MAKE_C_IDENTIFIER "${base}" ident)
    set(TROVA_TEST_SOURCE ${src})
    set(TROVA_TEST_NAME ${ident})
    configure_file(${TROVA_TEST_TEMPLATES}/TestWrapper.cpp.in ${gen}/${base}_wrap.cpp @ONLY)
    file(STRINGS ${src} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    # A using-directive at file scope reaches the files after it in a batch:
    # only files with the same ones share a batch.
    file(STRINGS ${src} usings REGEX "^using[ \t]+namespace[ \t]")
    list(SORT usings)
    string(MD5 using_key "${usings}")
    set(extra)
    foreach(line IN LISTS includes)
      if(line MATCHES "\"${base}\\.moc\"")
        cmake_language(CALL ${moc_command} ${src} ${geninc}/${base}.moc TARGET ${base})
        list(APPEND extra ${geninc}/${base}.moc)
      elseif(line MATCHES "\"moc_([A-Za-z0-9_]+)\\.cpp\"")
        list(APPEND header_mocs ${CMAKE_MATCH_1})
      endif()
    endforeach()
    add_library(${base} OBJECT ${gen}/${base}_wrap.cpp ${extra})
    target_link_libraries(${base} PUBLIC ${program}_settings)
    set_target_properties(${base} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
      TROVA_TEST_WRAPPER ${gen}/${base}_wrap.cpp TROVA_TEST_MOC "${extra}" TROVA_TEST_USING ${using_key})
    # What the folder's CMakeLists may change, to notice it at the end.
    foreach(p IN LISTS TROVA_TEST_OWN_SETTINGS)
      get_target_property(v ${base} ${p})
      set_property(TARGET ${base} PROPERTY TROVA_TEST_START_${p} "${v}")
    endforeach()
    list(APPEND bases ${base})
    string(APPEND declarations "int trova_test_entry_${ident}(int, char **);\n")
    string(APPEND entries "    {\"${base}\", &trova_test_entry_${ident}},\n")
  endforeach()

  # "moc_<Header>.cpp" included by several test files is compiled once; the
  # file they include is left empty.
  set(header_sources)
  list(REMOVE_DUPLICATES header_mocs)
  foreach(h IN LISTS header_mocs)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${h}.h)
      file(CONFIGURE OUTPUT ${geninc}/moc_${h}.cpp CONTENT "// Compiled once as ${gen}/moc/moc_${h}.cpp.\n")
      cmake_language(CALL ${moc_command} ${CMAKE_CURRENT_SOURCE_DIR}/${h}.h ${gen}/moc/moc_${h}.cpp TARGET ${program})
      list(APPEND header_sources ${gen}/moc/moc_${h}.cpp)
    endif()
  endforeach()

  set(TROVA_TEST_DECLARATIONS "${declarations}")
  set(TROVA_TEST_ENTRIES "${entries}")
  configure_file(${TROVA_TEST_TEMPLATES}/TestMain.cpp.in ${gen}/main.cpp @ONLY)
  add_executable(${program} ${gen}/main.cpp ${header_sources} ${ARG_EXTRA_SOURCES})
  target_link_libraries(${program} PRIVATE ${program}_settings ${bases})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT ARG_EXTRA_SOURCES)
    set_target_properties(${program} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()

  set(batch ${TROVA_TEST_UNITY_BATCH_SIZE})
  if(ARG_UNITY_BATCH)
    set(batch ${ARG_UNITY_BATCH})
  endif()
  if(NOT TROVA_UNITY_BUILD OR ARG_NO_UNITY)
    set(batch 0)
  endif()
  # The folder's CMakeLists still adjusts single test files after this call:
  # the batches are formed when it is done.
  cmake_language(EVAL CODE
    "cmake_language(DEFER CALL trova_tests_finish [[${program}]] [[${batch}]] [[${bases}]])")
  set_property(TARGET ${program} PROPERTY TROVA_TEST_PCH_HEADERS "${pch_headers}")

  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    add_test(NAME ${prefix}.${base} COMMAND ${program} ${base})
    set_tests_properties(${prefix}.${base} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  endforeach()
endfunction()

# Runs at the end of a test folder's CMakeLists: test files whose object
# library kept its first settings are compiled in unity batches by one object
# library, <program>_unity; the others keep their wrapper in their own.
function(trova_tests_finish program batch bases)
  set(batched)
  set(groups)
  set(own_targets)
  foreach(base IN LISTS bases)
    set(own OFF)
    get_target_property(skip ${base} TROVA_TEST_NO_UNITY)
    get_target_property(moc ${base} TROVA_TEST_MOC)
    if(skip OR NOT moc OR batch LESS 2)
      set(own ON)
    endif()
    foreach(p IN LISTS TROVA_TEST_OWN_SETTINGS)
      get_target_property(v ${base} ${p})
      get_target_property(v0 ${base} TROVA_TEST_START_${p})
      if(NOT "${v}" STREQUAL "${v0}")
        set(own ON)
      endif()
    endforeach()
    if(own)
      list(APPEND own_targets ${base})
    else()
      get_target_property(wrapper ${base} TROVA_TEST_WRAPPER)
      get_target_property(key ${base} TROVA_TEST_USING)
      if(NOT DEFINED count_${key})
        set(count_${key} 0)
      endif()
      math(EXPR chunk "${count_${key}} / ${batch}")
      math(EXPR count_${key} "${count_${key}} + 1")
      set_source_files_properties(${wrapper} PROPERTIES UNITY_GROUP "${key}_${chunk}")
      list(APPEND groups "${key}_${chunk}")
      list(APPEND batched ${wrapper})
      # The file's object library only runs its moc now.
      set_property(TARGET ${base} PROPERTY SOURCES ${moc})
      list(APPEND batched_targets ${base})
    endif()
  endforeach()
  get_target_property(pch_headers ${program} TROVA_TEST_PCH_HEADERS)
  list(LENGTH batched n)
  set(pch_owner)
  if(n GREATER 0)
    add_library(${program}_unity OBJECT ${batched})
    target_link_libraries(${program}_unity PUBLIC ${program}_settings)
    set_target_properties(${program}_unity PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    if(n GREATER 1)
      set_target_properties(${program}_unity PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endif()
    # The batches include the files' "tst_<name>.moc".
    add_dependencies(${program}_unity ${batched_targets})
    target_link_libraries(${program} PRIVATE ${program}_unity)
    set(pch_owner ${program}_unity)
  elseif(own_targets)
    list(GET own_targets 0 pch_owner)
  endif()
  # Loading a precompiled header costs about as much as parsing <QtTest>:
  # it pays only when at least three translation units share it.
  list(REMOVE_DUPLICATES groups)
  list(LENGTH groups units)
  list(LENGTH own_targets n_own)
  math(EXPR units "${units} + ${n_own}")
  if(pch_headers AND pch_owner AND units GREATER 2)
    trova_share_pch(${pch_owner} ${pch_headers})
    foreach(base IN LISTS own_targets)
      if(NOT base STREQUAL pch_owner)
        trova_share_pch(${base} ${pch_headers})
      endif()
    endforeach()
  endif()
endfunction()
