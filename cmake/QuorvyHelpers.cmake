# Small helpers that let every folder add its pieces with one call each.
# Game folders use quorvy_game(); the application target is assembled once,
# after every folder has contributed, by quorvy_finalize_app().

function(quorvy_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

function(_quorvy_abs out)
  set(result)
  foreach(f IN LISTS ARGN)
    get_filename_component(a "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND result "${a}")
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Plain C++ rule code (no Qt): goes into quorvy_rules.
function(quorvy_rules_sources)
  _quorvy_abs(files ${ARGN})
  target_sources(quorvy_rules PRIVATE ${files})
endfunction()

# Qt C++ code of the program (services, controllers): goes into quorvy_app.
function(quorvy_app_sources)
  if(NOT QUORVY_BUILD_APP)
    return()
  endif()
  _quorvy_abs(files ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QUORVY_APP_SOURCES ${files})
endfunction()

# QML views. File names are unique across the project: every view lands flat
# in the Quorvy module, so any view can use any other by its name.
function(quorvy_qml)
  cmake_parse_arguments(ARG "" "" "SINGLETONS" ${ARGN})
  if(NOT QUORVY_BUILD_APP)
    return()
  endif()
  _quorvy_abs(files ${ARG_UNPARSED_ARGUMENTS})
  _quorvy_abs(singletons ${ARG_SINGLETONS})
  set_property(GLOBAL APPEND PROPERTY QUORVY_QML_FILES ${files} ${singletons})
  set_property(GLOBAL APPEND PROPERTY QUORVY_QML_SINGLETONS ${singletons})
endfunction()

# Pictures, fonts and data files embedded as qrc:/<path relative to the repository>.
function(quorvy_resources)
  if(NOT QUORVY_BUILD_APP)
    return()
  endif()
  _quorvy_abs(files ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QUORVY_RESOURCES ${files})
endfunction()

# quorvy_test(NAME n SOURCES ... [LIBS ...] [APP])
# APP tests link the whole program library and run with the offscreen platform.
function(quorvy_test)
  cmake_parse_arguments(ARG "APP" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT QUORVY_BUILD_TESTS)
    return()
  endif()
  if(ARG_APP AND NOT QUORVY_BUILD_APP)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  quorvy_warnings(${ARG_NAME})
  if(ARG_APP)
    target_sources(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/app_test_main.cpp")
    target_link_libraries(${ARG_NAME} PRIVATE quorvy_app quorvy_appplugin GTest::gtest GTest::gmock ${ARG_LIBS})
  else()
    target_link_libraries(${ARG_NAME} PRIVATE quorvy_rules GTest::gtest GTest::gtest_main GTest::gmock ${ARG_LIBS})
  endif()
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
endfunction()

# One call per game folder:
# quorvy_game(RULES a_rules.cpp ... APP Controller.cpp ... QML View.qml ... TESTS a_test.cpp ...
#             APP_TESTS controller_test.cpp ...)
function(quorvy_game)
  cmake_parse_arguments(ARG "" "" "RULES;APP;QML;RESOURCES;TESTS;APP_TESTS" ${ARGN})
  get_filename_component(game "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  string(REPLACE "-" "_" game "${game}")
  if(ARG_RULES)
    quorvy_rules_sources(${ARG_RULES})
  endif()
  if(ARG_APP)
    quorvy_app_sources(${ARG_APP})
  endif()
  if(ARG_QML)
    quorvy_qml(${ARG_QML})
  endif()
  if(ARG_RESOURCES)
    quorvy_resources(${ARG_RESOURCES})
  endif()
  if(ARG_TESTS)
    quorvy_test(NAME ${game}_test SOURCES ${ARG_TESTS})
  endif()
  if(ARG_APP_TESTS)
    quorvy_test(NAME ${game}_app_test SOURCES ${ARG_APP_TESTS} APP)
  endif()
endfunction()

# Builds the program library (C++ services and controllers, the Quorvy QML
# module and the embedded resources) from everything the folders contributed.
function(quorvy_finalize_app)
  get_property(sources GLOBAL PROPERTY QUORVY_APP_SOURCES)
  get_property(qml GLOBAL PROPERTY QUORVY_QML_FILES)
  get_property(singletons GLOBAL PROPERTY QUORVY_QML_SINGLETONS)
  get_property(resources GLOBAL PROPERTY QUORVY_RESOURCES)

  foreach(f IN LISTS qml)
    get_filename_component(base "${f}" NAME)
    set_source_files_properties("${f}" PROPERTIES QT_RESOURCE_ALIAS "${base}")
  endforeach()
  foreach(f IN LISTS singletons)
    set_source_files_properties("${f}" PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endforeach()

  qt_add_library(quorvy_app STATIC)
  target_sources(quorvy_app PRIVATE ${sources})
  target_include_directories(quorvy_app PUBLIC "${PROJECT_SOURCE_DIR}")
  # The generated QML type registrations include each registered header by its bare name.
  set(header_dirs)
  foreach(f IN LISTS sources)
    get_filename_component(d "${f}" DIRECTORY)
    list(APPEND header_dirs "${d}")
  endforeach()
  list(REMOVE_DUPLICATES header_dirs)
  target_include_directories(quorvy_app PRIVATE ${header_dirs})
  target_link_libraries(quorvy_app PUBLIC quorvy_rules
    Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2 Qt6::Svg Qt6::Network Qt6::Concurrent
    Qt6::Multimedia SQLite::SQLite3)
  target_compile_definitions(quorvy_app PUBLIC
    QUORVY_VERSION="${PROJECT_VERSION}"
    QUORVY_API_BASE_URL="${QUORVY_API_BASE_URL}"
    QUORVY_REALTIME_BASE_URL="${QUORVY_REALTIME_BASE_URL}"
    QUORVY_GOOGLE_WEB_CLIENT_ID="${QUORVY_GOOGLE_WEB_CLIENT_ID}"
    QUORVY_GOOGLE_SERVER_CLIENT_ID="${QUORVY_GOOGLE_SERVER_CLIENT_ID}"
    QUORVY_ONLINE_ENABLED="${QUORVY_ONLINE_ENABLED}"
    QUORVY_SHARE_BASE_URL="${QUORVY_SHARE_BASE_URL}"
    QUORVY_GOOGLE_DESKTOP_CLIENT_ID="${QUORVY_GOOGLE_DESKTOP_CLIENT_ID}"
    QUORVY_GOOGLE_DESKTOP_CLIENT_SECRET="${QUORVY_GOOGLE_DESKTOP_CLIENT_SECRET}")
  quorvy_warnings(quorvy_app)
  # Ahead-of-time compiled QML starts faster; a build for tests can skip it, since every
  # view compiles to C++ again whenever a registered type changes.
  set(cachegen)
  if(NOT QUORVY_QML_CACHEGEN)
    set(cachegen NO_CACHEGEN)
  endif()
  qt_add_qml_module(quorvy_app
    URI Quorvy
    VERSION 1.0
    OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/Quorvy"
    QML_FILES ${qml}
    ${cachegen}
    NO_PLUGIN_OPTIONAL)

  qt_add_resources(quorvy_app quorvy_assets
    PREFIX "/"
    BASE "${PROJECT_SOURCE_DIR}"
    FILES ${resources})

  qt_add_executable(quorvy "${PROJECT_SOURCE_DIR}/host/main.cpp")
  target_link_libraries(quorvy PRIVATE quorvy_app quorvy_appplugin)
  quorvy_warnings(quorvy)
endfunction()
