# The test programs run under Wine, which ctest starts for each of them.
find_program(CORVIX_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CORVIX_WINE})

# GoogleTest from Debian's source package, cross-compiled with the rest.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Shared test support: a main that starts the toolkit, fixtures, child-process helpers.
file(GLOB TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(corvix_test_support STATIC ${TEST_SUPPORT_SOURCES})
target_link_libraries(corvix_test_support PUBLIC gadget corvix_internal gtest)
target_include_directories(corvix_test_support PUBLIC tests/support)

# Small programs that tests start as real child processes (tests/children/*.cpp).
file(GLOB TEST_CHILDREN CONFIGURE_DEPENDS tests/children/*.cpp)
foreach(src ${TEST_CHILDREN})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} WIN32 ${src} ${CORVIX_RC})
  target_link_libraries(${name} PRIVATE gadget corvix_internal)
  target_link_options(${name} PRIVATE ${CORVIX_STATIC_LINK})
  list(APPEND CORVIX_CHILD_TARGETS ${name})
endforeach()

# Extra resources that only the test programs carry (pictures, icons to load).
file(GLOB TEST_RC CONFIGURE_DEPENDS tests/support/*.rc)

# The test programs listed here are built a second time without the
# common-controls manifest, as a program built as the README shows is, so
# that they run against the system's version 5 controls too: target and
# ctest test <area>_<name>_v5. They carry the gadget's icon, not its manifest.
# Each program is told which it is: CORVIX_TEST_CONTROLS_VERSION is 6 or 5.
# Every program that makes windows or controls is listed; those that do not
# (bindings, version, strings between programs, sound, fatal errors) and the
# serial ones are built once.
set(CORVIX_TESTS_WITHOUT_MANIFEST
    controls_test_buttons controls_test_clipboard controls_test_colors controls_test_dialogs
    controls_test_dialogs_real controls_test_edges_controls controls_test_edit
    controls_test_lists controls_test_listview controls_test_printing core_test_bars
    core_test_control_procs core_test_control_table core_test_controls core_test_delete
    core_test_delete_releases core_test_edges core_test_events core_test_geometry
    core_test_msgbox core_test_startup core_test_text core_test_windows core_test_wndproc
    core_test_wrappers drawing_test_bitmaps drawing_test_fonts drawing_test_icons
    drawing_test_menus drawing_test_pens drawing_test_primitives gadget_test_eyes
    gadget_test_gadget gadget_test_program)
set(CORVIX_NO_MANIFEST_RC ${PROJECT_BINARY_DIR}/no_manifest.rc)
file(CONFIGURE OUTPUT ${CORVIX_NO_MANIFEST_RC} CONTENT
     "// The gadget's icon without its manifest (made by cmake/tests.cmake).\nLANGUAGE 0, 0\nICONA ICON \"${PROJECT_SOURCE_DIR}/resources/ommo.ico\"\n")

# One test executable per tests/<area>/test_*.cpp; each is one ctest test.
# A file named *_serial.cpp moves the real pointer, grabs the screen, changes
# what the whole Wine prefix sees (its printers) or posts to the windows of
# every program (broadcasts), and runs alone.
# Every test program plays sound on ALSA's null device: silent, and there on
# machines without a sound card.
# A program and its twin without the manifest share their fixed file names
# and the like, so they never run at once; the programs that put something
# on the clipboard, which every program of the Wine session shares, take
# their turns too.
set(CORVIX_CLIPBOARD_TESTS controls_test_clipboard core_test_msgbox)
function(corvix_add_test_program target src name program_rc controls_version)
  add_executable(${target} ${src} ${program_rc} ${TEST_RC})
  target_link_libraries(${target} PRIVATE corvix_test_support)
  target_link_options(${target} PRIVATE ${CORVIX_STATIC_LINK})
  target_compile_definitions(${target} PRIVATE CORVIX_TEST_CONTROLS_VERSION=${controls_version})
  if(CORVIX_CHILD_TARGETS)
    add_dependencies(${target} ${CORVIX_CHILD_TARGETS} ommo)
  endif()
  add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${target} PROPERTIES TIMEOUT 600 ENVIRONMENT
                       "ALSA_CONFIG_PATH=${PROJECT_SOURCE_DIR}/tests/support/null_audio.conf")
  if(name MATCHES "_serial$")
    set_tests_properties(${target} PROPERTIES RUN_SERIAL TRUE)
  endif()
  string(REGEX REPLACE "_v5$" "" twin ${target})
  set(locks ${twin})
  if(twin IN_LIST CORVIX_CLIPBOARD_TESTS)
    list(APPEND locks clipboard)
  endif()
  set_tests_properties(${target} PROPERTIES RESOURCE_LOCK "${locks}")
endfunction()

file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS tests/*/test_*.cpp)
foreach(src ${TEST_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  get_filename_component(dir ${src} DIRECTORY)
  get_filename_component(area ${dir} NAME)
  set(target ${area}_${name})
  corvix_add_test_program(${target} ${src} ${name} ${CORVIX_RC} 6)
  if(target IN_LIST CORVIX_TESTS_WITHOUT_MANIFEST)
    corvix_add_test_program(${target}_v5 ${src} ${name} ${CORVIX_NO_MANIFEST_RC} 5)
  endif()
endforeach()

# Tests that must set Wine's own environment (DLL overrides) for the process
# they start: shell scripts run by ctest with the build directory.
file(GLOB TEST_SCRIPTS CONFIGURE_DEPENDS tests/scripts/test_*.sh)
foreach(script ${TEST_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME script_${name} COMMAND bash ${script} ${PROJECT_BINARY_DIR})
  set_tests_properties(script_${name} PROPERTIES TIMEOUT 300)
endforeach()
