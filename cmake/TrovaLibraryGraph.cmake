# The static libraries of the tree form a graph through their link lists.
# trova_check_library_cycles(), called once every folder has been added,
# stops the configuration when that graph has a cycle, naming the libraries
# of each one: a library may only link what lies below it. Interface
# libraries of the tree (former names kept for link lists) are nodes of the
# graph too, so a cycle that runs through one of them is found and named
# with it. A link counts whichever way it is written: in a library's own or
# interface link list, by an alias, or behind $<LINK_ONLY:...> or
# $<BUILD_INTERFACE:...>.
include_guard(GLOBAL)

# Every static and interface library defined in dir and the folders below it.
function(_trova_collect_static_libraries dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _trova_collect_static_libraries(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The target a link list entry names: the forms that still link it at build
# time unwrapped, an alias resolved to the target it stands for.
function(_trova_linked_library entry out)
  while(entry MATCHES "^\\$<(LINK_ONLY|BUILD_INTERFACE):(.*)>$")
    set(entry "${CMAKE_MATCH_2}")
  endwhile()
  if(TARGET "${entry}")
    get_target_property(aliased "${entry}" ALIASED_TARGET)
    if(aliased)
      set(entry "${aliased}")
    endif()
  endif()
  set(${out} "${entry}" PARENT_SCOPE)
endfunction()

function(trova_check_library_cycles)
  _trova_collect_static_libraries(${CMAKE_SOURCE_DIR} libraries)
  # Direct edges: the libraries of the tree each one links, through its own
  # link list and its interface link list (what its users link with it: an
  # interface library has only that one), by its own name or by an alias,
  # also behind $<LINK_ONLY:...> and $<BUILD_INTERFACE:...>.
  foreach(lib IN LISTS libraries)
    set(edges_${lib})
    set(links)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(values ${lib} ${property})
      if(values)
        list(APPEND links ${values})
      endif()
    endforeach()
    foreach(link IN LISTS links)
      _trova_linked_library("${link}" link)
      if(link IN_LIST libraries AND NOT link STREQUAL lib)
        list(APPEND edges_${lib} ${link})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES edges_${lib})
  endforeach()
  # What each library reaches through one link or more.
  foreach(lib IN LISTS libraries)
    set(reach)
    set(todo ${edges_${lib}})
    while(todo)
      list(POP_FRONT todo next)
      if(NOT next IN_LIST reach)
        list(APPEND reach ${next})
        list(APPEND todo ${edges_${next}})
      endif()
    endwhile()
    set(reach_${lib} ${reach})
  endforeach()
  # A library that reaches itself lies on a cycle; its cycle's members are
  # the libraries it reaches that reach it back.
  set(reported)
  set(cycles)
  foreach(lib IN LISTS libraries)
    if(lib IN_LIST reported OR NOT lib IN_LIST reach_${lib})
      continue()
    endif()
    set(members)
    foreach(other IN LISTS reach_${lib})
      if(lib IN_LIST reach_${other})
        list(APPEND members ${other})
      endif()
    endforeach()
    list(SORT members)
    list(APPEND reported ${members})
    string(REPLACE ";" " " members_text "${members}")
    string(APPEND cycles "\n  ${members_text}")
  endforeach()
  if(cycles)
    message(FATAL_ERROR "These static libraries link each other in a cycle (each line one cycle); "
                        "move what the lower one needs down or reach up through an interface:${cycles}")
  endif()
endfunction()
