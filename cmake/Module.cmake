# The modules and the one-way graph between them.
#
# tileleap_module(NAME DIRS dir... [EXCLUDE dir...] [DEPS module...] [LIBS target...] [INCLUDES dir...]): a static
# library made of every .cpp below the DIRS (folders of src/), less those below the EXCLUDE folders (a folder that
# only some builds have, such as game/dev). Folders own their sources, so adding a file never means editing a list.
#
# DEPS are the modules this one may use; that list is the allowed graph, written once. A module may include the
# headers of its own folders, of its DEPS and of theirs, nothing else, and two things keep it so:
# - its compiler sees only those headers: build/include/<module>/ holds links to the module's own folders, and a
#   module's include path is its own such folder and its DEPS' (CMake passes them on);
# - scripts/check-layers reads every include of src/ against the same graph (build/layers.json) before anything
#   compiles, and a broken rule stops the build with a message that names the rule.
# LIBS are outside libraries (glm::glm, Bullet, ...); INCLUDES their header folders, seen as system headers.
set_property(GLOBAL PROPERTY TILELEAP_MODULES "")

function(tileleap_module name)
  cmake_parse_arguments(M "" "" "DIRS;EXCLUDE;DEPS;LIBS;INCLUDES" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
    target_link_libraries(${name} PRIVATE tileleap_warnings)
    add_dependencies(${name} tileleap_check_layers)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()

  # The module's own headers, by the paths the code writes ("engine/core/Scene.h"), and no others.
  set(stage ${PROJECT_BINARY_DIR}/include/${name})
  foreach(dir IN LISTS M_DIRS)
    get_filename_component(parent ${stage}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir} ${stage}/${dir} SYMBOLIC)
  endforeach()
  target_include_directories(${name} ${scope} ${stage})
  target_include_directories(${name} SYSTEM ${scope} ${M_INCLUDES})
  target_link_libraries(${name} ${scope} ${M_DEPS} ${M_LIBS} tileleap_definitions)

  set_property(GLOBAL APPEND PROPERTY TILELEAP_MODULES ${name})
  set_property(GLOBAL PROPERTY TILELEAP_MODULE_DIRS_${name} ${M_DIRS})
  set_property(GLOBAL PROPERTY TILELEAP_MODULE_DEPS_${name} ${M_DEPS})
endfunction()

# tileleap_module_closure(NAME OUT): NAME and every module it may use, directly or through others.
function(tileleap_module_closure name out)
  set(result ${name})
  set(todo ${name})
  while(todo)
    list(POP_FRONT todo current)
    get_property(deps GLOBAL PROPERTY TILELEAP_MODULE_DEPS_${current})
    foreach(dep IN LISTS deps)
      if(NOT dep IN_LIST result)
        list(APPEND result ${dep})
        list(APPEND todo ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Writes build/layers.json (every module's folders and DEPS) for scripts/check-layers; call after the last module.
function(tileleap_write_layers)
  get_property(modules GLOBAL PROPERTY TILELEAP_MODULES)
  set(entries "")
  foreach(module IN LISTS modules)
    get_property(dirs GLOBAL PROPERTY TILELEAP_MODULE_DIRS_${module})
    get_property(deps GLOBAL PROPERTY TILELEAP_MODULE_DEPS_${module})
    list(TRANSFORM dirs PREPEND "\"")
    list(TRANSFORM dirs APPEND "\"")
    list(TRANSFORM deps PREPEND "\"")
    list(TRANSFORM deps APPEND "\"")
    list(JOIN dirs ", " dirs)
    list(JOIN deps ", " deps)
    list(APPEND entries "  \"${module}\": {\"dirs\": [${dirs}], \"deps\": [${deps}]}")
  endforeach()
  list(JOIN entries ",\n" body)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers.json CONTENT "{\n${body}\n}\n")
endfunction()

# tileleap_test(NAME DIRS dir... [EXCLUDE dir...] LIBS module...): one GoogleTest program made of every .cpp below
# tests/<dir>, less those below the EXCLUDE folders, linking only the modules named (and what they link). Its main
# (tests/support/TestMain.cpp) sets the environment the tests expect; a program whose modules draw text also gets
# the shipped fonts (tests/support/ShippedFonts.cpp).
function(tileleap_test name)
  cmake_parse_arguments(T "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS T_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/${dir}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_main GTest::gtest GTest::gmock tileleap_warnings)
  set(uses "")
  foreach(lib IN LISTS T_LIBS)
    tileleap_module_closure(${lib} closure)
    list(APPEND uses ${closure})
  endforeach()
  if(engine_ui IN_LIST uses)
    target_link_libraries(${name} PRIVATE test_fonts)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}.")
endfunction()
